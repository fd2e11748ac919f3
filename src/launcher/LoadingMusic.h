#pragma once

#include <memory>
#include <string>

#include "engine/media/AudioSource.h"

namespace overture {

/// The music under the loading page. Its volume glides to the stored setting, or to silence once it is over.
class LoadingMusic final : public Component {
public:
    static void Describe(TypeBuilder<LoadingMusic>& type);

    /// A clip that is missing or damaged is logged, and leaves silence.
    void Play();
    /// The player's setting, read anew at each call.
    float MusicVolume() const;

    bool Over = false;

private:
    void OnStart() override { Prepare(); }
    void OnUpdate() override;
    void OnDestroy() override;
    void Prepare();

    std::string musicName_;
    Ref<AudioSource> audioSource_;
    float vanishSpeed_ = 1;

    bool prepared_ = false;
    std::shared_ptr<AudioClip> clip_;
};

}  // namespace overture

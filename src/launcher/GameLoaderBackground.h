#pragma once

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace overture {

struct GameLoaderBackgroundInfo {
    static void Describe(TypeBuilder<GameLoaderBackgroundInfo>& type);

    /// A built-in sprite.
    std::string imgName;
    /// Keys of the launcher's table.
    std::string backgroundNameKey, backgroundDescriptionKey;
};

/// Shows pictures with their names and descriptions, in an order that is shuffled once. Only the picture on
/// show is in memory.
class GameLoaderBackground final : public Component {
public:
    static void Describe(TypeBuilder<GameLoaderBackground>& type);

    /// After the last comes the first again. A missing picture leaves the image without a sprite.
    /// Throws `OutOfRangeError` when the list is empty.
    void ChangeToNextBackground();

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::mt19937_64 random(std::chrono::system_clock::now().time_since_epoch().count());
        std::shuffle(list.begin(), list.end(), random);
    }

private:
    void OnCreate() override { Shuffle(loadingBackgroundList_); }
    void OnDisable() override { UnloadPicture(); }
    void UnloadPicture();

    std::vector<GameLoaderBackgroundInfo> loadingBackgroundList_;
    Ref<Image> img_;
    Ref<Text> nameText_, descriptionText_;
    int index_ = -1;
};

}  // namespace overture

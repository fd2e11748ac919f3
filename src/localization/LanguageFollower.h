#pragma once

#include <string>

#include "engine/base/Signal.h"
#include "engine/scene/Component.h"

namespace overture {

/// A component that is told the game's language when it is enabled, and again whenever that is set
/// while it stays enabled.
class LanguageFollower : public Component {
protected:
    virtual void OnLanguage(const std::string& language) = 0;

private:
    void OnEnable() final;
    void OnDisable() final;

    Connection connection_{};
};

}  // namespace overture

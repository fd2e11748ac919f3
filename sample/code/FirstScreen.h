/*
 * Declares the first screen's component, whose tables, parts and controls are registered by name
 * in Describe. OnCreate prepares the texts and parts that OnStart and its coroutine then rely on.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Template.h"
#include "engine/task/Task.h"
#include "engine/ui/Text.h"
#include "launcher/controls/DebbugerButton.h"
#include "launcher/controls/ScrollView.h"

namespace sample {

/// The top of hotroot.scene. It takes over from the launcher.
class FirstScreen : public overture::Component {
public:
    /// A template that is copied into the scene.
    struct Part {
        static void Describe(overture::TypeBuilder<Part>& type);

        std::shared_ptr<overture::engine::Template> original;
        overture::Ref<overture::Node> parent;
    };

    static void Describe(overture::TypeBuilder<FirstScreen>& type);

    // Registered by name in Describe, as nothing within the class calls it; renaming it there
    // would break whatever refers to that name.
    void SwitchLanguage();

private:
    void OnCreate() override;
    void OnStart() override;

    void FillList();
    overture::Task<> TakeOverAsync();
    void ShowVersion();

    std::vector<std::shared_ptr<overture::engine::TextAsset>> textTables_;
    std::vector<Part> parts_;
    overture::Ref<overture::ScrollView> list_;
    overture::Ref<overture::Text> version_;
    overture::Ref<overture::DebbugerButton> developerSwitch_;
};

}  // namespace sample

#include "launcher/LauncherLabel.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "localization/LocalTranslateExtension.h"

namespace overture {

void LauncherLabel::Describe(TypeBuilder<LauncherLabel>& type) {
    type.Base<Component>().Field("key", &LauncherLabel::key_);
}

void LauncherLabel::OnEnable() {
    GetNode().Get<Text>()->SetContent(LocalTranslateExtension::LocalizeInRes(key_));
}

}  // namespace overture

#include "launcher/LauncherDialog.h"

#include "engine/scene/Node.h"

namespace overture {

void LauncherDialog::Describe(TypeBuilder<LauncherDialog>& type) {
    type.Base<Component>().Method("Set", &LauncherDialog::Set).Method("OnButton", &LauncherDialog::OnButton);
    type.Field("text", &LauncherDialog::text_).Private();
    type.Field("yesText", &LauncherDialog::yesText_).Private();
    type.Field("noText", &LauncherDialog::noText_).Private();
}

void LauncherDialog::Set(std::string_view content, std::string_view yesStr, std::string_view noStr) {
    GetNode().SetActive(true);
    text_->SetContent(content);
    yesText_->SetContent(yesStr);
    noText_->SetContent(noStr);
}

void LauncherDialog::OnButton(std::string_view msg) const {
    if (onResult) onResult(msg == "yes");
}

}  // namespace overture

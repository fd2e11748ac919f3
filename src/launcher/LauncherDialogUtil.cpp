#include "launcher/LauncherDialogUtil.h"

#include "engine/task/CompletionSource.h"
#include "launcher/LauncherDialog.h"
#include "launcher/LauncherUiManager.h"
#include "localization/LocalTranslateExtension.h"

namespace overture {

Task<bool> LauncherDialogUtil::AskAsync(std::string content, std::optional<std::string> okButton,
                                        std::optional<std::string> noButton) {
    if (!okButton) okButton = LocalTranslateExtension::LocalizeInRes("GameLoader_YesBtn");
    if (!noButton) noButton = LocalTranslateExtension::LocalizeInRes("GameLoader_NoBtn");

    const CompletionSource<bool> answer;
    const Ref dialog = LauncherUiManager::Stuff()->Show<LauncherDialog>();
    dialog->Set(content, *okButton, *noButton);
    dialog->onResult = [dialog, answer](bool yes) {
        // Removing by class would take the oldest open question, which may be someone else's.
        if (dialog) dialog->GetNode().DestroyNow();
        answer.Complete(yes);
    };
    co_return co_await answer.GetTask();
}

}  // namespace overture

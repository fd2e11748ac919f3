/*
 * Runs the splash as one coroutine in which each step is awaited before the next begins. A card is
 * copied from its template under this page's node, shown and destroyed; an empty name goes
 * straight to the logo.
 */
#include "launcher/LauncherSplashPage.h"

#include "config/GameManifestManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Template.h"
#include "launcher/GameAdvice.h"
#include "launcher/GameLogo.h"

namespace overture {

namespace {

Task<> ShowAdviceCard(std::shared_ptr<engine::Template> original, Ref<Node> page) {
    const Ref<Node> card = original->Root().Copy(page);
    card->SetLocalPosition(Vec3(0));
    card->SetLocalRotation(Quat(1, 0, 0, 0));
    co_await card->Get<GameAdvice>()->Show();
    // The card sits under the page, so it may have gone with it during the wait.
    if (card) card->DestroyNow();
}

}  // namespace

void LauncherSplashPage::Describe(TypeBuilder<LauncherSplashPage>& type) {
    type.Base<Component>().Field("logo", &LauncherSplashPage::logo_).Private();
}

Task<> LauncherSplashPage::WaitShow() {
    // Copied here so that nothing after the first wait reads a member of the page.
    const Ref<GameLogo> logo = logo_;
    const std::string advice = GameManifestManager::Stuff()->Get("gameadvice", "");
    if (!advice.empty()) {
        auto card = engine::BuiltInResources().Load<engine::Template>("GameAdvice/" + advice);
        if (!card) {
            Log::Error("GameAdvice Not Found template :{}", advice);
            co_return;
        }
        co_await ShowAdviceCard(std::move(card), GetNode());
    }
    co_await logo->WaitPlay();
    engine::BuiltInResources().ReleaseUnused();
}

}  // namespace overture

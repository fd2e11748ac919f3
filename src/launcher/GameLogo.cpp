#include "launcher/GameLogo.h"

#include "config/GameManifestManager.h"
#include "engine/base/Strings.h"
#include "engine/scene/Node.h"
#include "engine/system/System.h"

namespace overture {

void GameLogo::Describe(TypeBuilder<GameLogo>& type) {
    type.Base<Component>().Property("SplashList", &GameLogo::SplashList).Method("Play", &GameLogo::Play);
    type.Field("videoPlayer", &GameLogo::videoPlayer_).Private();
    type.Field("rawImage", &GameLogo::rawImage_).Private();
    type.Field("curPlayIndex", &GameLogo::curPlayIndex_).Private();
}

Task<bool> GameLogo::WaitPlay() {
    GetNode().SetActive(true);
    if (!allPlayed_) {
        Play();
        allPlayed_.emplace();
    }
    return allPlayed_->GetTask();
}

void GameLogo::Play() {
    videoPlayer_->GetNode().SetActive(true);
    if (curPlayIndex_ < 0 || curPlayIndex_ >= VideoCount()) {
        throw OutOfRangeError("[GameLogo] there is no video {}", curPlayIndex_);
    }
    videoPlayer_->SetFile(engine::System::StreamingFolder().string() + "/" + splashList_[curPlayIndex_]);
    videoPlayer_->Play();
}

std::optional<std::vector<std::string>> GameLogo::SplashList() {
    if (!engine::System::IsPlaying()) return std::nullopt;
    if (splashList_.empty()) {
        for (const std::string& name : engine::Split(GameManifestManager::Stuff()->Get("splash", ""), ",")) {
            splashList_.emplace_back(engine::Trim(name));
        }
    }
    return splashList_;
}

int GameLogo::VideoCount() {
    const auto list = SplashList();
    return list ? static_cast<int>(list->size()) : 0;
}

void GameLogo::OnCreate() {
    if (const Ref<Image> backdrop = GetNode().Get<Image>()) backdrop->SetEnabled(true);
    rt_ =
        std::make_shared<RenderTexture>(engine::TextureDescriptor{.width = 1080, .height = 1920}, "GameLogo");
    videoPlayer_->SetTarget(rt_);
    rawImage_->SetTexture(rt_);
    videoPlayer_->ended.Connect(this, [this] { OnStop(); });
}

void GameLogo::OnDestroy() {
    if (rt_) rt_->Release();
}

void GameLogo::OnStop() {
    if (++curPlayIndex_ < VideoCount()) {
        Play();
    } else {
        OnPlayOver();
    }
}

void GameLogo::OnPlayOver() {
    const Ref<Node> node = GetNode();
    if (const auto allPlayed = std::exchange(allPlayed_, std::nullopt)) allPlayed->Complete(true);
    if (node) node->DestroyNow();
}

}  // namespace overture

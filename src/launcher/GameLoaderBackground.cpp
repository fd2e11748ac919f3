#include "launcher/GameLoaderBackground.h"

#include "engine/base/Error.h"
#include "engine/scene/AssetSource.h"
#include "localization/LocalTranslateExtension.h"

namespace overture {

void GameLoaderBackgroundInfo::Describe(TypeBuilder<GameLoaderBackgroundInfo>& type) {
    type.Field("imgName", &GameLoaderBackgroundInfo::imgName)
        .Field("backgroundNameKey", &GameLoaderBackgroundInfo::backgroundNameKey)
        .Field("backgroundDescriptionKey", &GameLoaderBackgroundInfo::backgroundDescriptionKey);
}

void GameLoaderBackground::Describe(TypeBuilder<GameLoaderBackground>& type) {
    using Self = GameLoaderBackground;
    type.Base<Component>().Method("ChangeToNextBackground", &Self::ChangeToNextBackground);
    type.Field("loadingBackgroundList", &Self::loadingBackgroundList_).Private();
    type.Field("img", &Self::img_).Private();
    type.Field("nameText", &Self::nameText_).Private();
    type.Field("descriptionText", &Self::descriptionText_).Private();
    type.Field("index", &Self::index_).Private();
}

void GameLoaderBackground::ChangeToNextBackground() {
    const std::int64_t next = std::int64_t{index_} + 1;
    if (loadingBackgroundList_.empty() || next < 0) {
        throw OutOfRangeError("[GameLoaderBackground] there is no background {}", next);
    }
    index_ = static_cast<int>(next % std::ssize(loadingBackgroundList_));

    const GameLoaderBackgroundInfo& info = loadingBackgroundList_[index_];
    nameText_->SetContent(LocalTranslateExtension::LocalizeInRes(info.backgroundNameKey));
    descriptionText_->SetContent(LocalTranslateExtension::LocalizeInRes(info.backgroundDescriptionKey));
    std::shared_ptr<Sprite> picture = engine::BuiltInResources().Load<Sprite>(info.imgName);
    UnloadPicture();
    img_->SetSprite(std::move(picture));
}

void GameLoaderBackground::UnloadPicture() {
    if (!img_ || !img_->GetSprite()) return;
    engine::BuiltInResources().Release(*img_->GetSprite());
    img_->SetSprite(nullptr);
}

}  // namespace overture

#include "launcher/LauncherExceptionPage.h"

#include "core/linker/CodeLinkerUtil.h"

namespace overture {

void LauncherExceptionPage::Describe(TypeBuilder<LauncherExceptionPage>& type) {
    type.Base<Component>()
        .Property("Detail", nullptr, &LauncherExceptionPage::SetDetail)
        .Property("ScrollRect", &LauncherExceptionPage::ScrollRect);
}

void LauncherExceptionPage::SetDetail(std::string_view detail) {
    Text_detail()->SetContent(detail);
}

Ref<ScrollArea> LauncherExceptionPage::ScrollRect() const {
    return GetNode().Get<ScrollArea>();
}

Ref<Text> LauncherExceptionPage::Text_detail() {
    if (!textDetail_) {
        textDetail_ = CodeLinkerUtil::FindByPath(GetNode(), "Viewport/Content/$text_detail")->Get<Text>();
    }
    return textDetail_;
}

}  // namespace overture

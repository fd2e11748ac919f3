/*
 * Describes the settings to the type system under fixed names, and holds the few accessors that do
 * more than store or return a value. Described fields are tied to the members themselves, so the
 * checks in the setters don't apply to them. An item's size is put together from the size that was
 * set and the template's measured one, so the template has to be measured before a size is left to
 * it.
 */
#include "launcher/controls/ScrollSettings.h"

#include "engine/base/Error.h"
#include "engine/scene/Node.h"

namespace overture {

void Describe(TypeBuilder<ScrollSettings::MotionType>& type) {
    using enum ScrollSettings::MotionType;
    type.Enumerator("Horizontal", Horizontal).Enumerator("Vertical", Vertical);
}

// `ScrollMotion` acts on these: the first gets no correction at the edges, the second is sprung
// back, the third is stopped.
void Describe(TypeBuilder<ScrollSettings::MovementType>& type) {
    using enum ScrollSettings::MovementType;
    type.Enumerator("Unrestricted", Unrestricted)
        .Enumerator("Elastic", Elastic)
        .Enumerator("Clamped", Clamped);
}

// The scroll bars start as `Permanent`, since their members are value-initialized and it is the
// first constant.
void Describe(TypeBuilder<ScrollSettings::ScrollbarVisibility>& type) {
    using enum ScrollSettings::ScrollbarVisibility;
    type.Enumerator("Permanent", Permanent)
        .Enumerator("AutoHide", AutoHide)
        .Enumerator("AutoHideAndExpandViewport", AutoHideAndExpandViewport);
}

// The zeros in the struct don't stand for missing margins: the settings hold them as an optional,
// and `ScrollGrid` throws while it is empty.
void ScrollMargins::Describe(TypeBuilder<ScrollMargins>& type) {
    type.Field("left", &ScrollMargins::left).Field("right", &ScrollMargins::right);
    type.Field("top", &ScrollMargins::top).Field("bottom", &ScrollMargins::bottom);
}

void ScrollSettings::AttachSnap::Describe(TypeBuilder<AttachSnap>& type) {
    type.Field("VelocityThreshold", &AttachSnap::VelocityThreshold).Field("Duration", &AttachSnap::Duration);
}

// The measured template size is left out, as `MeasureTemplate` derives it.
void ScrollSettings::Describe(TypeBuilder<ScrollSettings>& type) {
    type.Field("m_ViewPort", &ScrollSettings::viewPort_).Private();
    type.Field("m_Content", &ScrollSettings::content_).Private();
    type.Field("m_Template", &ScrollSettings::template_).Private();
    type.Field("m_TemplateDrag", &ScrollSettings::templateDrag_).Private();
    type.Field("m_NumItems", &ScrollSettings::numItems_).Private();
    type.Field("m_MotionType", &ScrollSettings::motionType_).Private();
    type.Field("m_MovementType", &ScrollSettings::movementType_).Private();
    type.Field("m_Elasticity", &ScrollSettings::elasticity_).Private();
    type.Field("m_Inertia", &ScrollSettings::inertia_).Private();
    type.Field("m_DecelerationRate", &ScrollSettings::decelerationRate_).Private();
    type.Field("m_ScrollSensitivity", &ScrollSettings::scrollSensitivity_).Private();
    type.Field("m_Margin", &ScrollSettings::margin_).Private();
    type.Field("m_FixedCount", &ScrollSettings::fixedCount_).Private();
    type.Field("m_ItemSize", &ScrollSettings::itemSize_).Private();
    type.Field("m_Space", &ScrollSettings::space_).Private();
    type.Field("m_Loop", &ScrollSettings::loop_).Private();
    type.Field("m_AutoAttach", &ScrollSettings::autoAttach_).Private();
    type.Field("m_AttachSnap", &ScrollSettings::attachSnap_).Private();
    type.Field("m_ScaleCurve", &ScrollSettings::scaleCurve_).Private();
    type.Field("m_ScaleAnimation", &ScrollSettings::scaleAnimation_).Private();
    type.Field("m_HorizontalScrollbar", &ScrollSettings::horizontalScrollbar_).Private();
    type.Field("m_VerticalScrollbar", &ScrollSettings::verticalScrollbar_).Private();
    type.Field("m_HorizontalScrollbarVisibility", &ScrollSettings::horizontalVisibility_).Private();
    type.Field("m_VerticalScrollbarVisibility", &ScrollSettings::verticalVisibility_).Private();
    type.Field("m_HorizontalScrollbarSpacing", &ScrollSettings::horizontalSpacing_).Private();
    type.Field("m_VerticalScrollbarSpacing", &ScrollSettings::verticalSpacing_).Private();
    // Sends the stored count through its setter, so that a zero written straight to the field
    // throws as well.
    type.Method("Validate", &ScrollSettings::Validate).Private();
}

void ScrollSettings::SetFixedCount(std::uint32_t count) {
    // `ScrollGrid` divides by this count to turn items into lines.
    if (count == 0) throw ArgumentError("[ScrollView] fixedCount must be at least 1");
    fixedCount_ = count;
}

Vec2 ScrollSettings::ItemSize() const {
    // Each direction is chosen by itself: a set size of (0, 80) with a template of (200, 50) gives
    // (200, 80).
    return {itemSize_.x > 0 ? itemSize_.x : templateSize_.x, itemSize_.y > 0 ? itemSize_.y : templateSize_.y};
}

void ScrollSettings::MeasureTemplate() {
    // The template's own scale counts: 100 units at a scale of 0.5 measure 50. Without a template
    // the earlier measure stays, and later changes to the template show only after another call.
    if (template_) templateSize_ = template_->SizeOffset() * Vec2(template_->GetNode().LocalScale());
}

}  // namespace overture

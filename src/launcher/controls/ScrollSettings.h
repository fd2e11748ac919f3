#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/scene/LayoutRect.h"
#include "engine/ui/Curve.h"
#include "engine/ui/ScrollBar.h"

namespace overture {

struct ScrollMargins {
    static void Describe(TypeBuilder<ScrollMargins>& type);

    int left = 0, right = 0, top = 0, bottom = 0;
};

/// What a template file or the game sets on a `ScrollView`, and the view's parts read.
///
/// The setters here only store: items take new places in the next positioning pass, but the content's size
/// and the number of item objects wait for `SetNumItems` or a rebuild.
class ScrollSettings {
public:
    enum class MotionType { Horizontal, Vertical };
    /// What happens at the content's edges. A list that loops wants `Unrestricted`.
    enum class MovementType { Unrestricted, Elastic, Clamped };
    enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };

    struct AttachSnap {
        static void Describe(TypeBuilder<AttachSnap>& type);

        float VelocityThreshold = 0.5f;
        float Duration = 0.3f;
    };

    static void Describe(TypeBuilder<ScrollSettings>& type);

    const Ref<LayoutRect>& Viewport() const { return viewPort_; }
    const Ref<LayoutRect>& Content() const { return content_; }
    void SetContent(Ref<LayoutRect> content) { content_ = std::move(content); }
    const Ref<LayoutRect>& Template() const { return template_; }
    /// Whether items that report clicks keep their drags to themselves.
    bool IfTemplateDrag() const { return templateDrag_; }
    std::uint32_t NumItems() const { return numItems_; }
    bool Loop() const { return loop_; }

    // The grid.

    MotionType GetMotionType() const { return motionType_; }
    void SetMotionType(MotionType type) { motionType_ = type; }
    /// Which component of a vector lies along the motion.
    int MotionAxis() const { return motionType_ == MotionType::Horizontal ? 0 : 1; }
    /// They must be set before the list starts, if only to zeros.
    const std::optional<ScrollMargins>& Margin() const { return margin_; }
    void SetMargin(ScrollMargins margin) { margin_ = margin; }
    /// Items in a line. Zero throws `ArgumentError`.
    std::uint32_t FixedCount() const { return fixedCount_; }
    void SetFixedCount(std::uint32_t count);
    /// Where the size that was set is not above 0, it is the template's.
    Vec2 ItemSize() const;
    void SetItemSize(Vec2 size) { itemSize_ = size; }
    Vec2 Space() const { return space_; }
    void SetSpace(Vec2 space) { space_ = space; }

    // The motion.

    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    /// About the seconds that the elastic return takes.
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    /// The share of its speed that a fling keeps after a second.
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    /// Units for each notch of the wheel.
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float units) { scrollSensitivity_ = units; }
    /// Whether motion ends by snapping to the nearest line.
    bool AutoAttach() const { return autoAttach_; }
    void SetAutoAttach(bool on) { autoAttach_ = on; }
    AttachSnap GetAttachSnap() const { return attachSnap_; }
    void SetAttachSnap(AttachSnap snap) { attachSnap_ = snap; }
    /// Whether items are scaled by the curve, at their distance from the viewport's pivot in view sizes.
    bool ScaleCurve() const { return scaleCurve_; }
    void SetScaleCurve(bool on) { scaleCurve_ = on; }
    const engine::Curve& ScaleAnimation() const { return scaleAnimation_; }
    void SetScaleAnimation(engine::Curve curve) { scaleAnimation_ = std::move(curve); }

    // The scroll bars.

    const Ref<ScrollBar>& HorizontalScrollbar() const { return horizontalScrollbar_; }
    const Ref<ScrollBar>& VerticalScrollbar() const { return verticalScrollbar_; }
    ScrollbarVisibility HorizontalScrollbarVisibility() const { return horizontalVisibility_; }
    void SetHorizontalScrollbarVisibility(ScrollbarVisibility visibility) {
        horizontalVisibility_ = visibility;
    }
    ScrollbarVisibility VerticalScrollbarVisibility() const { return verticalVisibility_; }
    void SetVerticalScrollbarVisibility(ScrollbarVisibility visibility) { verticalVisibility_ = visibility; }
    float HorizontalScrollbarSpacing() const { return horizontalSpacing_; }
    void SetHorizontalScrollbarSpacing(float spacing) { horizontalSpacing_ = spacing; }
    float VerticalScrollbarSpacing() const { return verticalSpacing_; }
    void SetVerticalScrollbarSpacing(float spacing) { verticalSpacing_ = spacing; }

protected:
    ScrollSettings() = default;
    ~ScrollSettings() = default;

    void MeasureTemplate();

    // To change these takes more than storing them, which is for the view to do.
    Ref<LayoutRect> viewPort_, template_;
    Ref<ScrollBar> horizontalScrollbar_, verticalScrollbar_;
    std::uint32_t numItems_ = 0;
    bool loop_ = false;

private:
    void Validate() { SetFixedCount(fixedCount_); }

    Ref<LayoutRect> content_;
    bool templateDrag_ = false;

    MotionType motionType_ = MotionType::Vertical;
    std::optional<ScrollMargins> margin_;
    std::uint32_t fixedCount_ = 1;
    Vec2 itemSize_{0}, templateSize_{0}, space_{0};

    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;
    bool autoAttach_ = false;
    AttachSnap attachSnap_;
    bool scaleCurve_ = false;
    engine::Curve scaleAnimation_{{{.time = 0, .value = 1}, {.time = 1, .value = 0.5f}}};

    ScrollbarVisibility horizontalVisibility_{}, verticalVisibility_{};
    float horizontalSpacing_ = 0, verticalSpacing_ = 0;
};

void Describe(TypeBuilder<ScrollSettings::MotionType>& type);
void Describe(TypeBuilder<ScrollSettings::MovementType>& type);
void Describe(TypeBuilder<ScrollSettings::ScrollbarVisibility>& type);

}  // namespace overture

/*
 * Describes a rounded rectangle or ellipse as one ShapeCommand appended to the draw list. The
 * setters store their values and mark the shape dirty; OnDraw later combines them with the
 * transform, rectangle and alpha of the draw context. HitTest follows the ellipse's outline, so
 * its empty corners take no touches.
 */
#include "platform/ui/Shape.h"

#include <algorithm>

#include "platform/engine/DrawContext.h"
#include "platform/engine/Node.h"

namespace platform {

void Shape::SetKind(ShapeKind kind) {
    kind_ = kind;
    MarkDirty();
}

void Shape::SetCornerRadius(float radius) {
    cornerRadius_ = radius;
    MarkDirty();
}

void Shape::SetOutline(float width, Color color) {
    outlineWidth_ = width;
    outlineColor_ = color;
    MarkDirty();
}

void Shape::SetShadow(float blur, Color color, Vec2 offset) {
    shadowBlur_ = blur;
    shadowColor_ = color;
    shadowOffset_ = offset;
    MarkDirty();
}

void Shape::OnDraw(DrawContext& ctx) {
    Color fill = DrawColor(ctx.alpha);
    Color outline = outlineColor_;
    // The outline takes only the alpha of the state tint, not its colour. An outline alpha of 0.8
    // under a tint alpha of 0.5 and a context alpha of 0.5 is drawn at 0.2.
    outline.a *= stateTint_.a * ctx.alpha;
    // Nothing is queued when fill, outline and shadow are all absent. The shadow is judged by its
    // blur alone, so a blur of 0 means no shadow whatever its colour or offset.
    if (fill.a <= 0 && (outlineWidth_ <= 0 || outline.a <= 0) && shadowBlur_ <= 0) return;
    ShapeCommand shape;
    shape.transform = ctx.transform;
    shape.rect = ctx.localRect;
    shape.ellipse = kind_ == ShapeKind::Ellipse;
    shape.cornerRadius = cornerRadius_;
    shape.fill = fill;
    shape.outlineWidth = outlineWidth_;
    shape.outline = outline;
    if (shadowBlur_ > 0) {
        shape.shadowBlur = shadowBlur_;
        shape.shadowColor = shadowColor_;
        shape.shadowColor.a *= stateTint_.a * ctx.alpha;
        shape.shadowOffset = shadowOffset_;
    }
    ctx.list.commands.push_back(shape);
}

bool Shape::HitTest(Vec2 p) const {
    Rect r = GetNode()->LocalRect();
    if (kind_ != ShapeKind::Ellipse) return Graphic::HitTest(p);
    if (r.w <= 0 || r.h <= 0) return false;
    // Scales the point so that the ellipse becomes a unit circle. In a 100 x 50 rectangle at the
    // origin, (80, 40) gives 0.6 and 0.6, sum of squares 0.72, a hit; (95, 45) gives 0.9 and 0.8,
    // sum 1.45, a miss.
    float dx = (p.x - (r.x + r.w / 2)) / (r.w / 2);
    float dy = (p.y - (r.y + r.h / 2)) / (r.h / 2);
    return dx * dx + dy * dy <= 1;
}

void Shape::DeclareFields(FieldVisitor& f) {
    Graphic::DeclareFields(f);
    f.EnumField("shape", kind_,
                {{"RoundedRect", ShapeKind::RoundedRect}, {"Ellipse", ShapeKind::Ellipse}});
    f.Field("cornerRadius", cornerRadius_);
    f.Field("outlineWidth", outlineWidth_);
    RoleColorField(f, "outlineRole", outlineRole_, "outlineColor", outlineColor_);
    f.Field("shadowBlur", shadowBlur_);
    RoleColorField(f, "shadowRole", shadowRole_, "shadowColor", shadowColor_);
    f.Field("shadowOffset", shadowOffset_);
    // Negative lengths coming through the visitor are raised to 0.
    cornerRadius_ = std::max(0.0f, cornerRadius_);
    outlineWidth_ = std::max(0.0f, outlineWidth_);
    shadowBlur_ = std::max(0.0f, shadowBlur_);
}

}  // namespace platform

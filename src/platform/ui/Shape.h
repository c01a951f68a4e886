// A flat shape filling the node's rectangle: a rectangle with rounded corners or an ellipse
// (a circle in a square node), with anti-aliased edges and an optional outline inside the
// edge. Cards, buttons, toggles' tracks and knobs, badges and dots are shapes.
//
//   auto* card = node->AddComponent<Shape>();
//   card->SetColor(palette::kSurface);
//   card->SetCornerRadius(metrics::kCardRadius);
#pragma once

#include "platform/ui/Graphic.h"

namespace platform {

enum class ShapeKind { RoundedRect, Ellipse };

class Shape : public Graphic {
  public:
    ShapeKind Kind() const { return kind_; }
    void SetKind(ShapeKind kind);
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius);
    float OutlineWidth() const { return outlineWidth_; }
    Color OutlineColor() const { return outlineColor_; }
    void SetOutline(float width, Color color);
    // A soft shadow of the same shape below it (blur in canvas units, as the visual style
    // gives it: 24 for cards and dialogs, in 12 % ink).
    void SetShadow(float blur, Color color, Vec2 offset);

    void OnDraw(DrawContext& ctx) override;
    bool HitTest(Vec2 localPoint) const override;
    void DeclareFields(FieldVisitor& f) override;

  private:
    ShapeKind kind_ = ShapeKind::RoundedRect;
    float cornerRadius_ = 0;
    float outlineWidth_ = 0;
    Color outlineColor_{0, 0, 0, 0};
    std::string outlineRole_;
    float shadowBlur_ = 0;
    Color shadowColor_{0, 0, 0, 0};
    std::string shadowRole_;
    Vec2 shadowOffset_{0, 0};
};

}  // namespace platform

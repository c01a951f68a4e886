// Base of the widgets that draw: a colour with alpha and whether the pointer can land on it.
// A selectable control above the graphic may tint it for its state (pressed, disabled), which
// multiplies into the colour without changing it.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace platform {

class Graphic : public Component {
  public:
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha);

    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    bool IsRaycastTarget() const override { return raycastTarget_; }
    // How far the hit area reaches past the node's rectangle on every side (canvas units of
    // the node; negative shrinks it): cells set apart by thin lines take the lines' presses.
    float RaycastMargin() const { return raycastMargin_; }
    void SetRaycastMargin(float margin) { raycastMargin_ = margin; }
    bool HitTest(Vec2 localPoint) const override;

    // Set by Selectable's colour transition.
    Color StateTint() const { return stateTint_; }
    void SetStateTint(Color tint);

    void DeclareFields(FieldVisitor& f) override;

  protected:
    // A colour field a template may give by palette role ("<name>Role": "accent") or as a
    // literal ("<name>": "#RRGGBB"); the literal wins. An unknown role is logged.
    void RoleColorField(FieldVisitor& f, std::string_view roleName, std::string& role,
                        std::string_view colorName, Color& color);

    // The colour to draw with: own colour, state tint and the canvas-group fade together.
    Color DrawColor(float groupAlpha) const;

    Color color_{1, 1, 1, 1};
    std::string colorRole_;
    Color stateTint_{1, 1, 1, 1};
    bool raycastTarget_ = true;
    float raycastMargin_ = 0;
};

}  // namespace platform

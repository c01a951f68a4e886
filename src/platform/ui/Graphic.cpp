/*
 * Keeps a widget's own colour apart from its state tint and combines them only when drawing. The
 * colour and tint setters mark the widget dirty on a real change, so repeating a value costs
 * nothing.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/Palette.h"

namespace platform {

void Graphic::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    MarkDirty();
}

void Graphic::SetAlpha(float alpha) {
    Color c = color_;
    c.a = alpha;
    SetColor(c);
}

void Graphic::SetStateTint(Color tint) {
    if (tint == stateTint_) return;
    stateTint_ = tint;
    MarkDirty();
}

// The product leaves color_ untouched: red 0.8 under tint 0.5 draws as 0.4, and the group fade
// scales alpha alone.
Color Graphic::DrawColor(float groupAlpha) const {
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
            color_.a * stateTint_.a * groupAlpha};
}

bool Graphic::HitTest(Vec2 localPoint) const {
    if (GetNode() == nullptr) return false;
    const Rect r = GetNode()->LocalRect();
    // The origin moves out by one margin and the size grows by two: width 100 with margin 5 spans
    // -5 to 105.
    return RectContains({r.x - raycastMargin_, r.y - raycastMargin_, r.w + 2 * raycastMargin_,
                         r.h + 2 * raycastMargin_},
                        localPoint);
}

void Graphic::RoleColorField(FieldVisitor& f, std::string_view roleName, std::string& role,
                             std::string_view colorName, Color& color) {
    // The role must be handled before the literal, which then overwrites its colour; an unknown
    // role leaves the colour as it was.
    f.Field(roleName, role);
    if (!role.empty()) {
        if (auto c = palette::ColorByRole(role)) {
            color = *c;
        } else {
            Log("widget " + (GetNode() ? GetNode()->Path() : std::string("?")) +
                ": unknown colour role \"" + role + "\"");
        }
    }
    f.Field(colorName, color);
}

void Graphic::DeclareFields(FieldVisitor& f) {
    // Templates name colours by palette role ("colorRole": "accent"); a literal "color" given
    // as well wins, so a one-off shade stays possible.
    RoleColorField(f, "colorRole", colorRole_, "color", color_);
    f.Field("raycastTarget", raycastTarget_);
    f.Field("raycastMargin", raycastMargin_);
}

}  // namespace platform

// Base of the controls the player presses: Button, Toggle, Scrollbar, InputField. It keeps the
// pointer state (hovered, pressed), whether the control is interactable (its own flag and every
// CanvasGroup above it), and tints its target graphic for that state.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"

namespace platform {

struct ColorTints {
    Color normal{1, 1, 1, 1};
    Color highlighted{1, 1, 1, 1};
    Color pressed{0.85f, 0.85f, 0.85f, 1};
    Color disabled{1, 1, 1, 0.45f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component {
  public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Own flag and every CanvasGroup above allow interaction.
    bool IsInteractable() const;

    bool IsPressed() const { return pressed_; }
    bool IsHovered() const { return hovered_; }
    bool ShowsHandCursor() const override { return IsInteractable(); }
    SelectionState CurrentState() const;

    // The graphic tinted for the state; DefaultTargetGraphic when not set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    ColorTints& Tints() { return tints_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void DeclareFields(FieldVisitor& f) override;

  protected:
    // The graphic tinted when no target is set: the node's own.
    virtual Graphic* DefaultTargetGraphic() const;
    void ApplyState();

    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    Ref<Graphic> targetGraphic_;
    ColorTints tints_;
    SelectionState appliedState_ = SelectionState::Normal;
};

}  // namespace platform

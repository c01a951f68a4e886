// An on/off control. A click flips it (or, in a ToggleGroup that allows no empty choice, only
// turns it on). `graphic` is shown while on and `offGraphic` while off, so a template can draw
// a check box, a switch with its knob at either end, or a tab in two states.
//
//   toggle->onValueChanged.AddListener([this](bool on) { SetSound(on); });
//   toggle->SetIsOnWithoutNotify(storedValue);   // restoring state calls no listener
#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class ToggleGroup;

class Toggle : public Selectable {
  public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Changes the value and, when it changed, calls the listeners (and the group's rule).
    void SetIsOn(bool on);
    // Changes the value and the visuals only: no listener runs, the group is not told.
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void SetGraphics(Node* onGraphic, Node* offGraphic);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& e) override;
    void DeclareFields(FieldVisitor& f) override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphics();

    bool isOn_ = false;
    Ref<Node> graphic_;
    Ref<Node> offGraphic_;
    Ref<ToggleGroup> group_;
};

}  // namespace platform

// Two looks of one toggle: `onNode` is shown exactly while the toggle on the same element is on,
// `offNode` exactly while it is off (either may be left out). Unlike the toggle's own graphics
// these may be anywhere in the template, such as a caption beside a switch.
//
//   {"type": "PimToggleSet", "onNode": "Label/On", "offNode": "Label/Off"}
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class Toggle;
}

namespace widgets {

class PimToggleSet : public platform::Component {
  public:
    platform::Ref<platform::Node> onNode;
    platform::Ref<platform::Node> offNode;

    void Show(bool on);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    platform::Ref<platform::Toggle> toggle_;
    int listener_ = 0;
};

}  // namespace widgets

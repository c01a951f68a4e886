// A close button that slides its panel away: on click the panel (`panel`, else the screen the
// button is on, else the top of its hierarchy) moves to (panel width / 2 + screen width / 2,
// screen height / 2) on the canvas over kSlideSeconds, and is hidden when it gets there.
//
//   {"type": "CloseDisable"}                  // on a node with a Button
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"

namespace widgets {

class CloseDisable : public platform::Component {
  public:
    static constexpr double kSlideSeconds = 1.0;

    platform::Ref<platform::Node> panel;

    platform::Node* Panel() const;
    void Close();

    void Awake() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    platform::TweenPtr slide_;
};

}  // namespace widgets

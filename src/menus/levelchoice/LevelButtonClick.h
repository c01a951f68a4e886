// The tap on a grid item: a level up to the highest reached is made the current one and, for
// its strength, opened (resumed when its unfinished game is saved); later levels do nothing.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class Node;
class Text;
}  // namespace platform

namespace menus {

class LevelButtonClick : public platform::Component {
  public:
    platform::Ref<platform::Text> no;  // the item's number label
    platform::Ref<platform::Node> theLock;

    void OnButtonLevelClick();

    void Awake() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    platform::Ref<platform::Button> button_;
};

}  // namespace menus

// Small controls of the menus: the page switcher of the main menu, the generic back button
// and the version label.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class Node;
class Text;
class Toggle;
}  // namespace platform

namespace daily {
class Calender;
}

namespace menus {

// Pages lie side by side on `pannel`; the toggle that is on brings its page into view.
class PannelChange : public platform::Component {
  public:
    static constexpr float kPageWidth = 2160;
    static constexpr double kMoveSeconds = 0.5;

    void Start() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

    void ChangePanel();
    void ShowTip();

  private:
    void OnToggleChanged(bool on);

    platform::Ref<platform::Node> pannel;
    platform::Ref<platform::Node> toggleRow;  // the toggles are its children, in child order
    std::vector<platform::Ref<platform::Toggle>> toggles;
    platform::Ref<daily::Calender> c;
};

// Goes back one screen on a click, and on the back key (not while the waiting indicator is up).
class MenuBackBtn : public platform::Component {
  public:
    bool destroy = true;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

    void Back();

  private:
    // Whether this button belongs to a screen of the stack's top group (or to no screen of
    // the menu's stack at all).
    bool OnTopScreen() const;
};

// Shows the client configuration's version text whenever enabled.
class Version : public platform::Component {
  public:
    void OnEnable() override;
};

}  // namespace menus

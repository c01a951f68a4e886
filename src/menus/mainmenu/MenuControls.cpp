#include "menus/mainmenu/MenuControls.h"

#include "client/Client.h"
#include "daily/Calender.h"
#include "daily/DailyWelcomeDialog.h"
#include "foundation/core/Log.h"
#include "foundation/ui/UIMod.h"
#include "menus/mainmenu/Main_Board.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "records/DataController.h"
#include "widgets/WaitTip.h"

namespace menus {

void PannelChange::DeclareFields(platform::FieldVisitor& f) {
    f.NodeField("pannel", pannel);
    f.NodeField("toggles", toggleRow);
    f.ComponentField("c", c);
}

void PannelChange::Start() {
    toggles.clear();
    platform::Node* row = toggleRow ? toggleRow.Get() : GetNode();
    for (const auto& child : row->Children()) {
        if (auto* toggle = child->GetComponent<platform::Toggle>()) {
            toggles.emplace_back(toggle);
            toggle->onValueChanged.AddListener(this, &PannelChange::OnToggleChanged);
        }
    }
    // The calendar brings its page into view after a won day: page 1 is its page.
    if (c && toggles.size() > 1) c->thistog = toggles[1];
}

void PannelChange::OnDestroy() {
    for (auto& toggle : toggles) {
        if (toggle) toggle->onValueChanged.RemoveListener(this, &PannelChange::OnToggleChanged);
    }
}

void PannelChange::OnToggleChanged(bool on) {
    if (on) ChangePanel();
}

void PannelChange::ChangePanel() {
    if (!pannel) return;
    for (size_t i = 0; i < toggles.size(); ++i) {
        if (!toggles[i] || !toggles[i]->IsOn()) continue;
        const float x = -kPageWidth * static_cast<float>(i);
        platform::TweenPtr move = platform::DOLocalMove(pannel.Get(), {x, 0}, kMoveSeconds);
        if (i == 1 && move) {
            platform::Ref<platform::Component> self(this);
            move->OnComplete([self] {
                if (auto* change = static_cast<PannelChange*>(self.Get())) change->ShowTip();
            });
        }
        return;
    }
}

void PannelChange::ShowTip() {
    records::SetData& set = records::DataController::Ins()->SetData();
    // Cleared only once the dialog has really opened, so a player who never saw it still will.
    if (set.firstTip && daily::DailyWelcomeDialog::Show()) set.firstTip = false;
    if (c) c->FF();
}

void MenuBackBtn::DeclareFields(platform::FieldVisitor& f) {
    f.Field("destroy", destroy);
}

void MenuBackBtn::Awake() {
    if (auto* button = GetNode()->GetComponent<platform::Button>()) {
        button->onClick.AddListener(this, &MenuBackBtn::Back);
    }
}

void MenuBackBtn::OnDestroy() {
    if (auto* button = GetNode()->GetComponent<platform::Button>()) {
        button->onClick.RemoveListener(this, &MenuBackBtn::Back);
    }
}

void MenuBackBtn::Update() {
    // While the waiting indicator is up the screen below waits for an answer; going back
    // would leave that answer without its screen, just as a tap on the button cannot reach it.
    if (widgets::WaitTip::IsShown()) return;
    if (GetEngine().GetInput().BackPressedThisFrame() && OnTopScreen()) Back();
}

bool MenuBackBtn::OnTopScreen() const {
    // A dialog overlays its page without hiding it, so the page's own back button is still
    // live; only the top screens' buttons answer the key, or one press would close both.
    foundation::ModMenu* menu = foundation::ModMenu::Ins();
    if (menu == nullptr || !GetNode()->IsChildOf(menu->GetNode())) return true;
    return menu->TopGroups().empty() || menu->IsInTopGroup(*GetNode());
}

void MenuBackBtn::Back() {
    if (foundation::ModMenu* menu = foundation::ModMenu::Ins()) menu->Back(destroy);
}

void Version::OnEnable() {
    auto* label = GetNode()->GetComponent<platform::Text>();
    client::Client* c = client::Client::Ins();
    if (label == nullptr || c == nullptr) return;
    label->SetText(c->Config.Version.value_or(""));
}

}  // namespace menus

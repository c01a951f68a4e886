#include "menus/settings/ModelChoose.h"

#include <string>

#include "foundation/core/Log.h"
#include "menus/settings/SlidePanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "records/DataController.h"

namespace menus {

void ModelChoose::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("stand", stand);
    f.ComponentField("classic", classic);
    f.ComponentField("CloseBtn", closeBtn_);
}

void ModelChoose::Awake() {
    for (platform::Ref<platform::Toggle>* toggle : {&stand, &classic}) {
        if (*toggle) (*toggle)->onValueChanged.AddListener(this, &ModelChoose::OnValueChanged);
    }
    if (closeBtn_) closeBtn_->onClick.AddListener(this, &ModelChoose::OnCloseClick);
}

void ModelChoose::OnDestroy() {
    for (platform::Ref<platform::Toggle>* toggle : {&stand, &classic}) {
        if (*toggle) (*toggle)->onValueChanged.RemoveListener(this, &ModelChoose::OnValueChanged);
    }
    if (closeBtn_) closeBtn_->onClick.RemoveListener(this, &ModelChoose::OnCloseClick);
}

void ModelChoose::Start() {
    const int mode = records::DataController::Ins()->SetData().GameModeinSet;
    // Showing the stored mode is no choice of the player's: no listener runs.
    if (mode == kClassic) {
        if (classic) classic->SetIsOnWithoutNotify(true);
    } else if (mode == kStandard) {
        if (stand) stand->SetIsOnWithoutNotify(true);
    } else {
        foundation::Log("未知的类型 " + std::to_string(mode));
    }
}

void ModelChoose::OnValueChanged(bool on) {
    if (!on) return;
    records::SetData& set = records::DataController::Ins()->SetData();
    if (stand && stand->IsOn()) {
        set.GameModeinSet = kStandard;
        foundation::Log("切换到标准");
    } else if (classic && classic->IsOn()) {
        set.GameModeinSet = kClassic;
        foundation::Log("切换到经典");
    }
}

void ModelChoose::OnEnable() {
    SlidePanel::SlideIn(*GetNode());
}

void ModelChoose::OnCloseClick() {
    SlidePanel::SlideOut(*GetNode());
}

}  // namespace menus

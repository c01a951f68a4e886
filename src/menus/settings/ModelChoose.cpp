/*
 * Shows the stored play mode on two toggles and writes the player's choice back to the same
 * settings record. Start ticks the matching toggle silently; later changes arrive in
 * OnValueChanged, which sets the record at once.
 */
#include "menus/settings/ModelChoose.h"

#include <string>

#include "foundation/core/Log.h"
#include "menus/settings/SlidePanel.h"
#include "platform/ui/Toggle.h"
#include "records/DataController.h"

namespace menus {

void ModelChoose::DeclareFields(platform::FieldVisitor& f) {
    SlidePanel::DeclareFields(f);
    f.ComponentField("stand", stand);
    f.ComponentField("classic", classic);
}

void ModelChoose::Awake() {
    SlidePanel::Awake();
    ListenToToggles(this, {&stand, &classic}, &ModelChoose::OnValueChanged, true);
}

void ModelChoose::OnDestroy() {
    ListenToToggles(this, {&stand, &classic}, &ModelChoose::OnValueChanged, false);
    SlidePanel::OnDestroy();
}

void ModelChoose::Start() {
    const int mode = records::DataController::Ins()->SetData().GameModeinSet;
    // Showing the stored mode is no choice of the player's: no listener runs.
    if (mode == kClassic) {
        if (classic) classic->SetIsOnWithoutNotify(true);
    } else if (mode == kStandard) {
        if (stand) stand->SetIsOnWithoutNotify(true);
    } else {
        // Any other number, 0 for instance, leaves both toggles as they were and the record
        // unchanged until the player chooses.
        foundation::Log("未知的类型 " + std::to_string(mode));
    }
}

void ModelChoose::OnValueChanged(bool on) {
    if (!on) return;
    records::SetData& set = records::DataController::Ins()->SetData();
    // The handler is not told which toggle changed, so it asks them in turn; standard would win if
    // both were on.
    if (stand && stand->IsOn()) {
        set.GameModeinSet = kStandard;
        foundation::Log("切换到标准");
    } else if (classic && classic->IsOn()) {
        set.GameModeinSet = kClassic;
        foundation::Log("切换到经典");
    }
}

}  // namespace menus

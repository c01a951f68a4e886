/*
 * Shows the stored figures of one tier at a time. A toggle switched on reaches ToggleEvent, which
 * parses the tier from the toggle's node name into model and calls Flush; Flush copies that tier's
 * figures into the fields and writes the texts. The reset button only opens a dialog for model;
 * the page refreshes when the reset event arrives, which it listens for between OnEnable and
 * OnDisable.
 */
#include "daily/Statistics.h"

#include "client/EventManager.h"
#include "daily/ResetStatisticsDialog.h"
#include "daily/StatisticsText.h"
#include "foundation/core/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "records/DataController.h"

namespace daily {

void Statistics::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("m1", m1);
    f.ComponentField("m2", m2);
    f.ComponentField("m3", m3);
    f.ComponentField("m4", m4);
    f.ComponentField("t1", t1);
    f.ComponentField("t2", t2);
    f.ComponentField("t3", t3);
    f.ComponentField("t4", t4);
    f.ComponentField("s1", s1);
    f.ComponentField("s2", s2);
    f.ComponentField("s3", s3);
    f.ComponentField("s4", s4);
    f.ComponentField("resetBtn", resetBtn);
}

void Statistics::Awake() {
    for (platform::Ref<platform::Toggle>* toggle : Toggles()) {
        if (!*toggle) continue;
        platform::Ref<platform::Toggle> self(*toggle);
        (*toggle)->onValueChanged.AddListener(
            [this, self](bool on) { ToggleEvent(self.Get(), on); });
    }
    if (resetBtn) resetBtn->onClick.AddListener(this, &Statistics::ResetStatistics);
}

void Statistics::Start() {
    // OnEnable flushes only when it finds a toggle on; this call fills the page from model even
    // when none is.
    Flush(model);
}

void Statistics::OnEnable() {
    for (platform::Ref<platform::Toggle>* toggle : Toggles()) {
        if (*toggle && (*toggle)->IsOn()) {
            ToggleEvent(toggle->Get(), true);
            break;
        }
    }
    client::EventManager::ResetStatistics().Register(
        client::ClientListener(this, &Statistics::ResetStatisticsEvent));
}

void Statistics::OnDisable() {
    client::EventManager::ResetStatistics().Remove(
        client::ClientListener(this, &Statistics::ResetStatisticsEvent));
}

void Statistics::ResetStatisticsEvent(int32_t /*evt*/, const client::EventArgs& /*args*/) {
    Flush(model);
}

void Statistics::ToggleEvent(platform::Toggle* toggle, bool on) {
    // Toggles report being switched off as well; acting on that would let the tier just left
    // overwrite the new one.
    if (toggle == nullptr || !on) return;
    const std::string& name = toggle->GetNode()->Name();
    const std::optional<int> tier = TierOfToggleName(name);
    if (!tier) foundation::Log("Statistics: the tier toggle \"" + name + "\" names no tier");
    model = tier.value_or(0);
    Flush(model);
}

void Statistics::ResetStatistics() {
    ResetStatisticsDialog::Show(model);
}

void Statistics::Flush(int tier) {
    const records::StatisticsData& record = records::DataController::Ins()->StatisticsData();
    // The number parsed from a toggle's name can be any int, so it is bounded before it indexes
    // the record's arrays.
    if (tier < 0 || tier >= records::StatisticsData::MODELS) {
        foundation::Log("Statistics: no tier " + std::to_string(tier) + ", showing Easy");
        tier = 0;
    }
    games = record.games[tier];
    bestt = record.bestt[tier];
    avgt = record.avgt[tier];
    auto toggles = Toggles();
    auto labels = Labels();
    // The highlight follows the toggles' own state, not tier, so flushing another tier does not
    // move it.
    for (size_t i = 0; i < labels.size(); ++i) {
        if (!*labels[i]) continue;
        const bool on = *toggles[i] && (*toggles[i])->IsOn();
        (*labels[i])->SetColor(on ? platform::palette::kOnAccent : platform::palette::kInkMuted);
    }
    if (s1) s1->SetText(std::to_string(games));
    if (s2) s2->SetText(BestTimeText(bestt));
    if (s3) s3->SetText(MinutesSeconds(avgt));
}

}  // namespace daily

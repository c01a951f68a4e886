/*
 * Runs the monthly calendar page: it fills the grid of day cells, tracks which day is selected,
 * starts that day's game and celebrates a finished one. Almost every change of view ends in Flush,
 * which redraws the month held in dateinCalender. The selection lives in three fields: iTog is the
 * cell last turned on, offset is how many months the view has moved away from it, and tapDay is
 * the selected cell's name, empty when nothing is selected. DailyFinish steps back to offset 0,
 * redraws, flies the picture into its cell and pays the first-win coins after a delay.
 */
#include "daily/Calender.h"

#include <array>
#include <string_view>

#include "client/EventManager.h"
#include "daily/CalendarMonth.h"
#include "daily/DailyStart.h"
#include "daily/DailyWelcomeDialog.h"
#include "daily/InitDay.h"
#include "daily/TrophyPictures.h"
#include "economy/CommonMod.h"
#include "foundation/core/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "records/DataController.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"
#include "widgets/audio/AudioManager.h"
#include "widgets/effects/AutoRing.h"
#include "widgets/effects/ElementTools.h"

namespace daily {

using text::LocalizedUtil;
using text::LString;

namespace {
// Indexed by month - 1, so the order must stay January to December.
constexpr std::array<std::string_view, 12> kMonthKeys{
    LString::CALENDER_MONTH_1,  LString::CALENDER_MONTH_2,  LString::CALENDER_MONTH_3,
    LString::CALENDER_MONTH_4,  LString::CALENDER_MONTH_5,  LString::CALENDER_MONTH_6,
    LString::CALENDER_MONTH_7,  LString::CALENDER_MONTH_8,  LString::CALENDER_MONTH_9,
    LString::CALENDER_MONTH_10, LString::CALENDER_MONTH_11, LString::CALENDER_MONTH_12};
}  // namespace

void Calender::DeclareFields(platform::FieldVisitor& f) {
    f.NodeField("grid", grid);
    f.ComponentField("Tdate", Tdate);
    f.ComponentField("Trophy", Trophy);
    f.ComponentField("pro", pro);
    f.ComponentField("lastPic", lastPic);
    f.ComponentField("autoRing", autoRing);
    f.ComponentField("autoAlpha", autoAlpha);
    f.NodeField("target", target);
    f.ComponentField("lastBtn", lastBtn);
    f.ComponentField("nextBtn", nextBtn);
    f.ComponentField("startBtn", startBtn);
    f.ComponentField("tipBtn", tipBtn);
}

void Calender::Awake() {
    toggles.clear();
    initDays.clear();
    if (grid) {
        for (const auto& child : grid->Children()) {
            auto* toggle = child->GetComponent<platform::Toggle>();
            auto* day = child->GetComponent<InitDay>();
            // A child needs both components to count, which keeps toggles and initDays in step:
            // the same index means the same cell in both.
            if (toggle == nullptr || day == nullptr) continue;
            toggles.emplace_back(toggle);
            initDays.emplace_back(day);
            platform::Ref<platform::Toggle> self(toggle);
            toggle->onValueChanged.AddListener(
                [this, self](bool on) { TogglesEvent(self.Get(), on); });
        }
    }
    // A 31-day month starting on a Sunday reaches cell 36.
    if (toggles.size() < 37) {
        foundation::Log("Calender: the grid has " + std::to_string(toggles.size()) +
                        " day cells, fewer than the 37 a month can need");
    }
    auto bind = [this](platform::Ref<platform::Button>& button, void (Calender::*method)()) {
        if (button) button->onClick.AddListener(this, method);
    };
    bind(lastBtn, &Calender::LastMonth);
    bind(nextBtn, &Calender::NextMonth);
    bind(startBtn, &Calender::StartGame);
    bind(tipBtn, &Calender::TipButtonClick);
}

void Calender::Start() {
    dateinCalender = records::DateTime::Now();
    if (lastPic) {
        // The resting place is read once, before any flight has moved the picture; every flight
        // starts from it and returns to it.
        lastPicRest_ = lastPic->GetNode()->AnchoredPosition();
        lastPic->GetNode()->SetActive(false);
    }
    Flush(dateinCalender, true);
}

void Calender::OnEnable() {
    client::EventManager::DailyFnish().Register(
        client::ClientListener(this, &Calender::DailyFinish));
    client::EventManager::DailyQuick().Register(
        client::ClientListener(this, &Calender::DailyQuick));
}

// Takes off exactly what OnEnable put on, so a page that is hidden and shown again does not handle
// an event twice.
void Calender::OnDisable() {
    client::EventManager::DailyFnish().Remove(client::ClientListener(this, &Calender::DailyFinish));
    client::EventManager::DailyQuick().Remove(client::ClientListener(this, &Calender::DailyQuick));
}

int Calender::DaysofMonth(int year, int month) {
    return daily::DaysofMonth(year, month);
}

void Calender::Flush(const records::DateTime& date, bool chooseToday) {
    const records::DateTime first = FirstOfMonth(date);
    const int year = first.Year();
    const int month = first.Month();
    const int lead = LeadCells(year, month);
    const int n = daily::DaysofMonth(year, month);
    const records::DateTime now = records::DateTime::Now();
    const int cells = static_cast<int>(initDays.size());
    for (int i = 0; i < cells; ++i) {
        InitDay* cell = initDays[i].Get();
        if (cell == nullptr) continue;
        // The day number of cell i. March 2024 has 4 lead cells, so cell 4 is day 1 and cell 34 is
        // day 31; cells outside 1..n are blanked.
        const int k = i - lead + 1;
        if (k < 1 || k > n) {
            cell->InitNo();
            continue;
        }
        // `first` carries the time of day of `date`, so a day is valid once that time on that day
        // is not later than now. With 10:00 in `date` and now 7 March 12:00, the 7th is valid and
        // the 8th is not.
        const bool isValid = first.AddDays(k - 1) <= now;
        // Only the day number is compared, so chooseToday must be true only when `date` lies in
        // the present month.
        cell->Init(year, month, k, isValid, chooseToday && k == now.Day());
    }
    if (Tdate) {
        const std::string name = LocalizedUtil::T(kMonthKeys[month - 1]);
        Tdate->SetText(LocalizedUtil::T(LString::CALENDER_TITLE, {name, std::to_string(year)}));
    }
    const int done = records::DataController::Ins()->DailyChallengeData().GetMothData(year, month);
    if (pro) pro->SetText(std::to_string(done) + "/" + std::to_string(n));
    ShowTrophy(month, done >= n);
    // Cells are reused for every month, so a selection left on would mark the same position in
    // another month.
    ClearToggle();
    // Selects the old cell again only when the view is back in the month where it was chosen.
    // TogglesEvent then takes tapDay from the cell's new name.
    if (offset == 0 && iTog >= 0 && iTog < static_cast<int>(toggles.size()) && toggles[iTog]) {
        toggles[iTog]->SetIsOn(true);
    }
}

void Calender::ShowTrophy(int month, bool golden) {
    if (!Trophy) return;
    const std::string picture = TrophyPicture(month, golden);
    // With no picture name, or one that fails to load, the trophy keeps its present picture and
    // size.
    if (!picture.empty() && Trophy->SetSprite(picture)) Trophy->SetNativeSize();
}

void Calender::FF() {
    Flush(dateinCalender, false);
}

void Calender::TogglesEvent(platform::Toggle* toggle, bool on) {
    if (toggle == nullptr) return;
    if (!on) {
        tapDay.reset();
        return;
    }
    // Keeps a single cell on: the index of the new one is recorded and every other cell still on
    // is turned off. Resetting offset makes the shown month the month of the selection.
    for (size_t i = 0; i < toggles.size(); ++i) {
        if (toggles[i].Get() == toggle) {
            iTog = static_cast<int>(i);
            offset = 0;
        } else if (toggles[i] && toggles[i]->IsOn()) {
            toggles[i]->SetIsOn(false);
        }
    }
    // Must stay after the loop: an off report from a cell turned off there clears tapDay.
    tapDay = toggle->GetNode()->Name();
}

void Calender::ClearToggle() {
    for (auto& toggle : toggles) {
        if (toggle) toggle->SetIsOn(false);
    }
}

void Calender::LastMonth() {
    // Together with the test in NextMonth this holds offset within -kMaxOffset..kMaxOffset.
    if (offset < 1 - kMaxOffset) return;
    // With no cell ever selected there is nothing to measure from, so offset stays as it is and
    // the limit does not apply.
    if (iTog != -1) offset -= 1;
    dateinCalender = AddMonths(dateinCalender, -1);
    Flush(dateinCalender, false);
}

void Calender::NextMonth() {
    if (offset > kMaxOffset - 1) return;
    if (iTog != -1) offset += 1;
    dateinCalender = AddMonths(dateinCalender, 1);
    Flush(dateinCalender, false);
}

void Calender::StartGame() {
    if (!tapDay) return;
    const std::optional<model::CalendarDate> date = ParseDayName(*tapDay);
    if (!date) {
        foundation::Log("Calender: the selected cell \"" + *tapDay + "\" names no day");
        return;
    }
    // The start is reported only when PlayDay says that the game was opened.
    if (PlayDay(*date)) ReportDailyStart(*date, records::DateTime::Now());
}

void Calender::TipButtonClick() {
    DailyWelcomeDialog::Show();
}

void Calender::DailyQuick(int32_t /*evt*/, const client::EventArgs& /*args*/) {
    tapDay.reset();
}

void Calender::DailyFinish(int32_t /*evt*/, const client::EventArgs& args) {
    std::shared_ptr<const platform::Sprite> picture;
    if (!args.empty()) {
        // The pointer form of any_cast gives null for another type instead of throwing; the flight
        // then uses the sprite lastPic already has.
        if (auto* sent = std::any_cast<std::shared_ptr<const platform::Sprite>>(&args[0])) {
            picture = *sent;
        }
    }
    if (autoRing) autoRing->Close();
    if (autoAlpha) autoAlpha->SetAlpha(0);
    if (thistog) thistog->SetIsOn(true);
    // Offsets only move while a day is selected, so each step brings them nearer to 0.
    for (int guard = 0; offset > 0 && guard <= 2 * kMaxOffset; ++guard) LastMonth();
    for (int guard = 0; offset < 0 && guard <= 2 * kMaxOffset; ++guard) NextMonth();
    // Stepping back to offset 0 has redrawn the month and selected the old cell again, so tapDay
    // is set here if a day was selected before.
    if (tapDay) {
        platform::Toggle* on = nullptr;
        for (auto& toggle : toggles) {
            if (toggle && toggle->IsOn()) {
                on = toggle.Get();
                break;
            }
        }
        // Redraws for the new count and trophy. The cell to fly to was noted first, because Flush
        // turns all toggles off on its way.
        Flush(dateinCalender, false);
        if (on != nullptr) {
            widgets::AudioManager::PlaySfx(kFlySound);
            PicAnim(picture, on);
        }
    } else {
        const records::DateTime now = records::DateTime::Now();
        const std::string today = DayName(now.Year(), now.Month(), now.Day());
        platform::Toggle* cell = nullptr;
        for (auto& toggle : toggles) {
            // Matches by node name, so the cell stays null when the shown month does not contain
            // today, and no picture flies then.
            if (toggle && toggle->GetNode()->Name() == today) cell = toggle.Get();
        }
        // Turned on before the redraw, so that TogglesEvent records the cell and Flush can select
        // it again.
        if (cell != nullptr) cell->SetIsOn(true);
        Flush(dateinCalender, false);
        if (cell != nullptr) PicAnim(picture, cell);
    }
    StartRoutine(PayLater());
}

platform::Routine Calender::PayLater() {
    co_await platform::Wait(kCoinDelay);
    SendCoin();
}

void Calender::SendCoin() {
    records::DataController& controller = *records::DataController::Ins();
    if (!controller.isFirstWin) return;
    // Paid once: a second return without a new win must not pay again.
    controller.isFirstWin = false;
    if (economy::CommonMod* items = economy::CommonMod::Ins()) {
        items->GetCoin(kFirstWinCoins, target.Get(), kCoinPictures);
    }
}

void Calender::PicAnim(std::shared_ptr<const platform::Sprite> picture, platform::Toggle* toggle) {
    if (toggle == nullptr || !lastPic) return;
    // Passes a Ref and not the bare pointer, since the cell may be gone by the time the delay in
    // FlyPicture has passed.
    StartRoutine(FlyPicture(std::move(picture), platform::Ref<platform::Toggle>(toggle)));
}

platform::Routine Calender::FlyPicture(std::shared_ptr<const platform::Sprite> picture,
                                       platform::Ref<platform::Toggle> toggle) {
    flying_ = true;
    co_await platform::Wait(kFlyDelay);
    // Both are tested again after the wait; leaving early also has to lower flying_, as the
    // completion step will never run.
    if (!toggle || !lastPic) {
        flying_ = false;
        co_return;
    }
    platform::Node* flyer = lastPic->GetNode();
    if (picture) lastPic->SetSprite(picture);
    // Position and scale are put back before the node is shown, so it never appears where an
    // earlier flight left it.
    flyer->SetAnchoredPosition(lastPicRest_);
    flyer->SetLocalScale({1, 1});
    flyer->SetActive(true);
    platform::Ref<platform::Node> cellPicture(
        toggle->GetNode()->Children().empty() ? nullptr : toggle->GetNode()->Children()[0].get());
    // The cell's own picture, its first child, is hidden during the flight and shown on landing,
    // so the picture is not seen twice.
    if (cellPicture) cellPicture->SetActive(false);
    if (autoRing) autoRing->Play();
    platform::DOMove(flyer, toggle->GetNode()->Position(), kFlySeconds)->SetEase(picMove);
    platform::Ref<platform::Component> self(this);
    // The move and the scaling last equally long, so the end of this one stands for the end of
    // both.
    platform::DOScale(flyer, kFlyEndScale, kFlySeconds)
        ->SetEase(picScale)
        ->OnComplete([self, cellPicture] {
            // The page may be destroyed in mid-flight; `self` is then null and none of its fields
            // may be touched.
            auto* calendar = static_cast<Calender*>(self.Get());
            if (calendar == nullptr) return;
            if (calendar->lastPic) {
                platform::Node* flyer = calendar->lastPic->GetNode();
                flyer->SetActive(false);
                flyer->SetAnchoredPosition(calendar->lastPicRest_);
                flyer->SetLocalScale({1, 1});
            }
            if (cellPicture) cellPicture->SetActive(true);
            if (calendar->autoAlpha) calendar->autoAlpha->SetAlpha(1);
            calendar->flying_ = false;
        });
}

}  // namespace daily

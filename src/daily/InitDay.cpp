/*
 * Paints one calendar cell, either as a real day through Init or as a blank through InitNo. Both
 * set the alpha, picture, coin badge and interactability again, so a cell can go from one case to
 * the other. Awake creates the badge once, and the two then only show or hide it. A won day's
 * picture is found by building that day's puzzle from the catalogue.
 */
#include "daily/InitDay.h"

#include "daily/CalendarMonth.h"
#include "foundation/core/Log.h"
#include "levels/ModData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "records/DataController.h"

namespace daily {

void InitDay::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("backGround", backGround);
    f.ComponentField("choose", choose);
    f.ComponentField("tDay", tDay);
    f.ComponentField("pro1", pro1);
    f.ComponentField("pro2", pro2);
    f.ComponentField("toggle", toggle);
    f.Field("circle", circle);
    f.Field("frame", frame);
    f.Field("localPos", localPos);
}

// Without a picture node or a badge instance, coinObj stays null, which is why later uses test it.
void InitDay::Awake() {
    if (!backGround) return;
    coinObj = GetEngine().Templates().Instantiate(kCoinTemplate, backGround->GetNode());
    if (!coinObj) return;
    // localPos counts y upwards and the anchored position downwards, so {35, 25} is placed at {35,
    // -25}.
    coinObj->SetAnchoredPosition({localPos.x, -localPos.y});
    coinObj->SetActive(false);
}

// Changes alpha alone and leaves active states and input as they are, so InitNo has to switch off
// the toggle itself.
void InitDay::ShouldShow(bool flag) {
    const float alpha = flag ? 1.0f : 0.0f;
    // The cell's own plate goes with its content, so a blank cell leaves a gap in the grid.
    if (auto* plate = GetNode()->GetComponent<platform::Graphic>()) plate->SetAlpha(alpha);
    if (backGround) backGround->SetAlpha(alpha);
    if (choose) choose->SetAlpha(alpha);
    if (tDay) tDay->SetAlpha(alpha);
    if (pro1) pro1->SetAlpha(alpha);
    if (pro2) pro2->SetAlpha(alpha);
}

void InitDay::Init(int year, int month, int day, bool isValid, bool ShouldChoose) {
    ShouldShow(true);
    const records::dayData& rec =
        records::DataController::Ins()->DailyChallengeData().GetDayData(year, month, day);
    if (tDay) {
        // Undoes the hiding done for a won day, in case this cell showed one before.
        tDay->GetNode()->SetActive(true);
        tDay->SetText(std::to_string(day));
    }
    if (toggle) toggle->GetNode()->SetName(DayName(year, month, day));
    // Drops any earlier picture first; ShowPicture enables the image again only after it has found
    // a sprite.
    if (backGround) backGround->SetEnabled(false);
    // A disc behind a number is soft so the number stays readable; a frame round a picture
    // is strong so it shows against any picture.
    if (choose) {
        choose->SetSprite(circle);
        choose->SetColor(platform::palette::kAccentSoft);
    }
    if (rec.isComplated) {
        if (choose) {
            choose->SetSprite(frame);
            choose->SetColor(platform::palette::kAccent);
        }
        if (tDay) tDay->GetNode()->SetActive(false);
        ShowPicture(year, month, day);
        if (pro1) pro1->GetNode()->SetActive(false);
        if (pro2) pro2->GetNode()->SetActive(false);
    } else {
        // One value decides both visibility and fill: 0 hides the ring, 0.4 shows it with a fill
        // of 0.4.
        const bool started = rec.pro > 0;
        if (pro1) pro1->GetNode()->SetActive(started);
        if (pro2) {
            pro2->GetNode()->SetActive(started);
            pro2->SetFillAmount(rec.pro);
        }
    }
    if (coinObj) coinObj->SetActive(isValid && !rec.isComplated);
    if (tDay) tDay->SetColor(isValid ? platform::palette::kInk : platform::palette::kInkMuted);
    if (toggle) {
        toggle->SetInteractable(isValid);
        // Only ever switches the toggle on; with ShouldChoose false, an earlier selection stays
        // until the caller clears it. The node already carries its day name here, so a listener
        // can read it.
        if (ShouldChoose) toggle->SetIsOn(true);
    }
}

void InitDay::ShowPicture(int year, int month, int day) {
    if (!backGround) return;
    levels::ModData* catalogue = levels::ModData::Ins();
    std::optional<model::GameData> game =
        catalogue != nullptr ? catalogue->BuildDailyGame({year, month, day}) : std::nullopt;
    // A game exists only if the catalogue did, so testing game also guards the catalogue pointer.
    auto atlas = game ? catalogue->GetLevelAtlas(game->_gameType) : nullptr;
    auto picture = atlas ? atlas->GetSprite(std::to_string(game->textureId)) : nullptr;
    if (!picture) {
        // A won day keeps its frame; only the picture is missing.
        foundation::Log("no picture for the won day " + DayName(year, month, day));
        return;
    }
    backGround->SetSprite(picture);
    backGround->SetEnabled(true);
}

void InitDay::InitNo() {
    ShouldShow(false);
    if (coinObj) coinObj->SetActive(false);
    if (backGround) backGround->SetEnabled(false);
    if (toggle) {
        // Clears the mark without notifying, so blanking a selected cell is not taken for a
        // player's choice.
        toggle->SetIsOnWithoutNotify(false);
        toggle->SetInteractable(false);
        toggle->GetNode()->SetName("blank");
    }
}

}  // namespace daily

/*
 * Runs the screen after a won game: the picture starts at board size, zooms into a card, and then
 * the win is recorded and the next step offered. Show passes two arguments that OnUIShow reads
 * back by position. DoMoveAndZoomIn starts the zoom, whose end leads through ZoomEnded to
 * ShowOtherInfo, where _gameType2 decides the texts and the record. The flags zooming_ and
 * recorded_ hold that path to one pass a showing, and OnUIShow resets both. The button handlers
 * leave the screen stack first and then start a game or announce the menu.
 */
#include "board/dialogs/FinishDialog.h"

#include <string>

#include "board/dialogs/DialogScreens.h"
#include "board/dialogs/GameEndAnalytics.h"
#include "board/dialogs/PlayScreenLink.h"
#include "board/dialogs/WinRecording.h"
#include "board/play/GamePicture.h"
#include "client/Client.h"
#include "client/EventManager.h"
#include "client/services/StatEvent.h"
#include "economy/CommonMod.h"
#include "economy/ModAd.h"
#include "foundation/core/Log.h"
#include "foundation/ui/UIMod.h"
#include "foundation/util/TimeUtil.h"
#include "levels/ModData.h"
#include "model/StaticData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEmitter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"
#include "widgets/audio/AudioManager.h"

namespace board {

namespace {

using text::LocalizedUtil;
using text::LString;

// An unlisted tier gives an empty name instead of failing. OnUIShow appends the picture's number
// to it to form a text key, so a tier named "X" with picture 12 looks up "X12".
std::string TierName(const model::GameData& data) {
    const auto& names = model::StaticData::gameMode();
    auto name = names.find(data._gameType);
    return name != names.end() ? name->second : std::string();
}

// A label absent from the layout is skipped, so callers need no check of their own.
void SetText(const platform::Ref<platform::Text>& label, const std::string& value) {
    if (label) label->SetText(value);
}

}  // namespace

void FinishDialog::Show(const model::GameData& data, bool isTutorial, const std::string& time) {
    foundation::ModMenu* screens = foundation::ModMenu::Ins();
    if (screens == nullptr) {
        foundation::Log("FinishDialog: there is no screen module in the scene");
        return;
    }
    // The order and exact types matter: OnUIShow asks for the game at index 0 and a bool at index
    // 1, and ShowArg throws on anything else.
    screens->Overlay({kScreen}, {data, isTutorial});
    // The time text goes only into the report; the dialog formats its own from the game's
    // gameTime.
    SetCheckPoint(data, time);
}

void FinishDialog::SetCheckPoint(const model::GameData& data, const std::string& time) {
    ReportGameEnd(data, time, GameEnd::Won);
}

// Looked up on first need, so it also works before OnUIShow has set it. A data controller must
// exist by then, as the result is dereferenced.
records::DataController& FinishDialog::Controller() {
    if (!datacontroller) datacontroller = records::DataController::Ins();
    return *datacontroller;
}

// The strings are separate from the member names: "continueBtn" fills continueBtn_, for example. A
// member can be renamed freely as long as its string stays.
void FinishDialog::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("bg_img", bg_img);
    f.ComponentField("finish_img", finish_img);
    f.ComponentField("time", time);
    f.ComponentField("picName", picName);
    f.ComponentField("title", title);
    f.ComponentField("date", date);
    f.ComponentField("difficulty", difficulty);
    f.ComponentField("level", level);
    f.ComponentField("button", button);
    f.ComponentField("_new_game_btn", _new_game_btn);
    f.ComponentField("finishFx", finishFx);
    f.NodeListField("otherItem", otherItem);
    f.ComponentField("continueBtn", continueBtn_);
    f.ComponentField("homeBtn", homeBtn_);
}

void FinishDialog::Awake() {
    // Taken before any zoom has moved the picture, so OnUIShow can put it back here for each
    // showing.
    if (finish_img) pictureStart_ = finish_img->GetNode()->AnchoredPosition();
    if (continueBtn_) continueBtn_->onClick.AddListener(this, &FinishDialog::BtnClick);
    if (homeBtn_) homeBtn_->onClick.AddListener(this, &FinishDialog::MainPage);
    if (_new_game_btn) _new_game_btn->onClick.AddListener(this, &FinishDialog::NewGameClick);
}

void FinishDialog::OnDestroy() {
    if (continueBtn_) continueBtn_->onClick.RemoveListener(this, &FinishDialog::BtnClick);
    if (homeBtn_) homeBtn_->onClick.RemoveListener(this, &FinishDialog::MainPage);
    if (_new_game_btn) _new_game_btn->onClick.RemoveListener(this, &FinishDialog::NewGameClick);
    // Covers a dialog destroyed without being closed; after a normal close it does nothing.
    HideBanner();
}

// Hidden as the dialog is closed, not only when it is destroyed at the end of the frame: by
// then continue may have shown the next game, whose banner must stay.
void FinishDialog::HideBanner() {
    if (!bannerShown_) return;
    // Cleared first, so the later call from OnDestroy cannot hide a banner that the next game has
    // put up.
    bannerShown_ = false;
    if (economy::ModAd* ads = economy::ModAd::Ins()) ads->HideBanner();
}

void FinishDialog::OnUIShow(const foundation::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    widgets::AudioManager::PlaySfx(kWinSound);

    // Held as a member because the zoom's end and the button handlers need the game long after
    // this call.
    _data = ShowArg<model::GameData>(args, 0, kScreen);
    isTutorial = ShowArg<bool>(args, 1, kScreen);
    // A pooled dialog may still carry the flags of its last showing; a stale recorded_ would block
    // both the zoom and the record.
    zooming_ = false;
    recorded_ = false;
    RegisterFinishDialog(this);
    datacontroller = records::DataController::Ins();

    // Transparent until DoMoveAndZoomIn fades it in.
    if (bg_img) bg_img->SetAlpha(0);
    SetText(time, foundation::PimUtil::TimeUtil::FormatTime(_data.gameTime, "mm:ss"));
    const std::string textureId = std::to_string(_data.textureId);
    // A puzzle file is the player's own: its name, not a catalogue picture's.
    SetText(picName, _data.fileName.empty() ? LocalizedUtil::T(TierName(_data) + textureId)
                                            : _data.fileName);

    // Kept after display, since BtnClick hands the same picture to the calendar for a daily game.
    picture_ = GamePicture(_data, GetEngine().GetRenderer());
    if (!picture_) {
        foundation::Log("FinishDialog: tier " + TierName(_data) + " has no picture " + textureId);
    }
    if (finish_img) {
        if (picture_) {
            finish_img->SetSprite(picture_);
        } else {
            // Without this a reused dialog would show the previous game's picture.
            finish_img->ClearSprite();
        }
    }

    ShowFinishAdvert();

    if (finish_img) {
        finish_img->GetNode()->SetActive(false);
        finish_img->GetNode()->SetSizeDelta({kBoardPictureSize, kBoardPictureSize});
        // Over the board's own picture again, should a pooled dialog be shown a second time.
        finish_img->GetNode()->SetAnchoredPosition(pictureStart_);
    }
    // Hidden until ZoomEnded turns them on.
    for (const auto& item : otherItem) {
        if (item) item->SetActive(false);
    }

    // Sent on showing, before ShowOtherInfo records the win, so curLevel is still the value the
    // game was played under.
    if (_data._gameType2 == model::GameType::Level) ReportLevelWin();
    if (economy::ModAd* ads = economy::ModAd::Ins()) {
        ads->ShowBanner();
        // Set only when an advert module was there to be asked, so HideBanner undoes no more than
        // this dialog did.
        bannerShown_ = true;
    }
}

void FinishDialog::ShowFinishAdvert() {
    // Stands in when there is no client. It is declared outside the expression because config
    // refers to it for the rest of the method.
    const client::ClientConfig defaults;
    const client::ClientConfig& config =
        client::Client::Ins() != nullptr ? client::Client::Ins()->Config : defaults;
    records::DataController& controller = Controller();
    records::SetData& set = controller.SetData();
    if (!TakeFinishAdvertTurn(controller.finTime, set.lastADfin, config.finADInterval,
                              config.cd_Time2, records::DateTime::Now())) {
        return;
    }
    if (economy::ModAd* ads = economy::ModAd::Ins()) ads->ShowInter(kAdvertPlacement);
    client::StatEvent::Ad_Is_Play.Trigger(client::EventParameters{{"LevelEnd", json::JToken(1)}});
    client::StatEvent::Ad_Is_LevelEnd_Play.Trigger(
        client::EventParameters{{"Ad_Is_LevelEnd_Play", json::JToken(1)}});
}

void FinishDialog::ReportLevelWin() {
    const std::string win = LocalizedUtil::T(LString::FINISHDIALOG_ONUISHOW);
    client::StatEvent::Win.Trigger(client::EventParameters{
        {model::GameTypeName(_data._gameType), json::JToken(win)},
        {LocalizedUtil::T(LString::FINISHDIALOG_ONUISHOW_1), json::JToken(win)}});
    client::StatEvent::LevelPass.Trigger(
        client::EventParameters{{std::to_string(Controller().SetData().curLevel),
                                 json::JToken(LocalizedUtil::T(LString::CALENDER_STARTGAME))}});
}

void FinishDialog::OnUIClose() {
    // Left before the zoom ended: the win stays unrecorded.
    if (bg_img) platform::TweenManagerOf(bg_img.Get()).Kill(bg_img.Get());
    // The fade belongs to the image component, while the move and resize belong to its node, so
    // both targets must be stopped.
    if (finish_img) platform::TweenManagerOf(finish_img->GetNode()).Kill(finish_img->GetNode());
    // Also disarms the delayed call used when there is no background: it is not stopped here, but
    // ZoomEnded returns once this is false.
    zooming_ = false;
    HideBanner();
    UIBehaviour::OnUIClose();
}

// Safe to request twice: a second call during the zoom, or after the win is recorded, changes
// nothing.
void FinishDialog::DoMoveAndZoomIn() {
    if (zooming_ || recorded_) return;
    zooming_ = true;
    if (finish_img) {
        platform::Node* picture = finish_img->GetNode();
        // Anchored at the slot's centre: (0, 0) is the middle of the card.
        platform::DOAnchorPos(picture, {0, 0}, kZoomSeconds);
        platform::DOSizeDelta(picture, {kCardPictureSize, kCardPictureSize}, kZoomSeconds);
    }
    // The callback holds a reference it can test, so an end that arrives after the dialog is gone
    // does nothing.
    platform::Ref<FinishDialog> self = this;
    auto ended = [self] {
        if (self) self->ZoomEnded();
    };
    // The fade carries the completion for all three tweens, as they last equally long. Without a
    // background a delayed call of the same length takes its place, so the win is still recorded.
    if (bg_img) {
        platform::DOFade(bg_img.Get(), 1, kZoomSeconds)->OnComplete(ended);
    } else {
        platform::TweenManagerOf(this).DelayedCall(kZoomSeconds, ended);
    }
}

void FinishDialog::ZoomEnded() {
    if (!zooming_) return;
    zooming_ = false;
    // Turned on before ShowOtherInfo, which then hides the rows and the button that do not apply.
    // In the other order this loop could bring them back.
    for (const auto& item : otherItem) {
        if (item) item->SetActive(true);
    }
    ShowOtherInfo();
    if (finishFx) finishFx->Play();
}

// Shows the parent row of one of the three labels and hides the other two. The comparison is by
// address, so the argument must be the member itself; a copy would hide all three rows.
void FinishDialog::ShowRowOf(const platform::Ref<platform::Text>& value) {
    for (const auto* row : {&date, &difficulty, &level}) {
        if (*row && (*row)->GetNode()->Parent() != nullptr) {
            (*row)->GetNode()->Parent()->SetActive(row == &value);
        }
    }
}

void FinishDialog::ShowOtherInfo() {
    if (recorded_) return;
    // Set before any recording, so a repeated call cannot count the same win twice.
    recorded_ = true;
    records::DataController& controller = Controller();
    // Read before RecordLevelWin touches the same data, so the label names the level just played.
    const int shown = controller.SetData().curLevel;
    if (_new_game_btn) _new_game_btn->GetNode()->SetActive(false);

    if (_data._gameType2 == model::GameType::Daily) {
        SetText(title, LocalizedUtil::T(LString::FINISHDIALOG_SHOWOTHERINFO_2));
        ShowRowOf(date);
        SetText(date, LocalizedUtil::T(
                          LString::FINISHDIALOG_SHOWOTHERINFO_3,
                          {std::to_string(controller.month), std::to_string(controller.day)}));
        SetText(button, LocalizedUtil::T(LString::FINISHDIALOG_SHOWOTHERINFO_1));
        // The result stays on the controller until CheckDailyChallenge reads it when the home
        // button is pressed.
        controller.isFirstWin = RecordDailyWin(controller.DailyChallengeData(), controller.year,
                                               controller.month, controller.day);
    } else if (_data._gameType2 == model::GameType::Level) {
        SetText(title, LocalizedUtil::T(LString::FINISHDIALOG_SHOWOTHERINFO));
        ShowRowOf(level);
        SetText(level, std::to_string(shown));
        SetText(button, LocalizedUtil::T(LString::FINISHDIALOG_SHOWOTHERINFO_1));
        RecordLevelWin(controller.SetData(), controller.LevelInfomation());
    } else {
        SetText(title, LocalizedUtil::T(isTutorial ? LString::FINISHDIALOG_SHOWOTHERINFO_4
                                                   : LString::FINISHDIALOG_SHOWOTHERINFO_5));
        ShowRowOf(difficulty);
        SetText(difficulty, TierName(_data));
        SetText(button, LocalizedUtil::T(LString::FINISHDIALOG_SHOWOTHERINFO_6));
        // Hidden above for the other kinds of game; only a practice game outside the tutorial
        // offers another round.
        if (_new_game_btn) _new_game_btn->GetNode()->SetActive(!isTutorial);
        // The tutorial's game is a Begin game, which the statistics never count.
        if (!isTutorial) CountPracticeWin(controller.StatisticsData(), _data);
    }
}

void FinishDialog::BtnClick() {
    foundation::ModMenu* screens = foundation::ModMenu::Ins();
    if (screens == nullptr) return;
    // Both screens go; this component lives on until the end of the frame.
    screens->Back(true);
    screens->Back(true);
    if (_data._gameType2 == model::GameType::Daily) {
        // The calendar flies the picture into its day and pays; the menu the daily game was
        // started from is what the player sees until it does.
        client::EventManager::DailyFnish().Trigger({picture_});
        return;
    }
    levels::ModData* catalogue = levels::ModData::Ins();
    if (catalogue == nullptr) {
        foundation::Log("FinishDialog: there is no level-data module in the scene");
        return;
    }
    if (_data._gameType2 == model::GameType::Level) {
        // Read afresh rather than taken from _data, so it follows whatever recording the win left
        // there.
        const int next = Controller().SetData().curLevel;
        std::optional<model::LevelInfo> info = catalogue->GetLevelInfo(next);
        std::optional<model::GameData> game =
            info ? catalogue->BuildSequenceGame(*info) : std::nullopt;
        // Missing level information and a failed build both end up here. The two screens are
        // already closed, so the player stays on the one below.
        if (!game) {
            foundation::Log("FinishDialog: level " + std::to_string(next) + " cannot be built");
            return;
        }
        // The mark makes a win in the next game take the Level branch again.
        game->_gameType2 = model::GameType::Level;
        OpenPlayScreen(*game);
    } else if (_data._gameType2 == model::GameType::Easy &&
               _data._gameType == model::GameType::Begin) {
        if (auto game = catalogue->BuildSequenceGame(model::GameType::Begin)) OpenPlayScreen(*game);
    }
}

void FinishDialog::NewGameClick() {
    foundation::ModMenu* screens = foundation::ModMenu::Ins();
    levels::ModData* catalogue = levels::ModData::Ins();
    // Both modules are checked before anything closes, so a missing one leaves the dialog as it
    // is.
    if (screens == nullptr || catalogue == nullptr) return;
    screens->Back(true);
    screens->Back(true);
    // Stays in the same tier: after an Expert game it asks for another Expert game.
    if (auto game = catalogue->BuildSequenceGame(_data._gameType)) OpenPlayScreen(*game);
}

void FinishDialog::MainPage() {
    foundation::ModMenu* screens = foundation::ModMenu::Ins();
    if (screens == nullptr) return;
    // If the menu is not on the stack, the default of two steps still closes this dialog and the
    // play screen.
    BackToScreen(*screens, kMenuScreen);
    client::EventManager::HomePage().Trigger();
    CheckDailyChallenge();
}

// Pays the first daily win when the player leaves by the home button; BtnClick leaves that to the
// calendar. The game's kind is tested as well because isFirstWin lives on the shared controller
// and may date from an earlier daily game.
void FinishDialog::CheckDailyChallenge() {
    if (_data._gameType2 != model::GameType::Daily || !Controller().isFirstWin) {
        return;
    }
    if (economy::CommonMod* items = economy::CommonMod::Ins()) {
        items->GetCoin(kDailyFirstWinCoins, nullptr, kRewardFlyCount);
    }
}

}  // namespace board

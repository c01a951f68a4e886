/*
 * Runs the play screen from the moment a record is shown until the screen is destroyed.
 * OnUIShowArgs moves the record into session_, picks the tier's layout and fills its grid; from
 * then on session_.Record() is the copy being played. Control comes in from the frame callbacks,
 * which run the clock, the pending saves, the back key and the stroke, and from EventCenter, where
 * the cells report to their board. A press starts a stroke, Update follows it by polling the
 * pointer, and its release is where the win is judged. The grid pointer may be null when a layout
 * is missing, so the steps that use it test it first.
 */
#include "board/play/GameBoard.h"

#include <string>

#include "board/SettingsOpener.h"
#include "board/grid/BlockManager.h"
#include "board/play/ClueFontSize.h"
#include "board/play/GamePicture.h"
#include "board/play/HintShow.h"
#include "board/play/ModLogic.h"
#include "board/play/RestartBoard.h"
#include "board/play/input/LaunchStart.h"
#include "client/login/ScreenBackKey.h"
#include "client/services/StatEvent.h"
#include "economy/ModAd.h"
#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventCenter.h"
#include "foundation/ui/UIMod.h"
#include "levels/ModData.h"
#include "model/MarkRules.h"
#include "model/StaticData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"
#include "platform/store/PlayerDatabase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "records/DataController.h"

namespace board {

using foundation::EventCenter;
using foundation::EventDefine;

namespace {

// Without the play-state module a default camera is returned, so callers can convert positions
// without a test of their own.
WorldCamera Camera() {
    ModLogic* logic = ModLogic::Ins();
    return logic != nullptr ? logic->_main_camera : WorldCamera{};
}

// The information is in the key and the value is the constant 1: level 7 gives {"LV7": 1}.
client::EventParameters One(const std::string& name) {
    return {{name, json::JToken(1)}};
}

}  // namespace

// The start is reported only after the screen was asked to open; with no screen module the method
// leaves early and nothing is reported.
void GameBoard::Show(const model::GameData& data) {
    foundation::ModMenu* screens = foundation::ModMenu::Ins();
    if (screens == nullptr) {
        foundation::Log("GameBoard: there is no screen module in the scene");
        return;
    }
    screens->Cover({kScreen}, false, {data});
    SetCheckPoint(data);
}

// The record only decides which kind of start is reported. The level number and the daily date
// come from DataController, so they must already be those of this game when this runs.
void GameBoard::SetCheckPoint(const model::GameData& data) {
    records::DataController* records = records::DataController::Ins();
    if (data._gameType2 == model::GameType::Daily) {
        client::StatEvent::DailyChallenge_Start.Trigger(One(records->GetDailyModeDate()));
    } else if (data._gameType2 == model::GameType::Level) {
        const int level = records->SetData().curLevel;
        client::StatEvent::Level_Start.Trigger(One(foundation::Format("LV{0}", level)));
        // Levels with an event of their own. Level 30 sends "LV30" through Level_Start and then
        // "Level_Start_30" through its own event; level 25 matches no row and sends only the
        // first.
        static const std::pair<int, const client::StatEvent*> kMarked[] = {
            {1, &client::StatEvent::Level_Start_1},     {2, &client::StatEvent::Level_Start_2},
            {3, &client::StatEvent::Level_Start_3},     {4, &client::StatEvent::Level_Start_4},
            {5, &client::StatEvent::Level_Start_5},     {6, &client::StatEvent::Level_Start_6},
            {7, &client::StatEvent::Level_Start_7},     {8, &client::StatEvent::Level_Start_8},
            {9, &client::StatEvent::Level_Start_9},     {10, &client::StatEvent::Level_Start_10},
            {11, &client::StatEvent::Level_Start_11},   {12, &client::StatEvent::Level_Start_12},
            {13, &client::StatEvent::Level_Start_13},   {14, &client::StatEvent::Level_Start_14},
            {15, &client::StatEvent::Level_Start_15},   {16, &client::StatEvent::Level_Start_16},
            {17, &client::StatEvent::Level_Start_17},   {18, &client::StatEvent::Level_Start_18},
            {19, &client::StatEvent::Level_Start_19},   {20, &client::StatEvent::Level_Start_20},
            {30, &client::StatEvent::Level_Start_30},   {50, &client::StatEvent::Level_Start_50},
            {100, &client::StatEvent::Level_Start_100}, {200, &client::StatEvent::Level_Start_200},
            {300, &client::StatEvent::Level_Start_300},
        };
        for (const auto& [number, event] : kMarked) {
            if (number == level) event->Trigger(One("Level_Start_" + std::to_string(level)));
        }
    }
}

void GameBoard::DeclareFields(platform::FieldVisitor& f) {
    f.NodeListField("Boards", Boards);
    f.NodeListField("Hearts", Hearts);
    f.ComponentField("timeText", timeText);
    f.ComponentField("gameModeText", gameModeText);
    f.ComponentField("_Toggle", _Toggle);
    f.ComponentField("_Toggle_hint", _Toggle_hint);
    f.ComponentField("_HintShow", _HintShow);
    f.ComponentField("_ori_Img", _ori_Img);
    f.NodeField("_BG", _BG);
    f.NodeField("savingPotBtn", savingPotBtn);
    f.ComponentField("QuickButton", QuickButton);
    f.ComponentField("backBtn", backBtn);
    f.ComponentField("settingsBtn", settingsBtn);
    f.ComponentField("zoomInBtn", zoomInBtn);
    f.ComponentField("zoomOutBtn", zoomOutBtn);
    f.NodeField("numTip_obj", numTip_obj);
    f.ComponentField("numTip_text", numTip_text);
    f.NodeListField("ScrollBar", ScrollBar);
    f.ComponentField("_Scrollbar_H", _Scrollbar_H);
    f.ComponentField("_Scrollbar_V", _Scrollbar_V);
    f.NodeListField("Mask", Mask);
    f.NodeField("Signs", Signs);
    f.NodeField("Signs2", Signs2);
    f.NodeField("Signs3", Signs3);
}

// These listeners are added once and are not part of ListenToEvents. The zoom parts and hearts are
// also handed over once here, while the board that zoom_ works on changes with each game in
// PickLayout.
void GameBoard::Awake() {
    if (backBtn) backBtn->onClick.AddListener(this, &GameBoard::OnBackBtnClick);
    if (settingsBtn) settingsBtn->onClick.AddListener(this, &GameBoard::OnSettingsBtnClick);
    if (zoomInBtn) zoomInBtn->onClick.AddListener(this, &GameBoard::OnZoomInClick);
    if (zoomOutBtn) zoomOutBtn->onClick.AddListener(this, &GameBoard::OnZoomOutClick);
    if (QuickButton) QuickButton->onClick.AddListener(this, &GameBoard::QuickFinishGame);
    if (_Toggle_hint) _Toggle_hint->onValueChanged.AddListener(this, &GameBoard::OnHintToggleClick);
    zoom_.SetParts({ScrollBar, _Scrollbar_H, _Scrollbar_V, Mask, Signs, Signs2, Signs3});
    lives_.SetHearts(Hearts);
    if (numTip_obj) numTip_obj->SetActive(false);
}

// ---- showing a game, in the design's order ----

void GameBoard::OnUIShowArgs(model::GameData data) {
    // PickLayout only switches a layout on, so those of an earlier game have to be hidden first.
    BoardZoom::HideAllBlocks(Boards);
    // The record is moved away here, so the steps below must read game, the session's own copy,
    // and not data.
    session_ = PlaySession(std::move(data));
    hasGame_ = true;
    finished_ = false;
    // A fresh stroke keeps a press left from the previous game from being continued on the new
    // board.
    stroke_ = BoardStroke{};
    model::GameData& game = session_.Record();
    // This must come before SetUpBoard and the greying of the numbers below, which work on the
    // cut_blockManager it finds.
    PickLayout(game);
    SetUpBoard(game);
    lives_.SetLifeShow(game.life, true);
    ShowModeLabel(game);
    ListenToEvents(true);
    zoom_.HideAllScrollBar();
    if (_HintShow) _HintShow->SetPrice(std::to_string(kHintPrice));
    ShowStartAdvert(game);
    if (game._gameType2 == model::GameType::Level) {
        const std::string tier = TierName(game._gameType);
        // One event carries two entries, one under the tier's name and one under the total, so
        // starts can be counted both ways.
        client::StatEvent::Start.Trigger(
            client::EventParameters{{tier, json::JToken("开局")}, {"总数", json::JToken("开局")}});
    }
    ShowPicture(game);
    // Called by hand so the timer setting also decides whether the time is visible on the first
    // showing, not just on a return to the screen.
    OnUIResume(false);
    if (cut_blockManager != nullptr) cut_blockManager->SetSingleNumColorGrey();
    Flags()._isBlockMode = true;
    // OnToggleClick is already listening at this point. A notifying change would run it before
    // _is_hint_on is refreshed on the next line, and so with the previous game's hint state.
    if (_Toggle) _Toggle->SetIsOnWithoutNotify(true);
    Flags()._is_hint_on = _Toggle_hint && _Toggle_hint->IsOn();
    if (economy::ModAd* ads = economy::ModAd::Ins()) ads->ShowBanner();
}

// The tier's enum value is the index into Boards, so the order of that list has to follow the
// enum. All layout members are cleared first; a failed pick then leaves null parts instead of
// those of the previous game.
void GameBoard::PickLayout(const model::GameData& game) {
    layout_ = nullptr;
    cut_blockManager = nullptr;
    left = nullptr;
    top = nullptr;
    _board_index = static_cast<int>(game._gameType);
    if (_board_index < 0 || _board_index >= static_cast<int>(Boards.size()) ||
        !Boards[_board_index]) {
        foundation::Log(
            foundation::Format("GameBoard: no board layout for the tier {0}", _board_index));
        // The zoom must let go of the old board too, or its buttons would still act on a layout
        // that is no longer played.
        zoom_.SetBoard(nullptr, nullptr, nullptr);
        return;
    }
    platform::Node* layout = Boards[_board_index].Get();
    layout->SetActive(true);
    layout_ = layout;
    cut_blockManager = layout->GetComponent<BlockManager>();
    // A layout without a grid still gets shown; the methods that need the grid then return early.
    if (cut_blockManager == nullptr) {
        foundation::Log("GameBoard: the layout " + layout->Name() + " has no BlockManager");
    }
    // The clue panels are found by position: child 1 is the left one and child 2 the top one.
    // Reordering the layout's children would swap or lose them.
    left = layout->Child(1);
    top = layout->Child(2);
    zoom_.SetBoard(layout, left.Get(), top.Get());
}

// Fills the grid from the record. The callbacks given to it write back into the same record, so
// crosses and finished lines that the grid works out itself are kept with the game.
void GameBoard::SetUpBoard(model::GameData& game) {
    BlockManager* grid = cut_blockManager;
    if (grid == nullptr) return;
    grid->SetPlayFlags(&Flags());
    // One size serves both panels, taken from the longest line of either. If that line is
    // "3,1,2,10", it holds five digits and the size is 32.
    const int fontSize = CurFontSize(CalcMaxNum(game._v_num, game._h_num));
    auto recordX = [this](int row, int column) { OnShowPreX(row, column); };
    grid->SetBorderNum_H(game._h_num, fontSize);
    grid->SetBorderNum_V(game._v_num, fontSize);
    grid->SetBlocks(game._answer);
    grid->SetBlockShow(game._blockTypes);
    grid->SetEasyMode_X_Show(game._gameType, recordX, game._gameType2 == model::GameType::Level,
                             game);
    grid->Init_H_V_Images();
    // H goes with columns and V with rows here: _h_nums lists the indexes of finished columns,
    // _v_nums those of finished rows.
    grid->Init_SetGray_H(game._h_nums);
    grid->Init_SetGrey_V(game._v_nums);
    grid->Init_SetBlockState(game._blockTypes);
    // Lines with an empty clue are entered as finished through these callbacks. A resumed record
    // may list them already, which is why OnSet_H_Num and OnSet_V_Num look an index up before
    // adding it.
    grid->Set_Border_H_Empty(game._h_num, recordX, [this](int column) { OnSet_H_Num(column); });
    grid->Set_Border_V_Empty(game._v_num, recordX, [this](int row) { OnSet_V_Num(row); });
}

// Level number and date are read from DataController and not from the record; level 12 is shown as
// "LV.12". Practice games show the tier's name.
void GameBoard::ShowModeLabel(const model::GameData& game) {
    if (!gameModeText) return;
    records::DataController* records = records::DataController::Ins();
    std::string label;
    if (game._gameType2 == model::GameType::Level) {
        label = foundation::Format("LV.{0}", records->SetData().curLevel);
    } else if (game._gameType2 == model::GameType::Daily) {
        label = foundation::Format("{0}-{1}-{2}", records->year, records->month, records->day);
    } else {
        label = TierName(game._gameType);
    }
    gameModeText->SetText(label);
}

void GameBoard::ShowStartAdvert(const model::GameData& /*game*/) {
    economy::ModAd* ads = economy::ModAd::Ins();
    // TakeStartAdvertSkip stands first, so it is called at every start, even without an advert
    // module; behind the other tests it would sometimes not run. The reports follow only when
    // ShowStartInter answers true.
    if (TakeStartAdvertSkip() || ads == nullptr || !ads->ShowStartInter()) return;
    client::StatEvent::Ad_Is_Play.Trigger(One("LevelStart"));
    client::StatEvent::Ad_Is_LevelStart_Play.Trigger(One("Ad_Is_LevelStart_Play"));
}

// The picture is loaded at the start but stays hidden until ShowFinshBoard switches its node on.
void GameBoard::ShowPicture(const model::GameData& game) {
    if (!_ori_Img) return;
    auto picture = GamePicture(game, GetEngine().GetRenderer());
    if (picture != nullptr) {
        _ori_Img->SetSprite(picture);
    } else {
        foundation::Log(foundation::Format("GameBoard: no picture {0} for the tier {1}",
                                           game.textureId, static_cast<int>(game._gameType)));
        // Clearing keeps the previous game's picture from turning up at the end of this one.
        _ori_Img->ClearSprite();
    }
    _ori_Img->GetNode()->SetActive(false);
}

// Adds or removes the listeners that belong to a running game. The listening_ flag makes repeated
// calls harmless: showing a second game on the same screen does not register the handlers twice,
// which could handle one mark two times.
void GameBoard::ListenToEvents(bool listen) {
    if (listen == listening_) return;
    listening_ = listen;
    using PointerHandler = void (GameBoard::*)(BlockManager*, platform::Vec3, model::Coords);
    // OnPointerDown is overloaded, so the typed member pointer is needed to select the version
    // with the board. The same pointer serves for adding and removing.
    const PointerHandler pointer = &GameBoard::OnPointerDown;
    if (listen) {
        if (_Toggle) _Toggle->onValueChanged.AddListener(this, &GameBoard::OnToggleClick);
        if (_Scrollbar_H)
            _Scrollbar_H->onValueChanged.AddListener(this, &GameBoard::OnScrollChange_H);
        if (_Scrollbar_V)
            _Scrollbar_V->onValueChanged.AddListener(this, &GameBoard::OnScrollChange_V);
        EventCenter::AddListener(EventDefine::HintOn, this, &GameBoard::OnHandleHintEvent);
        EventCenter::AddListener(EventDefine::TouchWrong, this, &GameBoard::OnGameDataChange);
        EventCenter::AddListener(EventDefine::BlockState, this, &GameBoard::OnBlockStateChage);
        EventCenter::AddListener(EventDefine::BlockPos_v3, this, pointer);
        return;
    }
    // These listeners sit on the widgets and not in the event table, so they come off before the
    // engine is tested.
    if (_Toggle) _Toggle->onValueChanged.RemoveListener(this, &GameBoard::OnToggleClick);
    if (_Scrollbar_H)
        _Scrollbar_H->onValueChanged.RemoveListener(this, &GameBoard::OnScrollChange_H);
    if (_Scrollbar_V)
        _Scrollbar_V->onValueChanged.RemoveListener(this, &GameBoard::OnScrollChange_V);
    // The engine's event table may be gone already when the screen dies with the engine.
    if (platform::Engine::Current() == nullptr) return;
    auto remove = [](EventDefine event, auto callback) {
        if (EventCenter::HasListeners(event)) EventCenter::RemoveListener(event, callback);
    };
    remove(EventDefine::HintOn,
           foundation::CallBack<BlockManager*>(this, &GameBoard::OnHandleHintEvent));
    remove(EventDefine::TouchWrong,
           foundation::CallBack<BlockManager*, int>(this, &GameBoard::OnGameDataChange));
    remove(EventDefine::BlockState,
           foundation::CallBack<BlockManager*, int, int, int>(this, &GameBoard::OnBlockStateChage));
    remove(EventDefine::BlockPos_v3,
           foundation::CallBack<BlockManager*, platform::Vec3, model::Coords>(this, pointer));
}

// Reads the timer setting again at each return, since it may have been changed while another
// screen covered this one. Only the text is hidden; the time keeps being counted.
void GameBoard::OnUIResume(bool /*fromCover*/) {
    if (!timeText) return;
    timeText->GetNode()->SetActive(records::DataController::Ins()->SetData().timer);
}

void GameBoard::OnUIClose() {
    if (economy::ModAd* ads = economy::ModAd::Ins()) ads->HideBanner();
    SingleUiBehaviour<GameBoard>::OnUIClose();
}

// Listeners go first, so no cell event reaches the screen while it is being taken down, and then
// the game is saved.
void GameBoard::OnDestroy() {
    ListenToEvents(false);
    SaveGame();
}

// This and OnApplicationFocus write the same flag, so the later call decides whether the clock
// runs. Only a pause saves the game; losing the focus just holds the clock.
void GameBoard::OnApplicationPause(bool paused) {
    clockHeld_ = paused;
    if (paused) SaveGame();
}

void GameBoard::OnApplicationFocus(bool focused) {
    clockHeld_ = !focused;
}

void GameBoard::OnApplicationQuit() {
    SaveGame();
}

void GameBoard::SaveGame() {
    // The node is tested before GetEngine is used, because this is also called while the screen is
    // being destroyed.
    if (!hasGame_ || GetNode() == nullptr) return;
    session_.SaveGame(GetEngine().Database(), GetEngine().GetTime().unscaledTime);
}

// Asked every frame, while SaveIfDue decides from the frame count and the time whether to write. A
// finished game is left out because its saved entry was deleted at the win and a late write could
// bring it back.
void GameBoard::KeepChangedMarks() {
    if (!hasGame_ || finished_ || GetNode() == nullptr) return;
    const platform::Time& time = GetEngine().GetTime();
    session_.SaveIfDue(time.frameCount, time.unscaledTime, GetEngine().Database());
}

void GameBoard::OnBackBtnClick() {
    SaveGame();
    RestartBoard::Show(session_.Record());
}

void GameBoard::OnSettingsBtnClick() {
    SettingsOpener::Open();
}

// A tier missing from the table gives an empty name, and so an empty label, instead of a failure.
std::string GameBoard::TierName(model::GameType type) {
    const auto& names = model::StaticData::gameMode();
    auto found = names.find(type);
    return found != names.end() ? found->second : std::string();
}

PlayFlags& GameBoard::Flags() {
    ModLogic* logic = ModLogic::Ins();
    return logic != nullptr ? logic->flags : fallbackFlags_;
}

// ---- time ----

void GameBoard::FixedUpdate() {
    // Time is added in fixed steps, and only while a game is running and the window is in front,
    // so a pause in the background does not count.
    if (!hasGame_ || finished_ || clockHeld_) return;
    session_.AdvanceTime(GetEngine().GetTime().fixedDeltaTime);
    ShowTime();
}

// Sets the text only when it differs from what is shown, as the time advances far more often than
// its text changes. While the text is hidden shownTime_ is left alone, so the comparison still
// holds when it reappears.
void GameBoard::ShowTime() {
    if (!timeText || !timeText->GetNode()->ActiveSelf()) return;
    std::string shown = session_.TimeText();
    if (shown == shownTime_) return;
    shownTime_ = shown;
    timeText->SetText(std::move(shown));
}

// ---- strokes ----

void GameBoard::Update() {
    // Stands before the back key, whose branch returns early and would otherwise skip a due save.
    KeepChangedMarks();
    // The device's back key (Escape on the desktop) is the back button, while no dialog covers.
    if (client::TakeBackKey(*this)) {
        OnBackBtnClick();
        return;
    }
    CalcCurMainDir();
}

// Only the press arrives as an event. Movement and release are polled here, so a stroke goes on
// even when the pointer is no longer over a cell.
void GameBoard::CalcCurMainDir() {
    if (!stroke_.Active()) return;
    const platform::Input& input = GetEngine().GetInput();
    if (input.PointerHeld()) {
        StrokeTo(Camera().ScreenToWorldPoint(input.PointerCanvasPosition()));
    } else if (input.PointerReleasedThisFrame()) {
        StrokeRelease();
    }
}

void GameBoard::OnPointerDown(BlockManager* board, platform::Vec3 _down_pos,
                              model::Coords _down_coords) {
    // The null test is needed besides the comparison: with no layout cut_blockManager is null as
    // well, and a null board would match it.
    if (board == nullptr || board != cut_blockManager || finished_) return;
    stroke_.Press(*board, _down_pos, _down_coords);
}

void GameBoard::StrokeTo(platform::Vec3 worldPointer) {
    if (!stroke_.Active() || cut_blockManager == nullptr) return;
    // Strokes are measured in the board's plane, so the depth from the camera conversion is
    // dropped.
    worldPointer.z = 0;
    // The bubble is updated before Follow takes this frame's point, so its number is the selection
    // as it stood before this movement.
    if (stroke_.BubbleDue(worldPointer)) ShowBlockTip(worldPointer);
    stroke_.Follow(*cut_blockManager, worldPointer);
}

// Shows the number of selected cells beside the pointer. With the offset of -10 and 10, a pointer
// at 100,40 puts the bubble at 90,50 in world units, which is then converted to the canvas.
void GameBoard::ShowBlockTip(platform::Vec3 block_pos) {
    if (!numTip_obj || cut_blockManager == nullptr) return;
    if (numTip_text) {
        numTip_text->SetText(std::to_string(cut_blockManager->Cur_Sele_Block().size()));
    }
    const platform::Vec3 at{block_pos.x + numTip_offset.x, block_pos.y + numTip_offset.y, 0};
    const bool appearing = !numTip_obj->ActiveSelf();
    numTip_obj->SetActive(true);
    // On its first appearance the bubble is placed directly; otherwise it would slide in from
    // where the last stroke left it.
    if (appearing) numTip_obj->SetPosition(Camera().WorldToCanvas(at));
    // The running move is stopped first, so that two tweens do not pull the bubble to different
    // places.
    platform::TweenManagerOf(numTip_obj.Get()).Kill(numTip_obj.Get());
    platform::DOMove(numTip_obj.Get(), Camera().WorldToCanvas(at), kBubbleMoveSeconds);
}

// Ends the stroke: the grid applies the marks, then the win is judged once for the whole stroke
// and not after each cell.
void GameBoard::StrokeRelease() {
    if (!stroke_.Active()) return;
    if (numTip_obj) numTip_obj->SetActive(false);
    BlockManager* grid = cut_blockManager;
    if (grid == nullptr) {
        stroke_.down_pos = {};
        return;
    }
    PlayFlags& flags = Flags();
    // The override forces X mode for this release alone. The flag is put back right after the
    // marks are made, so the switch and the flag agree again.
    const bool mode = flags._isBlockMode;
    if (strokeXOverride_) flags._isBlockMode = false;
    stroke_.Release(*grid);
    flags._isBlockMode = mode;
    if (!finished_ && hasGame_ && model::JudgeGameDone(session_.Record())) {
        // The saved entry goes before the finish sequence starts, so a won game is not left behind
        // to be resumed.
        session_.DeleteCurGameDataKey(GetEngine().Database());
        ShowFinshBoard();
    }
    grid->SetSingleNumColorGrey();
}

}  // namespace board

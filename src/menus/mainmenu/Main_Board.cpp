/*
 * Drives the main menu: it reads the saved practice game, shows or hides the lobby buttons to
 * match, and sends button taps to other screens. OnUIShow and OnUIResume both go through UIUpdate,
 * which reloads `_data` and then restacks the column. The listeners have three lifetimes: HomePage
 * follows enable and disable, deletePractise follows show and close, and the config listener lasts
 * from the first show with a client until OnDestroy. A new listener should be removed in the
 * counterpart of the method that adds it.
 */
#include "menus/mainmenu/Main_Board.h"

#include <algorithm>
#include <string>

#include "board/play/GameBoard.h"
#include "board/play/PlaySession.h"
#include "client/Client.h"
#include "client/EventManager.h"
#include "client/native/NativeModule.h"
#include "economy/pot/SavingPotDialog.h"
#include "economy/skins/SkinDialog.h"
#include "foundation/core/Log.h"
#include "foundation/modules/EngineState.h"
#include "foundation/prefs/PrefsAccess.h"
#include "foundation/ui/UIMod.h"
#include "levels/ModData.h"
#include "menus/levelchoice/DeletePractiseDialog.h"
#include "menus/levelchoice/ModelChooseDialog.h"
#include "menus/mainmenu/MenuStart.h"
#include "menus/settings/SetDialog.h"
#include "model/StaticData.h"
#include "model/data/RecordJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/store/PlayerDatabase.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/ParticleEmitter.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "records/DataController.h"
#include "records/DateTime.h"
#include "tutorial/TutorialBoard.h"
#include "widgets/audio/AudioManager.h"

namespace menus {

namespace {
// A type of its own for the engine state, which is requested by type; a bare group pointer would
// not say whose group it is.
struct ShownGroup {
    foundation::UIGroupPtr group;
};
}  // namespace

foundation::UIGroupPtr& Main_Board::_UiGroup() {
    // Returned by reference, because Show assigns the newly opened group through it.
    return foundation::EngineState<ShownGroup>::Require("Main_Board").group;
}

void Main_Board::Show() {
    foundation::ModMenu* menu = foundation::ModMenu::Ins();
    if (menu == nullptr) {
        foundation::Log("Main_Board.Show: there is no menu module in the scene");
        return;
    }
    _UiGroup() = menu->Cover({kScreen}, true);
}

void Main_Board::Awake() {
    // Buttons the template lacks are skipped, so a reduced menu still awakes.
    auto bind = [this](platform::Ref<platform::Button>& button, void (Main_Board::*method)()) {
        if (button) button->onClick.AddListener(this, method);
    };
    bind(newGameBtn, &Main_Board::LobbyStartNewGameButtonClick);
    bind(ContinueBtn, &Main_Board::OnContinueBtnClick);
    bind(PractiseBtn, &Main_Board::LobbyPractiseButtonClick);
    bind(practiseCloseBtn, &Main_Board::LobbyPractiseCloseButtonClick);
    bind(settingsBtn, &Main_Board::SetButtonClick);
    bind(skinBtn, &Main_Board::OnSkinBtnCLick);
    bind(potBtn, &Main_Board::OnPotClick);
    bind(moreBtn, &Main_Board::SetMoreBtnClick);
}

void Main_Board::OnDestroy() {
    // The client may already be gone at teardown, so it is looked up again before unsubscribing;
    // the flag skips this when no show ever subscribed.
    if (listeningToConfig_ && client::Client::Ins() != nullptr) {
        client::Client::Ins()->Config.OnChange -=
            foundation::Delegate<>(this, &Main_Board::CheckMoreBtn);
    }
    listeningToConfig_ = false;
}

void Main_Board::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("continueBtnText", continueBtnText);
    f.ComponentField("ContinueBtn", ContinueBtn);
    f.ComponentField("PractiseBtn", PractiseBtn);
    f.ComponentField("newGameBtn", newGameBtn);
    f.ComponentField("practiseCloseBtn", practiseCloseBtn);
    f.ComponentField("settingsBtn", settingsBtn);
    f.ComponentField("skinBtn", skinBtn);
    f.ComponentField("potBtn", potBtn);
    f.ComponentField("moreBtn", moreBtn);
    f.NodeField("ps1", ps1);
    f.NodeField("ps2", ps2);
    f.ComponentField("homePage", homePage);
}

void Main_Board::OnEnable() {
    // Tied to enabling, so a disabled menu does not react to the event. OnDisable builds an equal
    // listener from the same object and method to take it off again.
    client::EventManager::HomePage().Register(
        client::ClientListener(this, &Main_Board::OnHomePage));
}

void Main_Board::OnDisable() {
    client::EventManager::HomePage().Remove(client::ClientListener(this, &Main_Board::OnHomePage));
}

void Main_Board::OnHomePage(int32_t /*evt*/, const client::EventArgs& /*args*/) {
    if (homePage) homePage->SetIsOn(true);
}

void Main_Board::OnDeletePractise(int32_t /*evt*/, const client::EventArgs& /*args*/) {
    DeletePractiseButton();
}

void Main_Board::OnUIShow(const foundation::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    // The flag keeps repeated shows from subscribing twice, which would run CheckMoreBtn more than
    // once per change. A show without a client leaves it false, so the next show tries again.
    if (client::Client::Ins() != nullptr && !listeningToConfig_) {
        client::Client::Ins()->Config.OnChange +=
            foundation::Delegate<>(this, &Main_Board::CheckMoreBtn);
        listeningToConfig_ = true;
    }
    // A first show is treated like a resume that does not come from a cover, so the base class and
    // the buttons are brought up to date in both cases.
    OnUIResume(false);
    platform::SettingsStore& settings = foundation::PrefsAccess::Settings();
    // A game opened at launch lies over the menu: the offer waits for a later start.
    if (!settings.HasKey(kTutorialFlag) && !MenuStart::GameOpensAtStart()) {
        // Remembered only once it really opened, so a start that could not show it offers it
        // again.
        if (tutorial::TutorialBoard::Show()) settings.SetString(kTutorialFlag, kTutorialFlag);
    }
    UIUpdate();
    // The menu music starts with the first menu of a run and plays on behind every screen.
    if (auto* audio = widgets::AudioManager::Ins(); audio != nullptr && !audio->MusicStarted()) {
        audio->PlayRandomMusic();
    }
    // Paired with the removal in OnUIClose, so the menu hears of a deleted practice between
    // showing and closing, even while disabled.
    client::EventManager::deletePractise().Register(
        client::ClientListener(this, &Main_Board::OnDeletePractise));
    ApplyFirstDayRule();
    CheckMoreBtn();
}

void Main_Board::ApplyFirstDayRule() {
    records::SetData& set = records::DataController::Ins()->SetData();
    // Only the day of the month counts: the 5th of the next month is still "the first day".
    if (set.isFirstDay && records::DateTime::Now().Day() != set.lastAD.Day()) {
        set.isFirstDay = false;
    }
}

void Main_Board::OnUIResume(bool fromCover) {
    UIBehaviour::OnUIResume(fromCover);
    // Whatever covered the menu may have saved or removed a game, so the buttons are worked out
    // again from the store.
    UIUpdate();
}

void Main_Board::OnUIClose() {
    client::EventManager::deletePractise().Remove(
        client::ClientListener(this, &Main_Board::OnDeletePractise));
    UIBehaviour::OnUIClose();
}

void Main_Board::UIUpdate() {
    // Emptied first, so a save that has since been deleted does not linger in `_data` and keep the
    // continue button visible.
    _data.reset();
    platform::PlayerDatabase& store = GetEngine().Database();
    const std::string& key = model::StaticData::_justNow_game_data();
    if (std::optional<std::string> text = store.Load(key)) {
        std::string problem;
        std::vector<std::string> defaulted;
        _data = model::GameDataFromText(*text, &problem, &defaulted);
        if (!_data) foundation::Log("the saved game " + key + " cannot be read: " + problem);
        for (const std::string& note : defaulted) foundation::Log(key + ": " + note);
    }
    // Shown exactly when a record was read; an unreadable save hides the button just as a missing
    // one does.
    if (ContinueBtn) ContinueBtn->GetNode()->SetActive(_data.has_value());
    if (_data && continueBtnText) {
        const auto& names = model::StaticData::gameMode();
        auto name = names.find(_data->_gameType);
        // A game type without a name clears the label, so the name of an earlier game is not left
        // standing.
        continueBtnText->SetText(name != names.end() ? name->second : std::string());
    }
    if (PractiseBtn) {
        PractiseBtn->GetNode()->SetActive(records::DataController::Ins()->SetData().shouldPractise);
    }
    // Must come after both buttons have been switched on or off, since stacking skips the inactive
    // ones.
    StackLobbyColumn();
}

// The continue and practice buttons come and go; the shown ones stand one under another from
// the column's top, so that a hidden one leaves no hole and a shown one covers nothing.
void Main_Board::StackLobbyColumn() {
    constexpr float kGap = 20;
    if (!newGameBtn || newGameBtn->GetNode()->Parent() == nullptr) return;
    const platform::Node& column = *newGameBtn->GetNode()->Parent();
    // Measured once, before the first stacking moves anything, and over hidden children too.
    // Measured later, the top would depend on which buttons were shown at the time. Positions grow
    // downwards here, so the smallest y is the top: children at 40, 160 and 280 give 40.
    if (!lobbyColumnTop_) {
        for (const auto& child : column.Children()) {
            const float top = child->AnchoredPosition().y;
            lobbyColumnTop_ = lobbyColumnTop_ ? std::min(*lobbyColumnTop_, top) : top;
        }
    }
    float y = lobbyColumnTop_.value_or(0);
    for (const auto& child : column.Children()) {
        // A hidden child neither moves nor takes up room. From top 0 with heights 100, 80 and 100,
        // the shown children stand at 0, 120 and 220; with the second hidden, the third moves up
        // to 120.
        if (!child->ActiveSelf()) continue;
        child->SetAnchoredPosition({child->AnchoredPosition().x, y});
        y += child->SizeDelta().y + kGap;
    }
}

void Main_Board::CheckMoreBtn() {
    if (!moreBtn) return;
    client::Client* c = client::Client::Ins();
    // Without a client the button is hidden. This runs at each show and again on config changes,
    // so a setting that arrives late still takes effect.
    moreBtn->GetNode()->SetActive(c != nullptr && c->Config.SupportMoreGame);
}

void Main_Board::DeletePractiseButton() {
    // Hides the button at once but leaves shouldPractise alone. The next UIUpdate follows that
    // flag again, so the button stays away only if the flag has been cleared as well.
    if (PractiseBtn) PractiseBtn->GetNode()->SetActive(false);
    StackLobbyColumn();
}

void Main_Board::PsAction(bool play) {
    // Either holder may be missing; the other one is still handled.
    for (platform::Ref<platform::Node>* holder : {&ps1, &ps2}) {
        if (!*holder) continue;
        for (auto* emitter : (*holder)->GetComponentsInChildren<platform::ParticleEmitter>(true)) {
            if (play) {
                emitter->Play();
            } else {
                emitter->Stop();
                emitter->Clear();
            }
        }
    }
}

void Main_Board::LobbyStartNewGameButtonClick() {
    ModelChooseDialog::Show();
}

void Main_Board::OnContinueBtnClick() {
    if (!_data) return;
    // Read again: the record shown on the button may have been played on since.
    const std::optional<model::GameData> saved = board::PlaySession::LoadSaved(
        GetEngine().Database(), model::StaticData::_justNow_game_data());
    // If the save has gone or cannot be loaded by now, nothing opens, and the button keeps its
    // state until the next UIUpdate.
    if (saved) board::GameBoard::Show(*saved);
}

void Main_Board::LobbyPractiseButtonClick() {
    // This button builds a fresh puzzle of the Begin tier and does not consult the saved game in
    // `_data`; resuming that one is left to the continue button.
    auto game = levels::ModData::Ins()->BuildSequenceGame(model::GameType::Begin);
    if (!game) {
        foundation::Log("no practice puzzle is left to build");
        return;
    }
    board::GameBoard::Show(*game);
}

void Main_Board::LobbyPractiseCloseButtonClick() {
    DeletePractiseDialog::Show();
}
void Main_Board::SetButtonClick() {
    SetDialog::Show();
}
void Main_Board::OnSkinBtnCLick() {
    economy::SkinDialog::Show();
}
void Main_Board::OnPotClick() {
    economy::SavingPotDialog::Show();
}

void Main_Board::SetMoreBtnClick() {
    client::Client* c = client::Client::Ins();
    // The tap does nothing when the client or its native module is absent.
    if (c != nullptr && c->Native != nullptr) c->Native->MoreGame();
}

}  // namespace menus

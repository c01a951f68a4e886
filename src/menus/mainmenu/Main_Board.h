// The main menu "UI/MainBoard": the lobby page (continue, new game, practice), the other
// pages behind the page toggles, and the settings, skins, saving-pot and other-games buttons.
// Screens its buttons open that are not in the game yet are logged as missing.
#pragma once

#include <cstdint>
#include <optional>

#include "client/EventModule.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/UIStack.h"
#include "model/GameData.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class Text;
class Toggle;
class Node;
}  // namespace platform

namespace menus {

class Main_Board : public foundation::UIBehaviour {
  public:
    static constexpr const char* kScreen = "UI/MainBoard";
    static constexpr const char* kTutorialFlag = "is_do_tutorial";
    // The group Show opened (the design's static `UiGroup`), kept per engine; raises
    // std::logic_error while no engine runs.
    static foundation::UIGroupPtr& _UiGroup();

    // Opens the main menu as a cover that destroys what was there before.
    static void Show();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

    void OnUIShow(const foundation::UIArgs& args) override;
    void OnUIResume(bool fromCover) override;
    void OnUIClose() override;

    void UIUpdate();
    void CheckMoreBtn();
    void DeletePractiseButton();
    void PsAction(bool play);

    void LobbyStartNewGameButtonClick();
    void OnContinueBtnClick();
    void LobbyPractiseButtonClick();
    void LobbyPractiseCloseButtonClick();
    void SetButtonClick();
    void OnSkinBtnCLick();
    void OnPotClick();
    void SetMoreBtnClick();

    const std::optional<model::GameData>& SavedGame() const { return _data; }

  private:
    // Listeners of the client events HomePage and deletePractise.
    void OnHomePage(int32_t evt, const client::EventArgs& args);
    void OnDeletePractise(int32_t evt, const client::EventArgs& args);
    void ApplyFirstDayRule();
    void StackLobbyColumn();

    platform::Ref<platform::Text> continueBtnText;
    platform::Ref<platform::Button> ContinueBtn;
    platform::Ref<platform::Button> PractiseBtn;
    platform::Ref<platform::Button> newGameBtn;
    platform::Ref<platform::Button> practiseCloseBtn;
    platform::Ref<platform::Button> settingsBtn;
    platform::Ref<platform::Button> skinBtn;
    platform::Ref<platform::Button> potBtn;
    platform::Ref<platform::Button> moreBtn;
    platform::Ref<platform::Node> ps1;
    platform::Ref<platform::Node> ps2;
    // The top of the lobby's column of buttons as the template places it.
    std::optional<float> lobbyColumnTop_;
    platform::Ref<platform::Toggle> homePage;
    std::optional<model::GameData> _data;
    bool listeningToConfig_ = false;
};

}  // namespace menus

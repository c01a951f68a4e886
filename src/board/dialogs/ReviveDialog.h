// The revive dialog "UI/ReviveDialog" over the dimmer "UI/BlackBg", opened over the play screen
// when the last life is lost. A rewarded video watched to the end gives one life back and play
// goes on; restart plays the same puzzle again from the start. A revive costs no coins.
//
//   board::ReviveDialog::Show(game, "04:10");
#pragma once

#include <string>

#include "foundation/ui/UIBehaviour.h"
#include "model/GameData.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
}

namespace board {

class ReviveDialog : public foundation::UIBehaviour {
  public:
    static constexpr const char* kBackground = "UI/BlackBg";
    static constexpr const char* kScreen = "UI/ReviveDialog";
    static constexpr const char* kVideoPlacement = "video_revive";
    static constexpr int kLivesGiven = 1;

    // Opens the dialog over the play screen with [data], then SetCheckPoint.
    static void Show(const model::GameData& data, const std::string& time);
    // The loss's analytics: the daily date or the level, with the time; nothing for practice.
    static void SetCheckPoint(const model::GameData& data, const std::string& time);

    model::GameData _data;

    void OnUIShow(const foundation::UIArgs& args) override;
    // The video button: a life back for a video watched to the end.
    void OnReviveBtnClick();
    // The restart button: the same puzzle from the start.
    void OnReStartBtnClick();

    void DeclareFields(platform::FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void Revived();

    platform::Ref<platform::Button> reviveBtn_;
    platform::Ref<platform::Button> restartBtn_;
};

}  // namespace board

// The settings dialog's language panel: one toggle per offered language (a single choice).
// Choosing a language other than the one in use stores it under "lang" and restarts the game,
// whose start-up then reads it; the texts are never swapped in a running game.
#pragma once

#include "menus/settings/SlidePanel.h"
#include "platform/engine/Ref.h"
#include "text/LanguageEnum.h"

namespace menus {

class LanChoose : public SlidePanel {
  public:
    // The current language's toggle goes on this long after the panel first starts.
    static constexpr double kInitDelaySeconds = 0.1;

    platform::Ref<platform::Toggle> BGen;
    platform::Ref<platform::Toggle> BGzh;
    platform::Ref<platform::Toggle> BGzht;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

    // Switches on the toggle of Localization::Language() (none for a language not offered).
    void InitLan();
    // A toggle of the panel changed to `on`.
    void OnValueChanged(bool on);
    // The language the toggles choose: en, else zh, else zht.
    text::LanguageEnum ChosenLanguage() const;
};

}  // namespace menus

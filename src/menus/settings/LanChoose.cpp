/*
 * Offers three language toggles and restarts the game when the player's pick differs from the
 * language in use. Awake wires the toggles, and Start ticks the current one a moment later without
 * notifying. From then on, a toggle going on leads through ChosenLanguage to the stored language
 * and the restart.
 */
#include "menus/settings/LanChoose.h"

#include "client/Client.h"
#include "menus/settings/SlidePanel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Toggle.h"
#include "text/Localization.h"

namespace menus {

using text::LanguageEnum;

void LanChoose::DeclareFields(platform::FieldVisitor& f) {
    SlidePanel::DeclareFields(f);
    f.ComponentField("BGen", BGen);
    f.ComponentField("BGzh", BGzh);
    f.ComponentField("BGzht", BGzht);
}

void LanChoose::Awake() {
    SlidePanel::Awake();
    ListenToToggles(this, {&BGen, &BGzh, &BGzht}, &LanChoose::OnValueChanged, true);
}

void LanChoose::OnDestroy() {
    ListenToToggles(this, {&BGen, &BGzh, &BGzht}, &LanChoose::OnValueChanged, false);
    SlidePanel::OnDestroy();
}

void LanChoose::Start() {
    // Real time: the panel may open over a paused play screen.
    platform::Ref<LanChoose> self(this);
    // The Ref turns null if the panel is destroyed within the 0.1 seconds, and the call then does
    // nothing.
    GetEngine().Tweens().DelayedCall(
        kInitDelaySeconds,
        [self] {
            if (LanChoose* panel = self.Get()) panel->InitLan();
        },
        true);
}

void LanChoose::InitLan() {
    platform::Ref<platform::Toggle>* current = nullptr;
    switch (text::Localization::Language()) {
        case LanguageEnum::en:
            current = &BGen;
            break;
        case LanguageEnum::zh:
            current = &BGzh;
            break;
        case LanguageEnum::zht:
            current = &BGzht;
            break;
        default:
            return;
    }
    // Showing the language in use is no choice of the player's: no listener runs.
    if (*current) (*current)->SetIsOnWithoutNotify(true);
}

LanguageEnum LanChoose::ChosenLanguage() const {
    if (BGen && BGen->IsOn()) return LanguageEnum::en;
    if (BGzh && BGzh->IsOn()) return LanguageEnum::zh;
    // Also the answer when no toggle is on.
    return LanguageEnum::zht;
}

void LanChoose::OnValueChanged(bool on) {
    // An off report is no choice: acting on one while no toggle is on would pick zht.
    if (!on) return;
    const LanguageEnum chosen = ChosenLanguage();
    // With zh in use, a tap on en goes on to the restart, while zh reported again ends here.
    if (chosen == text::Localization::Language()) return;
    text::Localization::StoreLanguage(chosen);
    client::Client::RestartGame();
}

}  // namespace menus

// The two ways the client tells the player something: the message banner and the waiting
// indicator. Both live in the widgets above the client, so the menu's start-up connects these
// hooks: `ShowTip` to the message banner and `ShowWait` / `HideWait` to the waiting indicator.
// Before that (and in tests that leave them alone) a tip goes to the log and a wait shows
// nothing. The texts themselves come from the text layer (text::LocalizedUtil::T), and the
// language prices and the account screen follow from text::Localization::CurrentLanguageName.
#pragma once

#include <functional>
#include <string>

namespace client {

struct ClientTexts {
    static inline std::function<void(const std::string& text)> ShowTip;
    static inline std::function<void()> ShowWait;
    static inline std::function<void()> HideWait;

    static void Tip(const std::string& text);
    static void Wait(bool shown) {
        const auto& call = shown ? ShowWait : HideWait;
        if (call) call();
    }
};

}  // namespace client

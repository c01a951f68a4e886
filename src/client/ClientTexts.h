// Texts the client shows to the player, looked up by their text key, and the two ways it
// tells the player something: the message banner and the waiting indicator. The client
// cannot depend on the screens above it, so the menu's start-up connects these hooks once
// the text tables are loaded: `Lookup` to the localization (a key without text reads as the
// key itself), `Language` to the language the game speaks, `ShowTip` to the message banner
// and `ShowWait` / `HideWait` to the waiting indicator. Before that (and in tests that leave
// them alone) a key reads as itself, the language is the stored choice (empty without one),
// a tip goes to the log and a wait shows nothing.
#pragma once

#include <functional>
#include <string>

namespace client {

struct ClientTexts {
    static inline std::function<std::string(const std::string& key)> Lookup =
        [](const std::string& key) { return key; };
    // The language's code ("en", "zh", "zht", ...).
    static std::function<std::string()> Language;
    static inline std::function<void(const std::string& text)> ShowTip;
    static inline std::function<void()> ShowWait;
    static inline std::function<void()> HideWait;

    static std::string Get(const std::string& key) { return Lookup ? Lookup(key) : key; }
    static void Tip(const std::string& text);
    static std::string CurrentLanguage() { return Language ? Language() : std::string(); }
    static void Wait(bool shown) {
        const auto& call = shown ? ShowWait : HideWait;
        if (call) call();
    }
};

}  // namespace client

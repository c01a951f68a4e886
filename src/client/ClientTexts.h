// Texts the client shows to the player, looked up by their text key. The text tables come
// with the localization layer, which replaces `Lookup`; until then a key reads as itself.
// The message banner is the economy's; until it is wired in, `ShowTip` writes the log.
#pragma once

#include <functional>
#include <string>

namespace client {

struct ClientTexts {
    static inline std::function<std::string(const std::string& key)> Lookup =
        [](const std::string& key) { return key; };
    static inline std::function<void(const std::string& text)> ShowTip;
    static inline std::function<void()> ShowWait;
    static inline std::function<void()> HideWait;

    static std::string Get(const std::string& key) { return Lookup ? Lookup(key) : key; }
    static void Tip(const std::string& text);
    static void Wait(bool shown) {
        const auto& call = shown ? ShowWait : HideWait;
        if (call) call();
    }
};

}  // namespace client

// The two ways the client tells the player something: the message banner and the waiting
// indicator, through the live engine's PlayerNotices. Without one (before the program hands it
// in, and in tests that leave it alone) a tip goes to the log and a wait shows nothing. The
// texts themselves come from the text layer (text::LocalizedUtil::T), and the language of
// prices and of the account screen from text::Localization::CurrentLanguageName.
#pragma once

#include <string>

#include "client/PlayerNotices.h"

namespace client {

struct ClientTexts {
    // The live engine's notices from now on (null: none); the caller keeps it alive while the
    // engine runs or until it hands in another.
    static void UseNotices(PlayerNotices* notices);

    static void Tip(const std::string& text);
    static void Wait(bool shown);
};

}  // namespace client

#include "client/ClientTexts.h"

#include "foundation/prefs/EncryptedPrefs.h"
#include "platform/engine/Log.h"

namespace client {

std::function<std::string()> ClientTexts::Language = [] {
    return foundation::EncryptedPrefs::GetString("lang", "");
};

void ClientTexts::Tip(const std::string& text) {
    if (ShowTip) {
        ShowTip(text);
    } else {
        platform::Log("tip: " + text);
    }
}

}  // namespace client

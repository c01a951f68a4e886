#include "client/ClientTexts.h"

#include "platform/engine/Log.h"

namespace client {

void ClientTexts::Tip(const std::string& text) {
    if (ShowTip) {
        ShowTip(text);
    } else {
        platform::Log("tip: " + text);
    }
}

}  // namespace client

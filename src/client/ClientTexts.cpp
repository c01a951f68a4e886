/*
 * Routes tips and wait requests to one borrowed PlayerNotices pointer kept in the engine's state,
 * looked up again on every call. A new engine therefore starts with none until UseNotices runs.
 */
#include "client/ClientTexts.h"

#include "foundation/modules/EngineState.h"
#include "platform/engine/Log.h"

namespace client {

namespace {

struct NoticesSlot {
    PlayerNotices* notices = nullptr;
};

PlayerNotices* Notices() {
    NoticesSlot* slot = foundation::EngineState<NoticesSlot>::Find();
    return slot != nullptr ? slot->notices : nullptr;
}

}  // namespace

void ClientTexts::UseNotices(PlayerNotices* notices) {
    // Require raises when no engine runs, whereas Tip and Wait go through Find and carry on
    // without one.
    foundation::EngineState<NoticesSlot>::Require("ClientTexts::UseNotices").notices = notices;
}

void ClientTexts::Tip(const std::string& text) {
    if (PlayerNotices* notices = Notices()) {
        notices->ShowTip(text);
    } else {
        platform::Log("tip: " + text);
    }
}

void ClientTexts::Wait(bool shown) {
    PlayerNotices* notices = Notices();
    if (notices == nullptr) return;
    if (shown) {
        notices->ShowWait();
    } else {
        notices->HideWait();
    }
}

}  // namespace client

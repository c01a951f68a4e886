/*
 * Decides whether a screen may act on the back key in the current frame: the key must be pressed,
 * the screen in the top group, and the frame's press not yet given to an earlier caller.
 */
#include "client/login/ScreenBackKey.h"

#include <cstdint>

#include "foundation/ui/UIMod.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

namespace client {

bool TakeBackKey(const platform::Component& screen) {
    platform::Engine& engine = screen.GetEngine();
    if (!engine.GetInput().BackPressedThisFrame()) return false;
    foundation::ModMenu* menu = foundation::ModMenu::Ins();
    if (menu == nullptr || !menu->IsInTopGroup(*screen.GetNode())) return false;
    static const platform::Engine* takenBy = nullptr;
    static int64_t takenFrame = -1;
    const int64_t frame = engine.GetTime().frameCount;
    // The engine is compared as well, because another engine's counter can reach the same frame
    // number.
    if (takenBy == &engine && takenFrame == frame) return false;
    takenBy = &engine;
    takenFrame = frame;
    return true;
}

}  // namespace client

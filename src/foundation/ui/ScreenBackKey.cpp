#include "foundation/ui/ScreenBackKey.h"

#include <cstdint>

#include "foundation/ui/UIMod.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

namespace foundation {

namespace {
// The frame whose back key a screen took, in the engine of that frame: a new engine (even one
// made at the old one's address) has taken none.
struct TakenBackKey {
    int64_t frame = -1;
};
}  // namespace

bool TakeBackKey(const platform::Component& screen) {
    platform::Engine& engine = screen.GetEngine();
    if (!engine.GetInput().BackPressedThisFrame()) return false;
    ModMenu* menu = ModMenu::Ins();
    if (menu == nullptr || !menu->IsInTopGroup(*screen.GetNode())) return false;
    TakenBackKey& taken = engine.Instances().Get<TakenBackKey>();
    const int64_t frame = engine.GetTime().frameCount;
    if (taken.frame == frame) return false;
    taken.frame = frame;
    return true;
}

}  // namespace foundation

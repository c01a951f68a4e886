/*
 * Turns wheel events into zoom steps or scroll bar moves. An event counts only when a board takes
 * input and lies under the pointer; Ctrl then picks zoom, and otherwise the notch becomes a change
 * of bar value.
 */
#include "board/play/input/BoardWheel.h"

#include <algorithm>

#include "board/play/BoardSize.h"
#include "board/play/GameBoard.h"
#include "board/play/input/BoardInputTarget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/PointerEvent.h"
#include "platform/ui/Scrollbar.h"

namespace board {

namespace {

void Nudge(platform::Scrollbar* bar, float change) {
    if (bar == nullptr || change == 0) return;
    bar->SetValue(std::clamp(bar->Value() + change, 0.0f, 1.0f));
}

}  // namespace

void BoardWheel::OnScroll(platform::PointerEventData& e) {
    GameBoard* screen = BoardTakingInput();
    if (screen == nullptr || BoardUnderPoint(*screen, e.position) == nullptr) return;
    // Marked before the checks below, so a notch over an unzoomed board counts as used too.
    e.used = true;
    const platform::Input& in = GetEngine().GetInput();
    if (in.KeyHeld("Left Ctrl") || in.KeyHeld("Right Ctrl")) {
        if (e.scrollDelta.y > 0) screen->OnZoomInClick();
        if (e.scrollDelta.y < 0) screen->OnZoomOutClick();
        return;
    }
    if (screen->Zoom().CurrentSize() == BoardSize::Normal) return;
    // Value 0 is the puzzle's top-left corner: turning the wheel up (y > 0) goes back up.
    const bool shift = in.KeyHeld("Left Shift") || in.KeyHeld("Right Shift");
    const float along = -e.scrollDelta.y * kValuePerNotch;
    // With Shift, one notch down (y = -1) adds 0.1 here; a bar at 0.95 stops at 1.
    Nudge(screen->ScrollbarH(), e.scrollDelta.x * kValuePerNotch + (shift ? along : 0));
    if (!shift) Nudge(screen->ScrollbarV(), along);
}

}  // namespace board

#include "board/play/input/SecondaryStroke.h"

#include "board/play/GameBoard.h"
#include "board/play/WorldCamera.h"
#include "board/play/input/BoardInputTarget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

namespace board {

void SecondaryStroke::Update() {
    GameBoard* screen = BoardTakingInput();
    if (screen == nullptr) return;
    const platform::Input& in = GetEngine().GetInput();
    const double now = GetEngine().GetTime().unscaledTime;
    // Only what this component set is taken back: a caller of the screen's override keeps its.
    if (in.PointerPressedThisFrame()) {
        moved_ = false;
        pressedAt_ = now;
        if (in.PointerSecondary() || crossing_) screen->SetStrokeXOverride(in.PointerSecondary());
        crossing_ = in.PointerSecondary();
        return;
    }
    if (!screen->StrokeActive()) {
        // Between strokes: nothing is left over for the next press of another kind (a key).
        if (crossing_ && !in.PointerReleasedThisFrame()) {
            crossing_ = false;
            screen->SetStrokeXOverride(false);
        }
        return;
    }
    if (crossing_ || !in.PointerHeld() || !in.PointerIsTouch()) return;
    // The same distance that shows the count bubble counts as moving.
    const platform::Vec3 p = WorldCamera{}.ScreenToWorldPoint(in.PointerCanvasPosition());
    moved_ = moved_ || screen->Stroke().BubbleDue(p);
    if (!moved_ && now - pressedAt_ >= kLongPressSeconds) {
        crossing_ = true;
        screen->SetStrokeXOverride(true);
    }
}

}  // namespace board

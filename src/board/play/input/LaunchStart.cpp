/*
 * Keeps a one-shot flag in per-engine state: one function raises it, the other reads and clears it
 * in one step, giving false when no state exists.
 */
#include "board/play/input/LaunchStart.h"

#include <utility>

#include "foundation/modules/EngineState.h"

namespace board {

namespace {
struct StartAdvertSkip {
    bool pending = false;
};
}  // namespace

void SkipStartAdvertOnce() {
    foundation::EngineState<StartAdvertSkip>::Require("SkipStartAdvertOnce").pending = true;
}

bool TakeStartAdvertSkip() {
    StartAdvertSkip* skip = foundation::EngineState<StartAdvertSkip>::Find();
    return skip != nullptr && std::exchange(skip->pending, false);
}

}  // namespace board

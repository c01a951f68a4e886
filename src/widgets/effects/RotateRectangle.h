// A spawner of decorations: after spawnCd2 seconds it makes `count` copies of `template`, one
// every spawnCd2 seconds, each at a random whole-number position in [x1, x2) x [y1, y2) (its
// anchored position) as a child of this element; then it waits spawnCd1 - spawnCd2 * count and
// starts the next burst, so a burst begins every spawnCd1 seconds of game time. It runs while
// the element is shown.
//
// Copies normally animate themselves (AutoRotate, Move); `lifetime` (game seconds, 0 = keep)
// removes each one after a while, and no more than kMostAlive are kept at once, so a screen
// left open for hours does not fill up with them.
//
//   {"type": "RotateRectangle", "template": "UI/Effects/Confetto", "x1": -400, "x2": 400,
//    "y1": -60, "y2": 0, "lifetime": 6}
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace widgets {

class RotateRectangle : public platform::Component {
  public:
    static constexpr int kMostAlive = 64;

    float spawnCd1 = 5;
    float spawnCd2 = 0.5f;
    int count = 3;
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    std::string templatePath;
    float lifetime = 0;

    int Spawned() const { return spawned_; }

    void OnEnable() override;
    void OnDisable() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    platform::Routine Spawn();
    bool SpawnOne();

    platform::RoutineHandle spawner_;
    int spawned_ = 0;
};

}  // namespace widgets

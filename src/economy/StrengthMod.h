// The strength module: the energy numbered levels cost. At most 30 points; below that one point
// comes back every 180 s of wall-clock time, also while the game is closed (the countdown start
// is kept in the encrypted preferences with the points and the free period). A process-wide
// instance (StrengthMod::Ins()) loaded and saved by the scene's module controller.
//
//   economy::StrengthMod::Ins()->UseStrength([](bool enough) {
//       if (!enough) economy::StrengthDialog::Show(); else StartLevel();
//   }, economy::StrengthMod::LevelStrengthCost);
//
// A clock that runs backwards: the countdown is counted from `_lastRecoverTime`, so a clock set
// back before it (or a stored time in the future, from a clock that was ahead or a damaged
// value) would leave a negative time passed. The rule: such a time is never counted, not even
// as a refusal to count. The countdown starts again from the clock's present reading, as if the
// last point had just come, so a clock set back gives no point and delays the next by at most
// one 180 s interval; it never stops the refill. Points are never taken away. The same rule
// applies at load and at every step of the running refill. A clock put forward counts as time
// passed, as any refill by the wall clock must; put back and then forward again it gives no more
// than putting it forward alone would.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/core/MulticastDelegate.h"
#include "foundation/modules/IMod.h"
#include "foundation/modules/Singleton.h"
#include "platform/engine/Routine.h"

namespace economy {

class StrengthMod : public foundation::Singleton<StrengthMod>, public foundation::IMod {
  public:
    static constexpr int MaxStrength = 30;
    static constexpr std::int64_t StrengthInterval = 180;  // seconds per point
    static constexpr int LevelStrengthCost = 5;
    static constexpr int VideoStrength = 15;
    static constexpr int FullStrengthCost = 100;  // coins
    static constexpr const char* CurrentStrength = "CurrentStrength";
    static constexpr const char* LastRecoverTime = "LastRecoverTime";
    static constexpr const char* FreeStrengthTime = "FreeStrengthTime";

    // Told (points, seconds since `_lastRecoverTime`) at every refill step (with the points
    // before the step, and again after a step that added points), every instant refill, every
    // use and once at load, so a counter never shows stale points. Removable by identity, so a
    // counter removes exactly its own listener.
    foundation::MulticastDelegate<int, std::int64_t> OnInRecover;

    void Load() override;
    void Save() override;

    // Free period: true and nothing taken. Too few points: false and nothing taken. Otherwise
    // the points are taken, the countdown starts if it was not running, and true. The answer
    // comes before the call returns.
    void UseStrength(const std::function<void(bool enough)>& callback, int count);
    // Adds points at once (capped at 30) without touching the countdown; `callback` hears
    // whether the points are now full.
    void RecoverStrength(int count, const std::function<void(bool full)>& callback = nullptr);
    // The free period ends `seconds` after its present end, or after now when none runs.
    void AddFreeTime(std::int64_t seconds);
    // Starts the refill loop when below 30 and none runs. From load, the time away counts at
    // once; otherwise the countdown starts now (the first point was just used).
    void CheckRecover(bool fromLoad);

    int Strength() const { return _strength; }
    bool IsFull() const { return _strength == MaxStrength; }
    bool IsZero() const { return _strength == 0; }
    bool InFree() const;
    std::int64_t PassTime() const;
    bool InRecover() const { return _inRecover; }
    std::int64_t LastRecover() const { return _lastRecoverTime; }
    std::int64_t FreeUntil() const { return _freeStrengthTime; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    // 0..30 whatever is asked.
    void SetStrength(int points);
    // Counts the whole intervals passed since `_lastRecoverTime`; answers whether now full.
    bool RecoverStep();
    platform::Routine RecoverLoop();

    int _strength = MaxStrength;
    std::int64_t _lastRecoverTime = 0;
    std::int64_t _freeStrengthTime = 0;
    bool _inRecover = false;
    bool loaded_ = false;
    platform::RoutineHandle loop_;
};

}  // namespace economy

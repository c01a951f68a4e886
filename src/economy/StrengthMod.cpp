#include "economy/StrengthMod.h"

#include <algorithm>
#include <string>

#include "foundation/core/Log.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "foundation/util/TimeUtil.h"

namespace economy {

namespace {

std::int64_t Now() {
    return foundation::TimeUtil::Timestamp();
}

}  // namespace

void StrengthMod::Load() {
    const std::int32_t stored = foundation::EncryptedPrefs::GetInt(CurrentStrength, MaxStrength);
    if (stored < 0 || stored > MaxStrength) {
        foundation::Log("StrengthMod: the saved " + std::string(CurrentStrength) + " " +
                        std::to_string(stored) + " is outside 0.." + std::to_string(MaxStrength) +
                        "; it reads as " + std::to_string(std::clamp(stored, 0, MaxStrength)));
    }
    SetStrength(stored);
    _lastRecoverTime = foundation::EncryptedPrefs::GetLong(LastRecoverTime, 0);
    _freeStrengthTime = foundation::EncryptedPrefs::GetLong(FreeStrengthTime, 0);
    loaded_ = true;
    CheckRecover(true);
    // Counters shown before the module loaded show the loaded points.
    OnInRecover(_strength, PassTime());
}

void StrengthMod::Save() {
    foundation::EncryptedPrefs::SetInt(CurrentStrength, _strength);
    foundation::EncryptedPrefs::SetLong(LastRecoverTime, _lastRecoverTime);
    foundation::EncryptedPrefs::SetLong(FreeStrengthTime, _freeStrengthTime);
}

void StrengthMod::OnEnable() {
    // A module hidden and shown again (its routine ended with it) picks the refill up again.
    if (loaded_) CheckRecover(true);
}

void StrengthMod::OnDisable() {
    loop_.Stop();
    _inRecover = false;
}

bool StrengthMod::InFree() const {
    return _freeStrengthTime >= Now();
}

std::int64_t StrengthMod::PassTime() const {
    return Now() - _lastRecoverTime;
}

void StrengthMod::SetStrength(int points) {
    _strength = std::clamp(points, 0, MaxStrength);
}

void StrengthMod::UseStrength(const std::function<void(bool)>& callback, int count) {
    if (InFree()) {
        if (callback) callback(true);
        return;
    }
    if (_strength < count) {
        if (callback) callback(false);
        return;
    }
    SetStrength(_strength - count);
    CheckRecover(false);
    OnInRecover(_strength, PassTime());
    if (callback) callback(true);
}

void StrengthMod::RecoverStrength(int count, const std::function<void(bool)>& callback) {
    SetStrength(_strength + std::clamp(count, 0, MaxStrength));
    OnInRecover(_strength, PassTime());
    if (callback) callback(IsFull());
}

void StrengthMod::AddFreeTime(std::int64_t seconds) {
    _freeStrengthTime = std::max(_freeStrengthTime, Now()) + seconds;
}

void StrengthMod::CheckRecover(bool fromLoad) {
    if (IsFull() || _inRecover || GetNode() == nullptr) return;
    if (fromLoad) {
        if (RecoverStep()) return;
    } else {
        _lastRecoverTime = Now();
    }
    _inRecover = true;
    loop_ = StartRoutine(RecoverLoop());
}

platform::Routine StrengthMod::RecoverLoop() {
    // Real seconds: an advert stands the game's time still, never the refill.
    do {
        co_await platform::WaitReal(1.0);
    } while (!RecoverStep());
    _inRecover = false;
}

bool StrengthMod::RecoverStep() {
    const std::int64_t now = Now();
    if (now < _lastRecoverTime) {
        // See the header: time that ran backwards is not counted; the countdown starts afresh.
        foundation::Log("StrengthMod: the clock reads " + std::to_string(now) +
                        ", before the countdown's start " + std::to_string(_lastRecoverTime) +
                        "; the countdown starts again from now");
        _lastRecoverTime = now;
    }
    const std::int64_t pass = now - _lastRecoverTime;
    OnInRecover(_strength, pass);
    if (pass >= StrengthInterval) {
        const std::int64_t intervals = pass / StrengthInterval;
        // Capped before adding: a long absence must not overflow the points.
        SetStrength(_strength + static_cast<int>(std::min<std::int64_t>(intervals, MaxStrength)));
        _lastRecoverTime += intervals * StrengthInterval;
        // Once more with the points added: the step that reaches 30 is the loop's last, and a
        // counter must not stay a point behind.
        OnInRecover(_strength, now - _lastRecoverTime);
    }
    return IsFull();
}

}  // namespace economy

// Pins the calendar clock for one test: a settable "now" and a zone whose offset the test
// chooses (a fixed offset, or one that changes at a given instant like a clock change).
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/util/WallClock.h"

namespace records::test_support {

class PinnedClock {
  public:
    explicit PinnedClock(std::int64_t now, std::int64_t offset = 0) : now_(now) {
        SetZone([offset](std::int64_t) { return offset; });
    }
    ~PinnedClock() { foundation::WallClock::SetSource(nullptr, nullptr); }
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;

    void Set(std::int64_t now) { now_ = now; }
    void Advance(std::int64_t seconds) { now_ += seconds; }
    void SetZone(std::function<std::int64_t(std::int64_t)> zone) {
        zone_ = std::move(zone);
        foundation::WallClock::SetSource([this] { return now_; },
                                         [this](std::int64_t at) { return zone_(at); });
    }

  private:
    std::int64_t now_;
    std::function<std::int64_t(std::int64_t)> zone_;
};

}  // namespace records::test_support

#include "foundation/util/WallClock.h"

#include <chrono>
#include <ctime>

namespace foundation::WallClock {

namespace {
struct Sources {
    std::function<std::int64_t()> now;
    std::function<std::int64_t(std::int64_t)> localOffset;
};
Sources& Current() {
    static Sources sources;
    return sources;
}
}  // namespace

std::int64_t NowUnixSeconds() {
    if (Current().now) return Current().now();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t LocalOffsetSeconds(std::int64_t unixSeconds) {
    if (Current().localOffset) return Current().localOffset(unixSeconds);
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

void SetSource(std::function<std::int64_t()> now,
               std::function<std::int64_t(std::int64_t)> localOffset) {
    Current().now = std::move(now);
    Current().localOffset = std::move(localOffset);
}

}  // namespace foundation::WallClock

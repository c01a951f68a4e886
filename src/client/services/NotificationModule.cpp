/*
 * Turns reminder times into UTC milliseconds and hands them to the native shell through Schedule,
 * which both one-off sends and daily repeats go through. AddRepeat only fills a list; nothing in
 * it reaches the shell until Register walks it. Init clears earlier reminders before it calls cb,
 * so start-up goes on with a clean slate. Without a native module, scheduling and cleaning do
 * nothing and raise no error.
 */
#include "client/services/NotificationModule.h"

#include <algorithm>

#include "client/native/NativeModule.h"
#include "foundation/util/WallClock.h"

namespace client {

namespace {
constexpr int64_t kDay = 24 * 3600;

// Rounds down where plain division rounds toward zero: one second before the epoch, -1 by 86400,
// gives day -1 and not day 0.
int64_t FloorDiv(int64_t value, int64_t by) {
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}
}  // namespace

int64_t NotificationTime::ToDateTime() {
    const int64_t now = foundation::WallClock::NowUnixSeconds();
    const int64_t local = now + foundation::WallClock::LocalOffsetSeconds(now);
    // A delay wins over Hour, Minute and Second, and this early return leaves their unset marks in
    // place.
    if (AddSecond != 0) return local + AddSecond;
    const int64_t dayStart = FloorDiv(local, kDay) * kDay;
    if (Hour == -1) Hour = static_cast<int32_t>((local - dayStart) / 3600);
    if (Minute == -1) Minute = 0;
    if (Second == -1) Second = 0;
    return dayStart + int64_t{Hour} * 3600 + int64_t{Minute} * 60 + Second;
}

int64_t NotificationTime::ToTimeMillis() {
    const int64_t local = ToDateTime();
    // The zone offset of the moment itself, so a reminder across a daylight-saving change
    // still fires at its wall-clock time.
    const int64_t guess = local - foundation::WallClock::LocalOffsetSeconds(local);
    const int64_t utc = local - foundation::WallClock::LocalOffsetSeconds(guess);
    return utc * 1000;
}

void NotificationModule::Init(std::function<void()> cb) {
    Clean();
    cb();
}

void NotificationModule::Clean() {
    if (NativeModule* native = client_.GetNative()) native->CleanNotification();
}

void NotificationModule::Send(const std::shared_ptr<NotificationInfo>& info) {
    if (info) Schedule(info->Title, info->Message, info->Time, false);
}

// `time` is not const because ToTimeMillis writes the filled-in parts back into the caller's
// record.
void NotificationModule::Schedule(const std::string& title, const std::string& message,
                                  NotificationTime& time, bool isRepeatDay) {
    if (NativeModule* native = client_.GetNative()) {
        native->LocalNotification(title, message, time.ToTimeMillis(), isRepeatDay);
    }
}

void NotificationModule::AddRepeat(const std::shared_ptr<NotificationInfo>& info) {
    if (!info) return;
    if (std::find(RepeatDayMessage.begin(), RepeatDayMessage.end(), info) ==
        RepeatDayMessage.end()) {
        RepeatDayMessage.push_back(info);
    }
}

void NotificationModule::Register() {
    for (const auto& info : RepeatDayMessage)
        Schedule(info->Title, info->Message, info->Time, true);
}

}  // namespace client

// Local reminders through the shell: daily repeating reminders handed over each time the game
// goes to the background, everything the shell scheduled cleared at start and on resume.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/BaseModule.h"
#include "client/ClientContext.h"

namespace client {

class NotificationTime {
  public:
    int32_t Hour = -1;
    int32_t Minute = -1;
    int32_t Second = -1;
    int32_t AddSecond = 0;

    // Local wall-clock seconds (seconds since 1970-01-01 00:00 of local time). A delay counts
    // from now; otherwise today at Hour:Minute:Second, even when that has passed. Unset parts
    // are written back (the current hour, 0 minutes, 0 seconds).
    int64_t ToDateTime();
    // That local time as milliseconds since 1970-01-01 00:00 UTC.
    int64_t ToTimeMillis();
};

class NotificationInfo {
  public:
    std::string Title;
    std::string Message;
    NotificationTime Time;
};

class NotificationModule : public BaseModule {
  public:
    explicit NotificationModule(ClientContext& client) : client_(client) {}
    void Init(std::function<void()> cb) override;
    void Ready() override {}
    void Destroy() override {}

    // Records are listed by identity: the same record at most once.
    std::vector<std::shared_ptr<NotificationInfo>> RepeatDayMessage;

    void Clean();
    void Send(const std::shared_ptr<NotificationInfo>& info);
    void Schedule(const std::string& title, const std::string& message, NotificationTime& time,
                  bool isRepeatDay = false);
    void AddRepeat(const std::shared_ptr<NotificationInfo>& info);
    void Register();

  private:
    ClientContext& client_;
};

}  // namespace client

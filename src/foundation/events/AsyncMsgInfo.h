// A message record of the deferred messenger: the id, the listener chain captured when the
// message was broadcast and its arguments. Records are pooled per id and reused.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/core/Delegate.h"

namespace foundation {

class AsyncMsgInfoBase {
  public:
    explicit AsyncMsgInfoBase(std::uint32_t eventType) : eventType(eventType) {}
    virtual ~AsyncMsgInfoBase() = default;

    virtual void Execute() = 0;
    // Drops the captured chain so a pooled record keeps no listener alive.
    virtual void Release() = 0;

    const std::uint32_t eventType;
    std::string strLog;
};

template <typename... Args>
class AsyncMsgInfo final : public AsyncMsgInfoBase {
  public:
    using AsyncMsgInfoBase::AsyncMsgInfoBase;

    void Set(std::vector<Delegate<Args...>> chain, Args... args) {
        cb = std::move(chain);
        params = std::tuple<Args...>(std::move(args)...);
    }

    void Execute() override {
        strLog.clear();
        for (const auto& listener : cb) {
            std::apply([&listener](const auto&... values) { listener(values...); }, params);
        }
    }

    void Release() override {
        cb.clear();
        params = {};
    }

    std::vector<Delegate<Args...>> cb;
    std::tuple<Args...> params;
};

}  // namespace foundation

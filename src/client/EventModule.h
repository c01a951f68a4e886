// A small registry of client events: each event number has a chain of listeners called in
// registration order. A listener that raises is logged and ends that trigger's chain; the
// caller never sees the error.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <vector>

#include "client/BaseModule.h"
#include "foundation/core/Delegate.h"

namespace client {

using EventArgs = std::vector<std::any>;
using ClientListener = foundation::Delegate<int32_t, const EventArgs&>;

class EventModule : public BaseModule {
  public:
    void Init(std::function<void()> cb) override { cb(); }
    void Ready() override {}
    void Destroy() override {}

    void Register(int32_t evt, const ClientListener& listener);
    // Takes away one occurrence (the latest) of an equal listener.
    void Remove(int32_t evt, const ClientListener& listener);
    void RemoveAll(int32_t evt);
    void RemoveAll();
    void Trigger(int32_t evt, const EventArgs& args);

    size_t ListenerCount(int32_t evt) const;

  private:
    std::map<int32_t, std::vector<ClientListener>> chains_;
};

}  // namespace client

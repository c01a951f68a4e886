// A handle of a client event: a number from a process-wide counter (the first handle gets 1)
// whose operations go to the current client's event module, and do nothing without a client.
#pragma once

#include <cstdint>

#include "client/EventModule.h"

namespace client {

class ClientEvent {
  public:
    ClientEvent() : ID(++EvtID) {}

    const int32_t ID;

    void Register(const ClientListener& listener) const;
    void Remove(const ClientListener& listener) const;
    void RemoveAll() const;
    void Trigger(const EventArgs& args = {}) const;

    static inline int32_t EvtID = 0;
};

}  // namespace client

/*
 * Forwards each handle operation, under the handle's ID, to the event module of the client that is
 * current at the moment of the call. Nothing is cached or queued, so a registration made without a
 * client is lost, not replayed later.
 */
#include "client/ClientEvent.h"

#include "client/Client.h"

namespace client {

namespace {
EventModule* CurrentEvents() {
    Client* client = Client::Ins();
    return client != nullptr ? client->Event : nullptr;
}
}  // namespace

void ClientEvent::Register(const ClientListener& listener) const {
    if (auto* events = CurrentEvents()) events->Register(ID, listener);
}
void ClientEvent::Remove(const ClientListener& listener) const {
    if (auto* events = CurrentEvents()) events->Remove(ID, listener);
}
void ClientEvent::RemoveAll() const {
    if (auto* events = CurrentEvents()) events->RemoveAll(ID);
}
void ClientEvent::Trigger(const EventArgs& args) const {
    if (auto* events = CurrentEvents()) events->Trigger(ID, args);
}

}  // namespace client

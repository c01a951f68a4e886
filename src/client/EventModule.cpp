/*
 * Keeps a chain of listeners per event number and calls a copy of it on each trigger. A chain
 * exists only while it has listeners, so an unknown number and an emptied one behave alike.
 */
#include "client/EventModule.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace client {

void EventModule::Register(int32_t evt, const ClientListener& listener) {
    // Equal listeners are not merged: one registered twice is called twice and needs two removals.
    chains_[evt].push_back(listener);
}

void EventModule::Remove(int32_t evt, const ClientListener& listener) {
    auto chain = chains_.find(evt);
    if (chain == chains_.end()) return;
    auto& parts = chain->second;
    auto last = std::find(parts.rbegin(), parts.rend(), listener);
    // Steps from the reverse iterator to the forward one for the same element: removing A from A,
    // B, A leaves A, B.
    if (last != parts.rend()) parts.erase(std::next(last).base());
    if (parts.empty()) chains_.erase(chain);
}

void EventModule::RemoveAll(int32_t evt) {
    chains_.erase(evt);
}

void EventModule::RemoveAll() {
    chains_.clear();
}

void EventModule::Trigger(int32_t evt, const EventArgs& args) {
    auto chain = chains_.find(evt);
    if (chain == chains_.end()) return;
    // A snapshot: listeners that register or remove others apply from the next trigger.
    const std::vector<ClientListener> parts = chain->second;
    // A listener removed during this pass is still called from the copy, so its target must
    // outlive the pass.
    try {
        for (const auto& part : parts) part(evt, args);
    } catch (const std::exception& error) {
        platform::Log("EventModule.Trigger " + std::to_string(evt) + ": " + error.what());
    } catch (...) {
        platform::Log("EventModule.Trigger " + std::to_string(evt) + ": unknown error");
    }
}

size_t EventModule::ListenerCount(int32_t evt) const {
    auto chain = chains_.find(evt);
    return chain == chains_.end() ? 0 : chain->second.size();
}

}  // namespace client

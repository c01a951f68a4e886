/*
 * Delivers the queued messages and manages the listener tables behind the messenger's templates.
 * Broadcast leaves a record in the queue; Update moves the queue into a second list, executes it
 * there and hands the executed records to a per-id pool, from which later broadcasts draw.
 * Cleanup, Remove and Update first touch the helper, then return quietly when there are no tables
 * to work on.
 */
#include "foundation/events/Messenger.h"

#include <exception>

#include "foundation/events/MessengerHelper.h"
#include "foundation/modules/EngineState.h"

namespace foundation {

Messenger::MessengerState& Messenger::State() {
    return EngineState<MessengerState>::Require("Messenger");
}

Messenger::MessengerState* Messenger::FindState() {
    return EngineState<MessengerState>::Find();
}

void Messenger::Touch() {
    MessengerHelper::EnsureCreated();
}

// Keeps at most one spare per id: if three records of id 5 are executed with the slot empty and no
// broadcast in between, the first fills it and the other two are destroyed on return.
void Messenger::ReturnToPool(std::unique_ptr<AsyncMsgInfoBase> record) {
    auto& pool = State().m_eventTypeList_Pool;
    if (pool.count(record->eventType) != 0) return;
    record->Release();
    std::uint32_t id = record->eventType;
    pool.emplace(id, std::move(record));
}

void Messenger::MarkAsPermanent(std::uint32_t eventType) {
    Touch();
    State().permanentMessages.push_back(eventType);
}

void Messenger::Cleanup() {
    Touch();
    MessengerState* found = FindState();
    if (found == nullptr) return;
    auto& state = *found;
    // Ids are collected first because Remove erases from the table this loop walks, which would
    // invalidate its iterator.
    std::vector<std::uint32_t> doomed;
    for (const auto& [id, chain] : state.m_eventListenTable) {
        bool permanent = std::find(state.permanentMessages.begin(), state.permanentMessages.end(),
                                   id) != state.permanentMessages.end();
        if (!permanent) doomed.push_back(id);
    }
    for (std::uint32_t id : doomed) Remove(id);
}

void Messenger::Remove(std::uint32_t eventType) {
    Touch();
    MessengerState* found = FindState();
    if (found == nullptr) return;
    auto& state = *found;
    auto& queue = state.m_eventTypeAsyncList;
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [eventType](const auto& r) { return r->eventType == eventType; }),
                queue.end());
    state.m_eventListenTable.erase(eventType);
}

void Messenger::Update() {
    Touch();
    MessengerState* found = FindState();
    if (found == nullptr) return;
    auto& state = *found;
    if (state.updating) return;  // a listener calling Update must not redeliver the batch
    state.updating = true;
    // Moving the batch out leaves the queue free for listeners that broadcast during delivery.
    for (auto& record : state.m_eventTypeAsyncList) {
        state.m_eventForUpdate.push_back(std::move(record));
    }
    state.m_eventTypeAsyncList.clear();

    std::exception_ptr firstError;
    const std::size_t count = state.m_eventForUpdate.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto& record = state.m_eventForUpdate[i];
        // An id may lose its table entry after queueing, for instance through an earlier listener
        // of this batch; its message is then dropped unexecuted.
        if (state.m_eventListenTable.count(record->eventType) == 0) continue;
        try {
            record->Execute();
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
        ReturnToPool(std::move(record));
    }
    state.m_eventForUpdate.clear();
    // Must come before the rethrow, or later calls would return at the guard above and deliver
    // nothing.
    state.updating = false;
    if (firstError) std::rethrow_exception(firstError);
}

bool Messenger::HasListeners(std::uint32_t eventType) {
    const MessengerState* state = FindState();
    return state != nullptr && state->m_eventListenTable.count(eventType) != 0;
}

std::size_t Messenger::QueuedCount() {
    const MessengerState* state = FindState();
    return state != nullptr ? state->m_eventTypeAsyncList.size() : 0;
}

void Messenger::Reset() {
    MessengerState* found = FindState();
    if (found == nullptr) return;
    auto& state = *found;
    state.m_eventListenTable.clear();
    state.permanentMessages.clear();
    state.m_eventTypeAsyncList.clear();
    state.m_eventForUpdate.clear();
    state.m_eventTypeList_Pool.clear();
    state.updating = false;
}

}  // namespace foundation

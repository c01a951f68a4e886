// The deferred messenger: listeners keyed by unsigned ids, messages delivered at once
// (BroadcastSync) or queued for the next frame (Broadcast / BroadcastAsync) and delivered by
// Update, which the "[MessengerHelper]" object calls once per frame. Its tables belong to the
// live engine: a new engine starts with none, and while no engine runs there are no listeners
// (adding one, or marking an id permanent, raises std::logic_error).
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "foundation/core/Delegate.h"
#include "foundation/core/Format.h"
#include "foundation/events/AsyncMsgInfo.h"
#include "foundation/events/ListenerChain.h"
#include "foundation/events/MessageId.h"

namespace foundation {

template <typename... Args>
using Callback = Delegate<Args...>;

// Raised when a listener is added or removed with a kind other than the id's listeners have.
class ListenerException : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

class Messenger {
  public:
    Messenger() = delete;

    template <typename... Args>
    static void AddListener(std::uint32_t eventType, const Callback<Args...>& handler) {
        static_assert(sizeof...(Args) <= 3, "Messenger callbacks take at most three arguments");
        Touch();
        auto& slot = State().m_eventListenTable[eventType];
        if (!slot) slot = std::make_unique<Chain<Args...>>("Callback");
        if (slot->Kind() != Chain<Args...>::KindOf()) {
            if (!slot->Empty()) {
                throw ListenerException(Format(
                    "Attempting to add listener with inconsistent signature for event type {0}. "
                    "Current listeners have type {1} and listener being added has type {2}",
                    eventType, slot->KindName(), CallbackKindName<Args...>("Callback")));
            }
            slot = std::make_unique<Chain<Args...>>("Callback");
        }
        static_cast<Chain<Args...>&>(*slot).Add(handler);
    }
    template <typename... Args>
    static void AddListener(MessageId eventType, const Callback<Args...>& handler) {
        AddListener(static_cast<std::uint32_t>(eventType), handler);
    }

    template <typename... Args>
    static void RemoveListener(std::uint32_t eventType, const Callback<Args...>& handler) {
        Touch();
        MessengerState* state = FindState();
        if (state == nullptr) return;
        auto& table = state->m_eventListenTable;
        auto found = table.find(eventType);
        if (found == table.end()) return;
        if (found->second->Empty()) {
            throw ListenerException(
                Format("Attempting to remove listener with for event type \"{0}\" but current "
                       "listener is null.",
                       eventType));
        }
        if (found->second->Kind() != Chain<Args...>::KindOf()) {
            throw ListenerException(Format(
                "Attempting to remove listener with inconsistent signature for event type {0}. "
                "Current listeners have type {1} and listener being removed has type {2}",
                eventType, found->second->KindName(), CallbackKindName<Args...>("Callback")));
        }
        static_cast<Chain<Args...>&>(*found->second).RemoveLast(handler);
        if (found->second->Empty()) Remove(eventType);
    }
    template <typename... Args>
    static void RemoveListener(MessageId eventType, const Callback<Args...>& handler) {
        RemoveListener(static_cast<std::uint32_t>(eventType), handler);
    }

    // Queues the message for the next frame's Update; the chain is captured now.
    template <typename... Args>
    static void Broadcast(std::uint32_t eventType, Args... args) {
        Touch();
        auto record = GetMsgInfo<Args...>(eventType, std::move(args)...);
        if (record) State().m_eventTypeAsyncList.push_back(std::move(record));
    }
    template <typename... Args>
    static void Broadcast(MessageId eventType, Args... args) {
        Broadcast(static_cast<std::uint32_t>(eventType), std::move(args)...);
    }
    template <typename... Args>
    static void BroadcastAsync(std::uint32_t eventType, Args... args) {
        Broadcast(eventType, std::move(args)...);
    }
    template <typename... Args>
    static void BroadcastAsync(MessageId eventType, Args... args) {
        Broadcast(static_cast<std::uint32_t>(eventType), std::move(args)...);
    }

    // Delivers at once.
    template <typename... Args>
    static void BroadcastSync(std::uint32_t eventType, Args... args) {
        Touch();
        auto record = GetMsgInfo<Args...>(eventType, std::move(args)...);
        if (!record) return;
        record->Execute();
        ReturnToPool(std::move(record));
    }
    template <typename... Args>
    static void BroadcastSync(MessageId eventType, Args... args) {
        BroadcastSync(static_cast<std::uint32_t>(eventType), std::move(args)...);
    }

    static void MarkAsPermanent(std::uint32_t eventType);
    static void MarkAsPermanent(MessageId eventType) {
        MarkAsPermanent(static_cast<std::uint32_t>(eventType));
    }
    // Forgets the listeners (and queued messages) of every id that is not permanent.
    static void Cleanup();
    // Drops the queued messages with that id, then forgets its listeners.
    static void Remove(std::uint32_t eventType);
    static void Remove(MessageId eventType) { Remove(static_cast<std::uint32_t>(eventType)); }

    // Delivers the messages queued before this call. Messages queued by listeners wait for the
    // next frame. A listener's error does not stop the batch: the rest is delivered, the batch
    // is emptied (never delivered again), and then the first error is raised to the caller.
    static void Update();

    static bool HasListeners(std::uint32_t eventType);
    static std::size_t QueuedCount();

    // Forgets everything, permanent ids included (a fresh world in a test).
    static void Reset();

  private:
    template <typename... Args>
    using Chain = ListenerChain<Args...>;

    struct MessengerState {
        std::map<std::uint32_t, std::unique_ptr<ListenerChainBase>> m_eventListenTable;
        std::vector<std::uint32_t> permanentMessages;
        std::vector<std::unique_ptr<AsyncMsgInfoBase>> m_eventTypeAsyncList;
        std::vector<std::unique_ptr<AsyncMsgInfoBase>> m_eventForUpdate;
        std::map<std::uint32_t, std::unique_ptr<AsyncMsgInfoBase>> m_eventTypeList_Pool;
        bool updating = false;
    };

    // The live engine's tables: made on first use (raises without an engine), or found.
    static MessengerState& State();
    static MessengerState* FindState();
    // Every use makes sure the per-frame driver exists in the live engine's scene.
    static void Touch();
    static void ReturnToPool(std::unique_ptr<AsyncMsgInfoBase> record);

    template <typename... Args>
    static std::unique_ptr<AsyncMsgInfo<Args...>> GetMsgInfo(std::uint32_t eventType,
                                                             Args... args) {
        MessengerState* existing = FindState();
        if (existing == nullptr) return nullptr;
        MessengerState& state = *existing;
        auto found = state.m_eventListenTable.find(eventType);
        if (found == state.m_eventListenTable.end() || found->second->Empty() ||
            found->second->Kind() != Chain<Args...>::KindOf()) {
            return nullptr;
        }
        std::unique_ptr<AsyncMsgInfo<Args...>> record;
        auto spare = state.m_eventTypeList_Pool.find(eventType);
        if (spare != state.m_eventTypeList_Pool.end()) {
            std::unique_ptr<AsyncMsgInfoBase> taken = std::move(spare->second);
            state.m_eventTypeList_Pool.erase(spare);
            if (auto* same = dynamic_cast<AsyncMsgInfo<Args...>*>(taken.get())) {
                taken.release();
                record.reset(same);
            }
        }
        if (!record) record = std::make_unique<AsyncMsgInfo<Args...>>(eventType);
        record->Set(static_cast<Chain<Args...>&>(*found->second).Snapshot(), std::move(args)...);
        return record;
    }
};

}  // namespace foundation

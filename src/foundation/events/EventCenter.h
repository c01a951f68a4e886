// The process-wide, immediate, typed broadcast of board-level signals keyed by EventDefine.
// Listeners of one event all share one kind (their argument types); a broadcast calls them in
// registration order, at once, from a snapshot of the chain taken when it starts. The table
// belongs to the live engine: a new engine starts with no listeners, and while no engine runs
// there are none (adding one raises std::logic_error).
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/core/Delegate.h"
#include "foundation/core/Format.h"
#include "foundation/events/EventDefine.h"
#include "foundation/events/ListenerChain.h"

namespace foundation {

template <typename... Args>
using CallBack = Delegate<Args...>;

// Raised for a registration, removal or broadcast of the wrong kind; carries the fixed message.
class EventCenterError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

class EventCenter {
  public:
    EventCenter() = delete;

    template <typename... Args>
    static void AddListener(EventDefine eventType, const CallBack<Args...>& callBack) {
        static_assert(sizeof...(Args) <= 5, "EventCenter callbacks take at most five arguments");
        Chain<Args...>& chain = OnListenerAdding<Args...>(eventType);
        chain.Add(callBack);
    }
    template <typename C, typename... Args>
    static void AddListener(EventDefine eventType, C* target, void (C::*method)(Args...)) {
        AddListener(eventType, CallBack<Args...>(target, method));
    }

    template <typename... Args>
    static void RemoveListener(EventDefine eventType, const CallBack<Args...>& callBack) {
        Chain<Args...>& chain = OnListenerRemoving<Args...>(eventType);
        chain.RemoveLast(callBack);
        OnListenerRemoved(eventType);
    }
    template <typename C, typename... Args>
    static void RemoveListener(EventDefine eventType, C* target, void (C::*method)(Args...)) {
        RemoveListener(eventType, CallBack<Args...>(target, method));
    }

    // The broadcast's kind is its argument types as written: Broadcast(e, 1, 2, 3) is of kind
    // CallBack<int, int, int>; name the types to pass references (Broadcast<const T&>(e, t)).
    template <typename... Args>
    static void Broadcast(EventDefine eventType, Args... args) {
        ChainTable* table = FindTable();
        if (table == nullptr) return;
        auto found = table->find(eventType);
        if (found == table->end()) return;
        if (found->second->Kind() != Chain<Args...>::KindOf()) {
            throw EventCenterError(
                Format("广播事件错误：事件{0}对应委托具有不同的类型", ToString(eventType)));
        }
        auto listeners = static_cast<Chain<Args...>&>(*found->second).Snapshot();
        for (const auto& listener : listeners) listener(args...);
    }

    // Whether the event has at least one listener (its key is present).
    static bool HasListeners(EventDefine eventType) {
        const ChainTable* table = FindTable();
        return table != nullptr && table->count(eventType) != 0;
    }

    // Forgets every listener (a restarted game begins with an empty table).
    static void Clear() {
        if (ChainTable* table = FindTable()) table->clear();
    }

  private:
    template <typename... Args>
    using Chain = ListenerChain<Args...>;
    using ChainTable = std::map<EventDefine, std::unique_ptr<ListenerChainBase>>;

    // The live engine's table: made on first use (raises without an engine), or found.
    static ChainTable& Table();
    static ChainTable* FindTable();

    template <typename... Args>
    static Chain<Args...>& OnListenerAdding(EventDefine eventType) {
        auto& slot = Table()[eventType];
        if (!slot) slot = std::make_unique<Chain<Args...>>("CallBack");
        if (slot->Kind() != Chain<Args...>::KindOf()) {
            if (!slot->Empty()) {
                throw EventCenterError(Format(
                    "尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}"
                    "，要添加的委托类型为{2}",
                    ToString(eventType), slot->KindName(), CallbackKindName<Args...>("CallBack")));
            }
            slot = std::make_unique<Chain<Args...>>("CallBack");
        }
        return static_cast<Chain<Args...>&>(*slot);
    }

    template <typename... Args>
    static Chain<Args...>& OnListenerRemoving(EventDefine eventType) {
        ChainTable* table = FindTable();
        if (table == nullptr || table->count(eventType) == 0) {
            throw EventCenterError(Format("移除监听错误：没有事件码{0}", ToString(eventType)));
        }
        auto found = table->find(eventType);
        if (found->second->Empty()) {
            throw EventCenterError(
                Format("移除监听错误：事件{0}没有对应的委托", ToString(eventType)));
        }
        if (found->second->Kind() != Chain<Args...>::KindOf()) {
            throw EventCenterError(
                Format("移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}"
                       "，要移除的委托类型为{2}",
                       ToString(eventType), found->second->KindName(),
                       CallbackKindName<Args...>("CallBack")));
        }
        return static_cast<Chain<Args...>&>(*found->second);
    }

    static void OnListenerRemoved(EventDefine eventType) {
        ChainTable& table = Table();
        auto found = table.find(eventType);
        if (found != table.end() && found->second->Empty()) table.erase(found);
    }
};

}  // namespace foundation

// Finite state machines owned by an object of type T: typed states (FsmState<T>), named data
// and integer events. Every precondition failure raises BrambleException with its fixed
// message and leaves the machine as it was.
#pragma once

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/Delegate.h"
#include "foundation/core/Format.h"
#include "foundation/fsm/FsmBase.h"
#include "foundation/fsm/Variable.h"

namespace foundation {

template <typename T>
class Fsm;

// Receives the machine, the sender and the user data, but not the event id; a handler subscribed
// to several ids can't tell them apart from its arguments alone.
template <typename T>
using FsmEventHandler = Delegate<Fsm<T>&, const std::any&, const std::any&>;

// Base of the states of a machine owned by a T. The hooks are protected and reached by Fsm<T> as a
// friend. Subscriptions belong to the state object, so they survive leaving and re-entering it.
// OwnerType is what StateType::Of reads to recognise a state class.
template <typename T>
class FsmState {
  public:
    using OwnerType = T;
    virtual ~FsmState() = default;

  protected:
    virtual void OnInit(Fsm<T>& /*fsm*/) {}
    virtual void OnEnter(Fsm<T>& /*fsm*/) {}
    virtual void OnUpdate(Fsm<T>& /*fsm*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnLeave(Fsm<T>& /*fsm*/, bool /*isShutdown*/) {}
    // An override that doesn't call this version keeps its subscriptions after the machine shuts
    // down.
    virtual void OnDestroy(Fsm<T>& /*fsm*/) { m_EventHandlers.clear(); }

    void SubscribeEvent(int eventId, const FsmEventHandler<T>& handler) {
        if (!handler) throw BrambleException("Event handler is invalid.");
        m_EventHandlers[eventId].push_back(handler);
    }
    void UnsubscribeEvent(int eventId, const FsmEventHandler<T>& handler) {
        if (!handler) throw BrambleException("Event handler is invalid.");
        auto found = m_EventHandlers.find(eventId);
        if (found == m_EventHandlers.end()) return;
        auto& chain = found->second;
        auto last = std::find(chain.rbegin(), chain.rend(), handler);
        // Removes one subscription, the latest equal one: from A, B, A, removing A leaves A, B. A
        // reverse iterator's base() lies one element further on, hence the std::next.
        if (last != chain.rend()) chain.erase(std::next(last).base());
    }

    template <typename S>
    void ChangeState(Fsm<T>& fsm) {
        ChangeState(&fsm, StateType::Of<S>());
    }
    // Lets a state switch its machine from inside a hook or handler.
    void ChangeState(Fsm<T>* fsm, const StateType& stateType);

  private:
    friend class Fsm<T>;

    void OnEvent(Fsm<T>& fsm, const std::any& sender, int eventId, const std::any& userData) {
        auto found = m_EventHandlers.find(eventId);
        if (found == m_EventHandlers.end()) return;
        // If a handler changes the machine's state, the remaining handlers in this copy still run,
        // although their state is no longer current.
        auto chain = found->second;  // handlers may subscribe or unsubscribe while it runs
        for (const auto& handler : chain) handler(fsm, sender, userData);
    }

    std::map<int, std::vector<FsmEventHandler<T>>> m_EventHandlers;
};

// Shares ownership of its states but holds its owner as a plain pointer that it never deletes. The
// current state is either null or one of the states in m_States.
template <typename T>
class Fsm final : public FsmBase {
  public:
    using StateList = std::vector<std::shared_ptr<FsmState<T>>>;

    Fsm(std::string name, T* owner, const StateList& states) : FsmBase(std::move(name)) {
        if (owner == nullptr) throw BrambleException("FSM owner is invalid.");
        if (states.empty()) throw BrambleException("FSM states is invalid.");
        // Checked for the whole list before the loop below, so a null entry is reported before any
        // state has had OnInit.
        for (const auto& state : states) {
            if (!state) throw BrambleException("FSM states is invalid.");
        }
        m_Owner = owner;
        for (const auto& state : states) {
            // The key is the object's run-time type, built by the same TypeFullName that
            // StateType::FullName uses, so lookups match. Two states of the same class therefore
            // collide.
            std::string stateName = TypeFullName(typeid(*state));
            if (m_States.count(stateName) != 0) {
                throw BrambleException(
                    Format("FSM '{0}' state '{1}' is already exist.", FullName(), stateName));
            }
            m_States.emplace(stateName, state);
            stateOrder_.push_back(state.get());
            // Runs as the list is being filled: with three states, the first OnInit sees a state
            // count of 1 and can't find the other two yet. The owner is already set.
            state->OnInit(*this);
        }
    }

    T* Owner() const { return m_Owner; }
    const std::type_info& OwnerType() const override { return typeid(T); }
    int FsmStateCount() const override { return static_cast<int>(m_States.size()); }
    bool IsRunning() const override { return m_CurrentState != nullptr; }
    bool IsDestroyed() const override { return m_IsDestroyed; }
    FsmState<T>* CurrentState() const { return m_CurrentState; }
    std::optional<std::string> CurrentStateName() const override {
        if (m_CurrentState == nullptr) return std::nullopt;
        return TypeFullName(typeid(*m_CurrentState));
    }
    float CurrentStateTime() const override { return m_CurrentStateTime; }

    template <typename S>
    void Start() {
        Start(StateType::Of<S>());
    }
    void Start(const StateType& stateType) {
        if (IsRunning()) throw BrambleException("FSM is running, can not start again.");
        CheckStateType(stateType);
        // The lookup comes before any member changes, so a failed start leaves the machine
        // stopped. After Shutdown no states are held, so a destroyed machine can't be started
        // again.
        FsmState<T>* state = GetState(stateType);
        if (state == nullptr) {
            throw BrambleException(Format("FSM '{0}' can not start state '{1}' which is not exist.",
                                          FullName(), stateType.FullName()));
        }
        m_CurrentStateTime = 0;
        m_CurrentState = state;
        m_CurrentState->OnEnter(*this);
    }

    template <typename S>
    bool HasState() const {
        return GetState<S>() != nullptr;
    }
    bool HasState(const StateType& stateType) const { return GetState(stateType) != nullptr; }

    template <typename S>
    S* GetState() const {
        // Matches the exact class S; asking for a base class of a held state finds nothing.
        return dynamic_cast<S*>(GetState(StateType::Of<S>()));
    }
    FsmState<T>* GetState(const StateType& stateType) const {
        CheckStateType(stateType);
        auto found = m_States.find(stateType.FullName());
        return found == m_States.end() ? nullptr : found->second.get();
    }
    // In the order the states were given.
    std::vector<FsmState<T>*> GetAllStates() const { return stateOrder_; }

    template <typename S>
    void ChangeState() {
        ChangeState(StateType::Of<S>());
    }
    void ChangeState(const StateType& stateType) {
        if (m_CurrentState == nullptr) throw BrambleException("Current state is invalid.");
        FsmState<T>* state = GetState(stateType);
        if (state == nullptr) {
            throw BrambleException(
                Format("FSM '{0}' can not change state to '{1}' which is not exist.", FullName(),
                       stateType.FullName()));
        }
        // The old state is still current here, with its time intact, so OnLeave can read both.
        // Changing to the state that is already current isn't special: it gets OnLeave, then
        // OnEnter, and its time restarts.
        m_CurrentState->OnLeave(*this, false);
        m_CurrentStateTime = 0;
        m_CurrentState = state;
        // State and time are already switched, so OnEnter may itself change state again.
        m_CurrentState->OnEnter(*this);
    }

    void FireEvent(const std::any& sender, int eventId) { FireEvent(sender, eventId, {}); }
    void FireEvent(const std::any& sender, int eventId, const std::any& userData) {
        if (m_CurrentState == nullptr) throw BrambleException("Current state is invalid.");
        // Goes to the current state alone; subscriptions held by other states stay silent.
        m_CurrentState->OnEvent(*this, sender, eventId, userData);
    }

    bool HasData(const std::string& name) const {
        CheckDataName(name);
        return m_Datas.count(name) != 0;
    }
    // None for a name that holds nothing.
    std::shared_ptr<Variable<>> GetData(const std::string& name) const {
        CheckDataName(name);
        auto found = m_Datas.find(name);
        return found == m_Datas.end() ? nullptr : found->second;
    }
    // None also when the entry is of another kind.
    template <typename TData>
    std::shared_ptr<TData> GetData(const std::string& name) const {
        return std::dynamic_pointer_cast<TData>(GetData(name));
    }
    void SetData(const std::string& name, std::shared_ptr<Variable<>> data) {
        CheckDataName(name);
        // Replaces an earlier entry of that name. A null `data` still makes an entry: HasData is
        // then true while GetData returns null.
        m_Datas[name] = std::move(data);
    }
    bool RemoveData(const std::string& name) {
        CheckDataName(name);
        return m_Datas.erase(name) != 0;
    }

    void Update(float elapseSeconds, float realElapseSeconds) override {
        if (m_CurrentState == nullptr) return;
        // Counts elapseSeconds, not the real time, and does so before OnUpdate: after a start, two
        // updates of 0.5 let the state read 0.5 and then 1.0. A change made in OnUpdate resets
        // this to 0, and the new state gets its first OnUpdate with the next call.
        m_CurrentStateTime += elapseSeconds;
        m_CurrentState->OnUpdate(*this, elapseSeconds, realElapseSeconds);
    }

    void Shutdown() override {
        if (m_CurrentState != nullptr) {
            m_CurrentState->OnLeave(*this, true);
            m_CurrentState = nullptr;
            m_CurrentStateTime = 0;
        }
        // Reaches the states in their given order, even if the machine never started. States and
        // data must still be held here, because OnDestroy may look them up and stateOrder_ has
        // only plain pointers into m_States. A second Shutdown finds no states and calls no hooks.
        for (FsmState<T>* state : stateOrder_) state->OnDestroy(*this);
        stateOrder_.clear();
        m_States.clear();
        m_Datas.clear();
        m_IsDestroyed = true;
    }

    int currentStateId = 0;
    int ID = 0;

  private:
    static void CheckStateType(const StateType& stateType) {
        if (stateType.type == nullptr) throw BrambleException("State type is invalid.");
        // Separates a type that can't belong to this machine, either no state at all or a state of
        // another owner type, from a valid state it doesn't hold. The latter passes here and makes
        // GetState return null.
        if (stateType.owner == nullptr || *stateType.owner != typeid(T)) {
            throw BrambleException(Format("State type '{0}' is invalid.", stateType.FullName()));
        }
    }
    static void CheckDataName(const std::string& name) {
        if (name.empty()) throw BrambleException("Data name is invalid.");
    }

    T* m_Owner = nullptr;
    std::map<std::string, std::shared_ptr<FsmState<T>>> m_States;
    // The same states as m_States, which sorts by name; this keeps the order in which they were
    // given.
    std::vector<FsmState<T>*> stateOrder_;
    std::map<std::string, std::shared_ptr<Variable<>>> m_Datas;
    FsmState<T>* m_CurrentState = nullptr;
    float m_CurrentStateTime = 0;
    bool m_IsDestroyed = false;
};

template <typename T>
void FsmState<T>::ChangeState(Fsm<T>* fsm, const StateType& stateType) {
    // These checks precede the machine's own, so a wrong state type is reported as such even when
    // the machine isn't running.
    if (fsm == nullptr) throw BrambleException("FSM is invalid.");
    if (stateType.type == nullptr) throw BrambleException("State type is invalid.");
    if (stateType.owner == nullptr || *stateType.owner != typeid(T)) {
        throw BrambleException(Format("State type '{0}' is invalid.", stateType.FullName()));
    }
    fsm->ChangeState(stateType);
}

}  // namespace foundation

// Hosts every state machine under its full name (owner type, or owner type "." name) and
// updates them each frame. Machines are shared: a machine destroyed while the manager walks
// its list stays valid to the walk and is skipped.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundation/fsm/BrambleModule.h"
#include "foundation/fsm/Fsm.h"

namespace foundation {

class FsmManager final : public BrambleModule {
  public:
    int Priority() const override { return 60; }
    int Count() const { return static_cast<int>(m_Fsms.size()); }

    bool HasFsm(const std::type_info* ownerType, std::string_view name = "") const;
    template <typename T>
    bool HasFsm(std::string_view name = "") const {
        return HasFsm(&typeid(T), name);
    }

    std::shared_ptr<FsmBase> GetFsm(const std::type_info* ownerType,
                                    std::string_view name = "") const;
    template <typename T>
    std::shared_ptr<Fsm<T>> GetFsm(std::string_view name = "") const {
        return std::dynamic_pointer_cast<Fsm<T>>(GetFsm(&typeid(T), name));
    }

    bool DestroyFsm(const std::type_info* ownerType, std::string_view name = "");
    template <typename T>
    bool DestroyFsm(std::string_view name = "") {
        return DestroyFsm(&typeid(T), name);
    }
    bool DestroyFsm(FsmBase* fsm);

    template <typename T>
    std::shared_ptr<Fsm<T>> CreateFsm(T* owner, const typename Fsm<T>::StateList& states) {
        return CreateFsm<T>("", owner, states);
    }
    template <typename T>
    std::shared_ptr<Fsm<T>> CreateFsm(std::string name, T* owner,
                                      const typename Fsm<T>::StateList& states) {
        std::string fullName = Utility::Text::GetFullName<T>(name);
        if (Find(fullName) != nullptr) {
            throw BrambleException(Format("Already exist FSM '{0}'.", fullName));
        }
        auto fsm = std::make_shared<Fsm<T>>(std::move(name), owner, states);
        m_Fsms.emplace_back(std::move(fullName), fsm);
        return fsm;
    }

    // In creation order.
    std::vector<std::shared_ptr<FsmBase>> GetAllFsms() const;

    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

  private:
    std::shared_ptr<FsmBase> Find(const std::string& fullName) const;

    // Kept in creation order, which is also the order GetAllFsms reports.
    std::vector<std::pair<std::string, std::shared_ptr<FsmBase>>> m_Fsms;
    std::vector<std::shared_ptr<FsmBase>> m_TempFsms;
};

}  // namespace foundation

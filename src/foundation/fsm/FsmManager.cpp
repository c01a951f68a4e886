/*
 * Machines sit in one creation-ordered list and are found by a linear scan on the full name built
 * from owner type and name. HasFsm, GetFsm and DestroyFsm refuse a null owner type with a
 * BrambleException before that name is built. OnUpdate and Shutdown loop over copies of the shared
 * pointers, so a machine's own code can remove entries without disturbing the loop.
 */
#include "foundation/fsm/FsmManager.h"

#include <algorithm>

namespace foundation {

namespace {
void CheckOwnerType(const std::type_info* ownerType) {
    if (ownerType == nullptr) throw BrambleException("Owner type is invalid.");
}
}  // namespace

std::shared_ptr<FsmBase> FsmManager::Find(const std::string& fullName) const {
    for (const auto& [key, fsm] : m_Fsms) {
        if (key == fullName) return fsm;
    }
    return nullptr;
}

bool FsmManager::HasFsm(const std::type_info* ownerType, std::string_view name) const {
    CheckOwnerType(ownerType);
    return Find(Utility::Text::GetFullName(ownerType, name)) != nullptr;
}

std::shared_ptr<FsmBase> FsmManager::GetFsm(const std::type_info* ownerType,
                                            std::string_view name) const {
    CheckOwnerType(ownerType);
    return Find(Utility::Text::GetFullName(ownerType, name));
}

bool FsmManager::DestroyFsm(const std::type_info* ownerType, std::string_view name) {
    CheckOwnerType(ownerType);
    std::string fullName = Utility::Text::GetFullName(ownerType, name);
    auto found = std::find_if(m_Fsms.begin(), m_Fsms.end(),
                              [&](const auto& entry) { return entry.first == fullName; });
    if (found == m_Fsms.end()) return false;
    // The local share keeps the machine alive once erase has dropped the list's entry. Shutdown
    // thus runs with the name already free, and a lookup made from inside it no longer finds this
    // machine.
    std::shared_ptr<FsmBase> fsm = found->second;
    m_Fsms.erase(found);
    fsm->Shutdown();
    return true;
}

bool FsmManager::DestroyFsm(FsmBase* fsm) {
    if (fsm == nullptr) throw BrambleException("FSM is invalid.");
    return DestroyFsm(&fsm->OwnerType(), fsm->Name());
}

std::vector<std::shared_ptr<FsmBase>> FsmManager::GetAllFsms() const {
    std::vector<std::shared_ptr<FsmBase>> all;
    for (const auto& [key, fsm] : m_Fsms) all.push_back(fsm);
    return all;
}

void FsmManager::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    // Clearing comes before the empty check so that references kept from the previous call are
    // dropped even when no machine is left.
    m_TempFsms.clear();
    if (m_Fsms.empty()) return;
    for (const auto& [key, fsm] : m_Fsms) m_TempFsms.push_back(fsm);
    // The walk works on its own copy (machines may be created or destroyed by a state's
    // update); it runs from the last machine to the first.
    std::vector<std::shared_ptr<FsmBase>> walk = m_TempFsms;
    // A machine created during the walk is not in the copy, so its first update comes with the
    // next call.
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
        if ((*it)->IsDestroyed()) continue;
        (*it)->Update(elapseSeconds, realElapseSeconds);
    }
}

void FsmManager::Shutdown() {
    for (const auto& fsm : GetAllFsms()) fsm->Shutdown();
    m_Fsms.clear();
    m_TempFsms.clear();
}

}  // namespace foundation

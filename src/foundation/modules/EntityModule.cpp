/*
 * Keeps raw entity pointers in per-group maps held by the live engine, and drives their init,
 * update and hide calls. AddEntity makes the group and its container node on demand, and the
 * lookups only read, returning null when there is no registry or no match. OnUpdate visits groups
 * in enum order and, within a group, entities by rising id. The maps are static state shared by
 * all module objects of an engine, while initEntites belongs to one object.
 */
#include "foundation/modules/EntityModule.h"

#include <array>
#include <vector>

#include "foundation/modules/EngineState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace foundation {

std::string ToString(EntityGroupType type) {
    static constexpr std::array<const char*, 8> kNames = {"Default", "Player", "Monster", "Weapon",
                                                          "Effect",  "Skill",  "Scene",   "Box"};
    auto index = static_cast<int>(type);
    // The range check covers values cast from outside the enum: 7 gives "Box", while 9 falls
    // through and gives "9".
    if (index >= 0 && index < static_cast<int>(kNames.size())) return kNames[index];
    return std::to_string(index);
}

int EntityModule::AddEntity(EntityGroupType groupId, IEntity* entity) {
    Registry& registry = EngineState<Registry>::Require("EntityModule");
    auto& group = registry.dicAllEntity[groupId];
    if (!group) {
        group = std::make_unique<EntityGroup>();
        group->groupId = groupId;
        group->groupName = ToString(groupId);
    }
    // Tested apart from the group's creation, so an existing group whose container reference is
    // empty gets a new node on the next add.
    if (!group->container) {
        group->container = platform::Engine::Current()->Root()->CreateChild(group->groupName);
    }
    // IEntity and Component are unrelated types, so this cross-cast yields null for an entity that
    // is no component; such an entity is registered without a place in the node tree.
    if (auto* component = dynamic_cast<platform::Component*>(entity);
        component != nullptr && group->container && component->GetNode() != nullptr) {
        component->GetNode()->SetParent(group->container.Get());
    }
    // One counter serves all groups, which keeps an id unique across them. Shutdown leaves it
    // untouched: after ids 1 and 2, the next entity gets 3 even if the groups were cleared in
    // between.
    int id = registry.entityIndex++;
    group->DicEntity[id] = entity;
    return id;
}

IEntity* EntityModule::GetEntity(int entityId) {
    const Registry* registry = EngineState<Registry>::Find();
    if (registry == nullptr) return nullptr;
    for (const auto& [type, group] : registry->dicAllEntity) {
        auto found = group->DicEntity.find(entityId);
        if (found != group->DicEntity.end()) return found->second;
    }
    return nullptr;
}

EntityGroup* EntityModule::GetEntityGroup(EntityGroupType groupType) {
    const Registry* registry = EngineState<Registry>::Find();
    if (registry == nullptr) return nullptr;
    auto found = registry->dicAllEntity.find(groupType);
    return found == registry->dicAllEntity.end() ? nullptr : found->second.get();
}

int EntityModule::NextEntityIndex() {
    const Registry* registry = EngineState<Registry>::Find();
    // Without a registry the default of a fresh one is returned, 1, which is the id the first
    // AddEntity would hand out.
    return registry != nullptr ? registry->entityIndex : Registry{}.entityIndex;
}

void EntityModule::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    // The pointers are copied out first so that an entity may call AddEntity from OnInit or
    // OnUpdate without changing the maps under the loop; the newcomer is updated from the next
    // call on.
    std::vector<IEntity*> all;
    if (const Registry* registry = EngineState<Registry>::Find()) {
        for (const auto& [type, group] : registry->dicAllEntity) {
            for (const auto& [id, entity] : group->DicEntity) all.push_back(entity);
        }
    }
    // All OnInit calls finish before the first OnUpdate, so entities can rely on each other being
    // initialised.
    if (!initEntites) {
        initEntites = true;
        for (IEntity* entity : all) entity->OnInit();
    }
    for (IEntity* entity : all) entity->OnUpdate(elapseSeconds, realElapseSeconds);
}

void EntityModule::Shutdown() {
    // Reset before the registry check, so the next OnUpdate runs the init pass again even if no
    // engine was live here.
    initEntites = false;
    Registry* registry = EngineState<Registry>::Find();
    if (registry == nullptr) return;
    for (const auto& [type, group] : registry->dicAllEntity) {
        for (const auto& [id, entity] : group->DicEntity) {
            // Hiding comes first because the entity's own node is destroyed right after; the
            // group's container goes last, once its entities are done.
            entity->OnHide();
            if (auto* component = dynamic_cast<platform::Component*>(entity);
                component != nullptr && component->GetNode() != nullptr) {
                component->GetNode()->Destroy();
            }
        }
        group->DicEntity.clear();
        if (group->container) group->container->Destroy();
    }
    registry->dicAllEntity.clear();
}

}  // namespace foundation

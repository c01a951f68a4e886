#include "foundation/modules/EntityModule.h"

#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace foundation {

std::string ToString(EntityGroupType type) {
    static constexpr std::array<const char*, 8> kNames = {"Default", "Player", "Monster", "Weapon",
                                                          "Effect",  "Skill",  "Scene",   "Box"};
    auto index = static_cast<int>(type);
    if (index >= 0 && index < static_cast<int>(kNames.size())) return kNames[index];
    return std::to_string(index);
}

int EntityModule::AddEntity(EntityGroupType groupId, IEntity* entity) {
    auto& group = dicAllEntity[groupId];
    if (!group) {
        group = std::make_unique<EntityGroup>();
        group->groupId = groupId;
        group->groupName = ToString(groupId);
    }
    platform::Engine* engine = platform::Engine::Current();
    if (!group->container && engine != nullptr) {
        group->container = engine->Root()->CreateChild(group->groupName);
    }
    if (auto* component = dynamic_cast<platform::Component*>(entity);
        component != nullptr && group->container && component->GetNode() != nullptr) {
        component->GetNode()->SetParent(group->container.Get());
    }
    int id = entityIndex++;
    group->DicEntity[id] = entity;
    return id;
}

IEntity* EntityModule::GetEntity(int entityId) {
    for (const auto& [type, group] : dicAllEntity) {
        auto found = group->DicEntity.find(entityId);
        if (found != group->DicEntity.end()) return found->second;
    }
    return nullptr;
}

EntityGroup* EntityModule::GetEntityGroup(EntityGroupType groupType) {
    auto found = dicAllEntity.find(groupType);
    return found == dicAllEntity.end() ? nullptr : found->second.get();
}

void EntityModule::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    std::vector<IEntity*> all;
    for (const auto& [type, group] : dicAllEntity) {
        for (const auto& [id, entity] : group->DicEntity) all.push_back(entity);
    }
    if (!initEntites) {
        initEntites = true;
        for (IEntity* entity : all) entity->OnInit();
    }
    for (IEntity* entity : all) entity->OnUpdate(elapseSeconds, realElapseSeconds);
}

void EntityModule::Shutdown() {
    for (const auto& [type, group] : dicAllEntity) {
        for (const auto& [id, entity] : group->DicEntity) {
            entity->OnHide();
            if (auto* component = dynamic_cast<platform::Component*>(entity);
                component != nullptr && component->GetNode() != nullptr) {
                component->GetNode()->Destroy();
            }
        }
        group->DicEntity.clear();
        if (group->container) group->container->Destroy();
    }
    dicAllEntity.clear();
    initEntites = false;
}

}  // namespace foundation

// A small registry of game entities by group. Entities that are components are moved under
// their group's container node, named after the group type. The groups and the entity count
// (the design's static fields) belong to the live engine; a new engine starts with none.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/fsm/BrambleModule.h"
#include "platform/engine/Ref.h"

namespace platform {
class Node;
}

namespace foundation {

enum class EntityGroupType {
    Default = 0,
    Player = 1,
    Monster = 2,
    Weapon = 3,
    Effect = 4,
    Skill = 5,
    Scene = 6,
    Box = 7
};

std::string ToString(EntityGroupType type);

class IEntity {
  public:
    virtual ~IEntity() = default;
    virtual void OnInit() = 0;
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
};

struct EntityGroup {
    EntityGroupType groupId = EntityGroupType::Default;
    std::string groupName;
    std::map<int, IEntity*> DicEntity;
    platform::Ref<platform::Node> container;
};

class EntityModule final : public BrambleModule {
  public:
    // Registers the entity under the current entityIndex (then counts up) and returns that id.
    // The entity must outlive its registration (Shutdown destroys component entities' nodes).
    // Raises std::logic_error while no engine runs.
    static int AddEntity(EntityGroupType groupId, IEntity* entity);
    static IEntity* GetEntity(int entityId);
    static EntityGroup* GetEntityGroup(EntityGroupType groupType);
    static int NextEntityIndex();

    // The first call initialises every registered entity; every call updates them all.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // Hides every entity, destroys the nodes of component entities and forgets all groups.
    void Shutdown() override;

  private:
    struct Registry {
        std::map<EntityGroupType, std::unique_ptr<EntityGroup>> dicAllEntity;
        int entityIndex = 1;
    };
    bool initEntites = false;
};

}  // namespace foundation

// Instances of screen templates, pooled per template so that a screen closed without
// destruction can be reused. The pool object is the stack's own node: new and returned
// instances wait under it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/UITemplate.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class Node;
}

namespace foundation {

struct UIPoolObjList {
    UITemplatePtr Template;
    std::vector<platform::Ref<platform::Node>> _spawned;
    // Waiting for reuse, oldest first.
    std::vector<platform::Ref<platform::Node>> _despawned;
};

class UIPool : public platform::Component {
  public:
    // A live, active instance: the oldest waiting one, or a new one. OnUISpawned is called on
    // its root's pool behaviours.
    platform::Node* Spawn(const UITemplatePtr& templ);
    // Nothing for a missing instance or one this pool did not hand out. Without `destroy` it
    // waits (inactive, under the pool object) for reuse.
    void Despawn(platform::Node* ins, bool destroy);
    // Empties every pool, destroying all instances (handed out and waiting) when `destroy`.
    void Clean(bool destroy);

    // Counts for tools and tests.
    int SpawnedCount(const std::string& templateName) const;
    int DespawnedCount(const std::string& templateName) const;

  private:
    platform::Node* TakeInstance(UIPoolObjList& list);

    std::map<std::string, std::unique_ptr<UIPoolObjList>> _templateToList;
    struct Handed {
        platform::Ref<platform::Node> instance;
        UIPoolObjList* list;
    };
    std::map<const platform::Node*, Handed> _insToList;
};

}  // namespace foundation

/*
 * Hands out screen instances and takes them back, with one list per template name. Spawn takes a
 * waiting instance or makes one, records it in _insToList, activates it and then notifies its
 * behaviours; Despawn finds the list again through that record. The raw list pointers in the
 * records stay valid because the lists are held by unique_ptr and Clean empties both maps
 * together.
 */
#include "foundation/ui/UIPool.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/ui/UIBehaviour.h"
#include "platform/engine/Node.h"

namespace foundation {

platform::Node* UIPool::TakeInstance(UIPoolObjList& list) {
    // A waiting instance may have been destroyed from outside. Such an entry is dropped with a log
    // line and the search goes on: with a destroyed A ahead of a live B, A is logged and B is
    // returned.
    while (!list._despawned.empty()) {
        platform::Ref<platform::Node> candidate = list._despawned.front();
        list._despawned.erase(list._despawned.begin());
        if (candidate && !candidate->IsDestroyPending()) {
            list._spawned.push_back(candidate);
            return candidate.Get();
        }
        Log(Format("生成物体:{0}时出错，回收池中的一个实例为空，你是否手动的销毁了该物体",
                   list.Template->name));
    }
    platform::Node* created = list.Template->instantiate(GetNode());
    if (created == nullptr) {
        throw std::runtime_error("template " + list.Template->name + " made no instance");
    }
    list._spawned.push_back(created);
    return created;
}

platform::Node* UIPool::Spawn(const UITemplatePtr& templ) {
    // The template first used under a name stays with the list until Clean; a later template
    // object of the same name draws on that list and its instantiate function.
    auto& slot = _templateToList[templ->name];
    if (!slot) {
        slot = std::make_unique<UIPoolObjList>();
        slot->Template = templ;
    }
    platform::Node* instance = TakeInstance(*slot);
    _insToList[instance] = Handed{instance, slot.get()};
    instance->SetActive(true);
    for (IUIPoolBehaviour* behaviour : instance->GetComponents<IUIPoolBehaviour>()) {
        behaviour->OnUISpawned();
    }
    return instance;
}

void UIPool::Despawn(platform::Node* ins, bool destroy) {
    if (ins == nullptr) return;
    auto found = _insToList.find(ins);
    // A new node can get the address of a destroyed one and so match its key. The Ref is compared
    // as well, to tell the two apart.
    if (found == _insToList.end() || found->second.instance.Get() != ins) return;
    UIPoolObjList* list = found->second.list;
    auto& spawned = list->_spawned;
    spawned.erase(std::remove_if(spawned.begin(), spawned.end(),
                                 [ins](const auto& ref) { return ref.Get() == ins; }),
                  spawned.end());
    if (!destroy) list->_despawned.push_back(ins);
    // The record goes before the callbacks run, so a second Despawn of this node from inside
    // OnUIDespawn ends at the lookup above.
    _insToList.erase(found);
    for (IUIPoolBehaviour* behaviour : ins->GetComponents<IUIPoolBehaviour>()) {
        behaviour->OnUIDespawn();
    }
    if (!destroy) {
        ins->SetActive(false);
        ins->SetParent(GetNode());
    } else {
        ins->Destroy();
    }
}

// Without `destroy` the nodes live on but are forgotten, and a later Despawn of one does nothing.
void UIPool::Clean(bool destroy) {
    for (auto& [name, list] : _templateToList) {
        if (destroy) {
            for (auto& ref : list->_spawned) {
                if (ref) ref->Destroy();
            }
            for (auto& ref : list->_despawned) {
                if (ref) ref->Destroy();
            }
        }
        list->_spawned.clear();
        list->_despawned.clear();
    }
    _templateToList.clear();
    _insToList.clear();
}

int UIPool::SpawnedCount(const std::string& templateName) const {
    auto found = _templateToList.find(templateName);
    return found == _templateToList.end() ? 0 : static_cast<int>(found->second->_spawned.size());
}

int UIPool::DespawnedCount(const std::string& templateName) const {
    auto found = _templateToList.find(templateName);
    return found == _templateToList.end() ? 0 : static_cast<int>(found->second->_despawned.size());
}

}  // namespace foundation

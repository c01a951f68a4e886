// The engine's side of the component lifecycle: activation and deferred destruction.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineGuard.h"
#include "platform/engine/Log.h"
#include "platform/engine/PointerDispatcher.h"
#include "platform/store/PlayerDatabase.h"

namespace platform {

using detail::Guarded;

// ---- lifecycle ----

void Engine::ActivateComponent(Component* c) {
    // Awake runs at most once per component. The flag goes up before the call, so a nested
    // activation from inside Awake, or an Awake that throws, cannot run it again.
    if (!c->awoken_) {
        c->awoken_ = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
    }
    // Tested after Awake, so an Awake that disables its component or deactivates the node
    // suppresses OnEnable. enabledCalled_ keeps OnEnable and OnDisable in pairs.
    if (c->enabled_ && !c->enabledCalled_ && !c->destroyPending_ && c->node_->activeInHierarchy_) {
        c->enabledCalled_ = true;
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    }
}

void Engine::DeactivateComponent(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

void Engine::OnHierarchyActivated(Node* node) {
    node->activeInHierarchy_ = true;
    // Indexed, with the size read again each turn, because a callback may attach components and
    // reallocate the vector. One attached meanwhile has already been activated by AttachComponent,
    // and the repeat here does nothing.
    for (size_t i = 0; i < node->components_.size() && node->activeInHierarchy_; ++i) {
        ActivateComponent(node->components_[i].get());
    }
    // Callbacks may add, move or reorder children, so the walk uses a copy of the pointers.
    std::vector<Node*> children;
    for (const auto& child : node->children_) children.push_back(child.get());
    for (Node* child : children) {
        if (!node->activeInHierarchy_) {
            break;  // a callback deactivated us again
        }
        // Skips a child that a callback moved elsewhere, switched off or already activated.
        if (child->parent_ == node && child->activeSelf_ && !child->activeInHierarchy_) {
            OnHierarchyActivated(child);
        }
    }
}

void Engine::OnHierarchyDeactivated(Node* node) {
    // Cleared before the callbacks, so a node attached or switched on below this one during
    // OnDisable stays inactive.
    node->activeInHierarchy_ = false;
    for (size_t i = 0; i < node->components_.size(); ++i) {
        DeactivateComponent(node->components_[i].get());
    }
    std::vector<Node*> children;
    for (const auto& child : node->children_) children.push_back(child.get());
    for (Node* child : children) {
        if (child->parent_ == node && child->activeInHierarchy_) {
            OnHierarchyDeactivated(child);
        }
    }
}

void Engine::ScheduleDestroy(Node* node) {
    pendingNodeDestroy_.push_back(node);
}
void Engine::ScheduleDestroy(Component* component) {
    pendingComponentDestroy_.push_back(component);
}

void Engine::DestroyComponentsOf(Node* node) {
    for (const auto& child : node->children_) {
        // Descendants hear OnDestroy before their ancestors. Components that never awoke are not
        // told at all.
        DestroyComponentsOf(child.get());
    }
    for (const auto& component : node->components_) {
        Component* c = component.get();
        if (c->awoken_) {
            c->awoken_ = false;
            Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
}

void Engine::DestroyNow(Node* node) {
    // Detaching deactivates the subtree (OnDisable), then every awoken component hears
    // OnDestroy, then the memory goes and every Ref to the subtree reads empty.
    std::unique_ptr<Node> owned = node->DetachFromParent();
    // The node has no parent by now, so an error reported from OnDestroy gives a path starting at
    // this node's own name.
    DestroyComponentsOf(node);
    owned.reset();
}

void Engine::FinishDestruction() {
    // Taken before the loop: a request raised by an OnDestroy below stays set for the next call.
    const bool unload = unloadAfterDestruction_;
    unloadAfterDestruction_ = false;
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!pendingNodeDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // The batch is held as Refs because destroying one entry can free another, such as a
        // component's whole node; the freed one then reads null and is skipped. The queues are
        // emptied first so that new requests land in the next pass.
        std::vector<Ref<Component>> components(pendingComponentDestroy_.begin(),
                                               pendingComponentDestroy_.end());
        pendingComponentDestroy_.clear();
        std::vector<Ref<Node>> nodes(pendingNodeDestroy_.begin(), pendingNodeDestroy_.end());
        pendingNodeDestroy_.clear();
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (c == nullptr) continue;
            Node* node = c->node_;
            DeactivateComponent(c);
            if (c->awoken_) {
                c->awoken_ = false;
                Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
            auto& list = node->components_;
            // Looked up only after the callbacks, which may have shifted the list.
            auto it =
                std::find_if(list.begin(), list.end(),
                             [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            if (it != list.end()) {
                // Moved out first, so the destructor runs once the list no longer holds an empty
                // slot.
                std::unique_ptr<Component> doomed = std::move(*it);
                list.erase(it);
            }
            MarkDirty();
        }
        for (const Ref<Node>& ref : nodes) {
            if (Node* node = ref.Get()) {
                DestroyNow(node);
            }
        }
    }
    if (unload) {
        assets_->UnloadUnused();  // the old scene's pictures and sounds
    }
}

}  // namespace platform

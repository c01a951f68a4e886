// The node tree. Every node has a name, an active flag, an owning parent, ordered children
// (sibling order is draw order: later siblings draw on top), a rect transform (see
// RectTransform.h: canvas units, y down) and components. The engine's scene root covers the
// 1080 x 1920 canvas, so the root's local space is canvas space.
//
//   platform::Node* panel = engine.Root()->CreateChild("Panel");
//   panel->SetAnchors({0, 0}, {1, 1});  panel->SetSizeDelta({-96, -96});
//   auto* image = panel->AddComponent<Image>();
//   platform::Node* ok = engine.Root()->Find("Panel/Buttons/Ok");   // null when absent
//   panel->SetActive(false);                 // OnDisable on the subtree
//   panel->Destroy();                        // gone at the end of the frame
//   Vec2 local = ok->CanvasToLocal(pointerCanvasPosition);
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"

namespace platform {

class Engine;

class Node final : public Object {
  public:
    ~Node() override;

    Engine& GetEngine() const { return *engine_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // ---- hierarchy ----
    Node* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int index) const;  // null when out of range
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    // A new child at the end of the sibling list, with the default rect transform.
    Node* CreateChild(std::string name);
    // Moves this node under `parent` (the scene root when null), last among its siblings.
    // With worldPositionStays the node keeps its canvas position.
    void SetParent(Node* parent, bool worldPositionStays = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Node* ancestor) const;  // true for the node itself too
    // "A/B/C" below this node; empty path is this node. Null when a step is missing.
    Node* Find(std::string_view path) const;
    // Names from the scene root (exclusive) down to this node, joined by '/'.
    std::string Path() const;
    // Path of this node relative to `ancestor` ("" for the ancestor itself).
    std::string PathFrom(const Node* ancestor) const;

    // ---- active flags ----
    bool ActiveSelf() const { return activeSelf_; }
    // Active itself, every ancestor active, and attached to the scene.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // ---- rect transform ----
    const RectTransform& GetRectTransform() const { return rect_; }
    void SetRectTransform(const RectTransform& t);
    Vec2 AnchorMin() const { return rect_.anchorMin; }
    Vec2 AnchorMax() const { return rect_.anchorMax; }
    Vec2 Pivot() const { return rect_.pivot; }
    Vec2 AnchoredPosition() const { return rect_.anchoredPosition; }
    Vec2 SizeDelta() const { return rect_.sizeDelta; }
    Vec2 LocalScale() const { return rect_.localScale; }
    float Rotation() const { return rect_.rotation; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetLocalScale(Vec2 v);
    void SetRotation(float degrees);

    // The rectangle's size (anchors' span plus sizeDelta); SetSize keeps the anchors.
    Vec2 Size() const;
    void SetSize(Vec2 size);
    // The rectangle in the node's own local space (origin at the pivot).
    Rect LocalRect() const;
    // Pivot position in the parent's local space; setting it moves anchoredPosition.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 p);
    // Pivot position in canvas space ("world" position).
    Vec2 Position() const;
    void SetPosition(Vec2 canvasPoint);
    // Local space -> parent space, and local space -> canvas.
    Transform2D LocalToParent() const;
    Transform2D LocalToCanvasTransform() const;
    Vec2 LocalToCanvas(Vec2 localPoint) const;
    Vec2 CanvasToLocal(Vec2 canvasPoint) const;
    // Axis-aligned canvas bounds of the rectangle, and its centre in canvas units.
    Rect CanvasBounds() const;
    Vec2 CanvasCenter() const;

    // ---- components ----
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get());
                typed != nullptr && !component->IsDestroyPending()) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // Depth first from this node; inactive nodes are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeSelf_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectComponents(found, includeInactive);
        return found;
    }
    // This node or the nearest ancestor with a T.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* node = this; node != nullptr; node = node->parent_) {
            if (T* found = node->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // ---- destruction ----
    // Deferred to the end of the frame (with the whole subtree); Refs read empty after that.
    void Destroy();
    bool IsDestroyPending() const { return destroyPending_; }

  private:
    friend class Engine;
    friend class TemplateLoader;
    Node(Engine* engine, std::string name);

    template <class T>
    void CollectComponents(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeSelf_) {
            return;
        }
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr) {
                found.push_back(typed);
            }
        }
        for (const auto& child : children_) {
            child->CollectComponents(found, includeInactive);
        }
    }

    void TransformChanged(bool sizeMayChange);
    void NotifySizeChanged();
    void InvalidateSizes();
    void UpdateActiveInHierarchy();
    std::unique_ptr<Node> DetachFromParent();
    void AdoptChild(std::unique_ptr<Node> child, int index);

    Engine* engine_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool isSceneRoot_ = false;
    // Size() walks up to the root; the answer is kept until a size change above or here,
    // which NotifySizeChanged reports to the whole subtree anyway.
    mutable Vec2 cachedSize_;
    mutable bool sizeCached_ = false;
};

template <class T>
void FieldVisitor::ComponentField(std::string_view name, Ref<T>& value) {
    ComponentNodeField(name, typeid(T).name(), [&value](Node* node) {
        T* found = node->GetComponent<T>();
        value = found;
        return found != nullptr;
    });
}

}  // namespace platform

// Components give nodes behaviour. Widgets and game behaviours derive from Component and
// override the calls they need; the engine calls them in the frame loop's order.
//
//   class Spinner : public platform::Component {
//     public:
//       void Update() override { GetNode()->SetRotation(GetNode()->Rotation() + 90 * dt()); }
//       void OnPointerClick(platform::PointerEventData& e) override { ... }
//       void DeclareFields(platform::FieldVisitor& f) override { f.Field("speed", speed_); }
//   };
//   auto* spinner = node->AddComponent<Spinner>();
//   engine.Components().Register<Spinner>("Spinner");   // so templates can attach it
//
// Lifecycle (as the engine calls it): Awake once when the node is first active in the
// hierarchy (after template fields are set); OnEnable each time the component becomes enabled
// and active; Start once before its first Update; Update / FixedUpdate / LateUpdate while
// active and enabled; OnDisable when it stops being so; OnDestroy once before it is deleted
// (only if it was awoken). Destruction is deferred to the end of the frame.
//
// Pointer callbacks: a callback a component does not override leaves the event to the next
// node up the hierarchy (bubbling); overriding it makes this node the handler.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Fields.h"
#include "platform/engine/PointerEvent.h"
#include "platform/engine/Ref.h"
#include "platform/render/DrawList.h"

namespace platform {

class Node;
class Engine;
struct DrawContext;
class Routine;
class RoutineHandle;
class Canvas;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    Node* GetNode() const { return node_; }
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Deferred to the end of the frame; Refs read empty after that.
    void Destroy();
    bool IsDestroyPending() const { return destroyPending_; }

    // The name the component registry knows this type by (empty when never registered).
    const std::string& TypeName() const { return typeName_; }

    // Starts a routine that ends with this component or when its node stops being active
    // (include "platform/engine/Routine.h").
    RoutineHandle StartRoutine(Routine routine);

    // Asks the engine to draw the next frame (call when something visible changed).
    void MarkDirty() const;

    // Decorative motion (sparkles, an ornament's idle spin): what this component changes and
    // keeps awake in its updates is drawn like any change, but when nothing else moves the
    // desktop loop shows it at a lower rate, and not at all while the window is hidden.
    bool IsDecorative() const { return decorative_; }
    void SetDecorative(bool decorative) { decorative_ = decorative; }

    // Template fields, see Fields.h.
    virtual void DeclareFields(FieldVisitor&) {}

    // ---- lifecycle ----
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Application events: paused (minimised or hidden) and resumed, focus, orderly quit.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // The node's rectangle size changed (layout that depends on size runs here).
    virtual void OnRectTransformChanged() {}

    // ---- pointer events (see the comment at the top about bubbling) ----
    virtual void OnPointerDown(PointerEventData& e) { e.handled = false; }
    virtual void OnPointerUp(PointerEventData& e) { e.handled = false; }
    virtual void OnPointerClick(PointerEventData& e) { e.handled = false; }
    virtual void OnPointerEnter(PointerEventData& e) { e.handled = false; }
    virtual void OnPointerExit(PointerEventData& e) { e.handled = false; }
    virtual void OnBeginDrag(PointerEventData& e) { e.handled = false; }
    virtual void OnDrag(PointerEventData& e) { e.handled = false; }
    virtual void OnEndDrag(PointerEventData& e) { e.handled = false; }
    // The mouse wheel (e.scrollDelta) and two fingers pinching (e.pinchScale about e.position).
    virtual void OnScroll(PointerEventData& e) { e.handled = false; }
    virtual void OnPinch(PointerEventData& e) { e.handled = false; }

    // ---- drawing and hit testing (used by widgets) ----
    // Appends this component's draw commands; called in tree order for active nodes.
    virtual void OnDraw(DrawContext&) {}
    // The pointer can land on this component's node (an Image or Text with raycast target).
    virtual bool IsRaycastTarget() const { return false; }
    // A control that takes a click now: the mouse pointer shows a hand over it.
    virtual bool ShowsHandCursor() const { return false; }
    // Whether a point in the node's local space hits; the default is the node's rectangle.
    virtual bool HitTest(Vec2 localPoint) const;
    // Mask: children are drawn and hit only inside this node's rectangle.
    virtual bool ClipsChildren() const { return false; }
    // CanvasGroup: alpha multiplied into the whole subtree; whether the subtree takes pointer
    // hits; whether its widgets are interactable.
    virtual float GroupAlpha() const { return 1.0f; }
    // The drawing layer this component makes of its node (Canvas.h); asked for every node of
    // every walk, so it is a virtual call rather than a cast.
    virtual const Canvas* AsDrawingLayer() const { return nullptr; }
    virtual bool GroupBlocksRaycasts() const { return true; }
    virtual bool GroupInteractable() const { return true; }

  private:
    friend class Node;
    friend class Engine;
    friend class ComponentRegistry;
    Node* node_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable yet
    bool destroyPending_ = false;
    bool decorative_ = false;
};

}  // namespace platform

/*
 * Implements the node tree: ownership, activation, path lookup and rect layout. A parent owns its
 * children through unique_ptr, and each child points back with a raw parent_. Every re-parenting
 * goes through DetachFromParent and AdoptChild, which also refresh sizes and the active state.
 * Sizes are cached per node and derive from the parent's size, so a change travels down the
 * subtree. Activation callbacks and destruction are handed to the engine, and changes to the tree
 * or layout mark it dirty.
 */
#include "platform/engine/Node.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "platform/engine/Engine.h"

namespace platform {

Node::Node(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Node::~Node() {
    // Children first, then components, so a component's destructor never sees a half-gone
    // subtree below it.
    children_.clear();
    components_.clear();
}

Node* Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children_[index].get();
}

// The tree keeps ownership; the returned pointer is only borrowed. The child is appended last.
Node* Node::CreateChild(std::string name) {
    std::unique_ptr<Node> child = engine_->NewNode(std::move(name));
    Node* raw = child.get();
    AdoptChild(std::move(child), ChildCount());
    return raw;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (isSceneRoot_) {
        throw std::logic_error("the scene root cannot be re-parented");
    }
    if (parent == nullptr) {
        parent = engine_->Root();
    }
    // IsChildOf counts the node itself, so this also rejects making a node its own parent.
    if (parent->IsChildOf(this)) {
        throw std::logic_error("cannot parent node \"" + name_ + "\" under its own subtree");
    }
    // Read before detaching, since it depends on the old ancestors. Only the pivot's canvas point
    // is restored; rotation and scale follow the new parent.
    const Vec2 canvasPosition = Position();
    // Detaching deactivates the node and adopting activates it again, so enabled components of an
    // active node hear OnDisable and then OnEnable even when both parents are active.
    std::unique_ptr<Node> self = DetachFromParent();
    parent->AdoptChild(std::move(self), parent->ChildCount());
    if (worldPositionStays) {
        SetPosition(canvasPosition);
    }
}

int Node::SiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    const int current = SiblingIndex();
    // Out-of-range values go to the nearest end: with four siblings, 9 becomes 3 and -1 becomes 0.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == current) {
        return;
    }
    std::unique_ptr<Node> self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    // The index is the final position, counted after removal. Moving A from 0 to 2 in A B C D
    // leaves B C D, and the insert gives B C A D.
    siblings.insert(siblings.begin() + index, std::move(self));
    engine_->MarkDirty();
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

// Walks down one name at a time from this node; an empty path returns the node itself, and a
// missing step returns null. Among children of the same name the first wins.
Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty() && node != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) {
            continue;  // tolerate "A//B" and a trailing slash
        }
        const Node* next = nullptr;
        for (const auto& child : node->children_) {
            // A child waiting for destruction is still in the list; skipping it lets a replacement
            // of the same name be found.
            if (child->name_ == step && !child->destroyPending_) {
                next = child.get();
                break;
            }
        }
        node = next;
    }
    return const_cast<Node*>(node);
}

// Names are collected from this node upwards and joined in reverse. The ancestor and the scene
// root are left out, so root/A/B/C seen from A gives "B/C". An ancestor that is not above this
// node has no effect, and the path then runs from the top.
std::string Node::PathFrom(const Node* ancestor) const {
    std::vector<const std::string*> names;
    for (const Node* node = this; node != nullptr && node != ancestor && !node->isSceneRoot_;
         node = node->parent_) {
        names.push_back(&node->name_);
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += **it;
    }
    return path;
}

std::string Node::Path() const {
    return PathFrom(nullptr);
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // This is the node's own switch. Under an inactive parent it is only remembered, and callbacks
    // wait until the parent becomes active.
    activeSelf_ = active;
    UpdateActiveInHierarchy();
    engine_->MarkDirty();
}

void Node::UpdateActiveInHierarchy() {
    // The scene root has no parent and depends on its own switch alone; any other node without a
    // parent counts as inactive.
    const bool parentActive = isSceneRoot_ || (parent_ != nullptr && parent_->activeInHierarchy_);
    const bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) {
        return;
    }
    if (now) {
        engine_->OnHierarchyActivated(this);
    } else {
        engine_->OnHierarchyDeactivated(this);
    }
}

// Hands ownership to the caller, who must keep the result: dropping it deletes this node. Returns
// null if there is no parent.
std::unique_ptr<Node> Node::DetachFromParent() {
    Node* parent = parent_;
    if (parent == nullptr) {
        return nullptr;
    }
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::unique_ptr<Node>& n) { return n.get() == this; });
    assert(it != siblings.end());
    // Taken out before the erase, which would otherwise delete the node while this method is
    // running on it.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    InvalidateSizes();  // detached, the node measures itself against the canvas
    // With parent_ now null this deactivates the subtree, so OnDisable runs while the node is
    // still alive.
    UpdateActiveInHierarchy();
    engine_->MarkDirty();
    return self;
}

void Node::AdoptChild(std::unique_ptr<Node> child, int index) {
    Node* raw = child.get();
    index = std::clamp(index, 0, ChildCount());
    children_.insert(children_.begin() + index, std::move(child));
    // The parent link comes first because the steps below read it. Sizes are refreshed before
    // activation, so Awake and OnEnable already measure against the new parent.
    raw->parent_ = this;
    engine_->MarkDirty();
    raw->NotifySizeChanged();
    raw->UpdateActiveInHierarchy();
}

// ---- rect transform ----

void Node::SetRectTransform(const RectTransform& t) {
    if (rect_ == t) {
        return;
    }
    rect_ = t;
    TransformChanged(true);
}

// The last argument tells whether Size() may be affected. Position, scale and rotation do not
// enter into it, so those setters mark the engine dirty without walking the subtree.
#define NONOGRAM_NODE_SETTER(Setter, member, sizeMayChange) \
    void Node::Setter(decltype(rect_.member) v) {           \
        if (rect_.member == v) {                            \
            return;                                         \
        }                                                   \
        rect_.member = v;                                   \
        TransformChanged(sizeMayChange);                    \
    }
NONOGRAM_NODE_SETTER(SetAnchorMin, anchorMin, true)
NONOGRAM_NODE_SETTER(SetAnchorMax, anchorMax, true)
NONOGRAM_NODE_SETTER(SetPivot, pivot, true)
NONOGRAM_NODE_SETTER(SetAnchoredPosition, anchoredPosition, false)
NONOGRAM_NODE_SETTER(SetSizeDelta, sizeDelta, true)
NONOGRAM_NODE_SETTER(SetLocalScale, localScale, false)
NONOGRAM_NODE_SETTER(SetRotation, rotation, false)
#undef NONOGRAM_NODE_SETTER

void Node::SetAnchors(Vec2 min, Vec2 max) {
    if (rect_.anchorMin == min && rect_.anchorMax == max) {
        return;
    }
    rect_.anchorMin = min;
    rect_.anchorMax = max;
    TransformChanged(true);
}

void Node::TransformChanged(bool sizeMayChange) {
    engine_->MarkDirty();
    if (sizeMayChange) {
        NotifySizeChanged();
    }
}

// Drops the caches only, without calling components; NotifySizeChanged does both.
void Node::InvalidateSizes() {
    sizeCached_ = false;
    for (const auto& child : children_) {
        child->InvalidateSizes();
    }
}

void Node::NotifySizeChanged() {
    sizeCached_ = false;
    // A pivot change moves the children's frame too, so every descendant hears of it; the
    // callbacks are cheap and only widgets with size-dependent layout override them.
    for (size_t i = 0; i < components_.size(); ++i) {
        // A component hears no layout change before its Awake or after its OnDestroy.
        if (components_[i]->awoken_) {
            components_[i]->OnRectTransformChanged();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->NotifySizeChanged();
    }
}

namespace {

struct ParentFrame {
    Vec2 size;
    Vec2 pivot;
};

ParentFrame FrameOf(const Node* parent) {
    if (parent == nullptr) {
        // A node without a parent is laid out against the full canvas, with the pivot at (0, 0).
        return {{kCanvasWidth, kCanvasHeight}, {0, 0}};
    }
    return {parent->Size(), parent->Pivot()};
}

}  // namespace

Vec2 Node::Size() const {
    if (isSceneRoot_) {
        return {kCanvasWidth, kCanvasHeight};
    }
    if (!sizeCached_) {
        const ParentFrame frame = FrameOf(parent_);
        // The anchors span a share of the parent and sizeDelta is added to it. Anchors 0.25 to
        // 0.75 in a parent 400 wide with a sizeDelta of 20 give 0.5 * 400 + 20 = 220. With equal
        // anchors the size is just sizeDelta.
        cachedSize_ = {(rect_.anchorMax.x - rect_.anchorMin.x) * frame.size.x + rect_.sizeDelta.x,
                       (rect_.anchorMax.y - rect_.anchorMin.y) * frame.size.y + rect_.sizeDelta.y};
        sizeCached_ = true;
    }
    return cachedSize_;
}

void Node::SetSize(Vec2 size) {
    const ParentFrame frame = FrameOf(parent_);
    // Solves the formula in Size() for sizeDelta: a width of 300 with anchors 0 to 1 in a parent
    // 400 wide stores -100. The anchors stay, so the node still stretches when its parent is
    // resized.
    SetSizeDelta({size.x - (rect_.anchorMax.x - rect_.anchorMin.x) * frame.size.x,
                  size.y - (rect_.anchorMax.y - rect_.anchorMin.y) * frame.size.y});
}

Rect Node::LocalRect() const {
    const Vec2 size = Size();
    // Local coordinates have their origin at the pivot: a width of 200 with pivot 0.5 runs from
    // -100 to 100.
    return {-rect_.pivot.x * size.x, -rect_.pivot.y * size.y, size.x, size.y};
}

Transform2D Node::LocalToParent() const {
    if (isSceneRoot_) {
        return {};
    }
    const ParentFrame frame = FrameOf(parent_);
    return ComputeRectGeometry(rect_, frame.size, frame.pivot).localToParent;
}

Vec2 Node::LocalPosition() const {
    const Transform2D t = LocalToParent();
    return {t.tx, t.ty};
}

void Node::SetLocalPosition(Vec2 p) {
    const ParentFrame frame = FrameOf(parent_);
    const Vec2 reference = AnchorReferencePoint(rect_, frame.size, frame.pivot);
    // The anchored position is an offset from the anchor reference point: with a reference x of
    // 50, a target x of 80 stores 30.
    SetAnchoredPosition({p.x - reference.x, p.y - reference.y});
}

Transform2D Node::LocalToCanvasTransform() const {
    Transform2D t = LocalToParent();
    for (const Node* node = parent_; node != nullptr; node = node->parent_) {
        // Each ancestor multiplies from the left, so a point passes through the node's own
        // transform first and the topmost one last.
        t = Multiply(node->LocalToParent(), t);
    }
    return t;
}

Vec2 Node::Position() const {
    const Transform2D t = LocalToCanvasTransform();
    return {t.tx, t.ty};
}

void Node::SetPosition(Vec2 canvasPoint) {
    if (parent_ == nullptr) {
        SetLocalPosition(canvasPoint);
        return;
    }
    // Brings the canvas point into the parent's space, where local positions are measured.
    SetLocalPosition(Inverse(parent_->LocalToCanvasTransform()).Apply(canvasPoint));
}

Vec2 Node::LocalToCanvas(Vec2 localPoint) const {
    return LocalToCanvasTransform().Apply(localPoint);
}

Vec2 Node::CanvasToLocal(Vec2 canvasPoint) const {
    return Inverse(LocalToCanvasTransform()).Apply(canvasPoint);
}

Rect Node::CanvasBounds() const {
    return TransformBounds(LocalToCanvasTransform(), LocalRect());
}

Vec2 Node::CanvasCenter() const {
    const Rect r = LocalRect();
    // Differs from Position(), which is the pivot: with pivot (0, 0) and size 200 by 100 the local
    // centre is (100, 50).
    return LocalToCanvas({r.x + r.w / 2, r.y + r.h / 2});
}

// ---- components and destruction ----

Component* Node::AttachComponent(std::unique_ptr<Component> component) {
    if (component->node_ != nullptr) {
        throw std::logic_error("component already belongs to a node");
    }
    Component* raw = component.get();
    // Set before activation, because Awake and OnEnable may run inside this call and need their
    // node. On an inactive node they wait until it is activated.
    raw->node_ = this;
    components_.push_back(std::move(component));
    engine_->MarkDirty();
    if (activeInHierarchy_) {
        engine_->ActivateComponent(raw);
    }
    return raw;
}

void Node::Destroy() {
    if (isSceneRoot_) {
        throw std::logic_error("the scene root cannot be destroyed");
    }
    // Queued once however often this is called. The node stays in the tree, still active, until
    // the engine's FinishDestruction.
    if (!destroyPending_) {
        destroyPending_ = true;
        engine_->ScheduleDestroy(this);
    }
}

}  // namespace platform

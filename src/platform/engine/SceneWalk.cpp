/*
 * Walks the node tree once for drawing and once for hit testing, with the same traversal, so that
 * what lies on top on screen is also what a point hits first. Walker computes each node's frame,
 * inherited alpha and raycast blocking, and reports them to a visitor. Subtrees whose canvas
 * overrides sorting are queued as layers, walked later and sorted by order. DrawVisitor collects
 * one command list per layer, RaycastVisitor one hit per layer; the two functions at the end join
 * or search these in sorted order.
 */
#include "platform/engine/SceneWalk.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/DrawContext.h"
#include "platform/engine/Node.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {

// A subtree drawn as its own layer, with what it inherits from above.
struct Layer {
    // The values below are captured where the subtree was found, so that it can be walked later as
    // if still in place. Clips are not among them: a layer is not clipped by the masking nodes
    // above it.
    Node* node = nullptr;
    int order = 0;
    int discovery = 0;
    Transform2D parentTransform;
    Vec2 parentSize;
    Vec2 parentPivot;
    float alpha = 1;
    bool blocksRaycasts = true;
};

// The first enabled canvas that overrides sorting decides; further ones on the same node are
// ignored.
const Canvas* OwnLayerCanvas(const Node& node) {
    for (const auto& component : node.Components()) {
        if (const Canvas* canvas = component->AsDrawingLayer();
            canvas != nullptr && canvas->Enabled() && canvas->OverrideSorting()) {
            return canvas;
        }
    }
    return nullptr;
}

struct NodeFrame {
    Transform2D transform;
    Vec2 size;
    Rect localRect;
};

NodeFrame FrameIn(const Node& node, const Transform2D& parentTransform, Vec2 parentSize,
                  Vec2 parentPivot) {
    // The root's own RectTransform is not consulted. Its origin is the canvas's top-left corner
    // rather than a pivot.
    if (node.Parent() == nullptr) {  // the scene root is the canvas
        return {
            parentTransform, {kCanvasWidth, kCanvasHeight}, {0, 0, kCanvasWidth, kCanvasHeight}};
    }
    const RectGeometry g = ComputeRectGeometry(node.GetRectTransform(), parentSize, parentPivot);
    return {Multiply(parentTransform, g.localToParent), g.size, g.localRect};
}

// Shared traversal: Visit(node, frame, alpha, blocks, layer) per active node in draw order;
// clip enter/leave around children of masking nodes. Layers found are queued.
template <class Visitor>
class Walker {
  public:
    explicit Walker(Visitor& visitor) : visitor_(visitor) {}

    void Run(Node& root) {
        // The scene itself is layer 0 with order 0, so layers with a negative order end up beneath
        // it.
        layers_.push_back({&root, 0, 0, {}, {kCanvasWidth, kCanvasHeight}, {0, 0}, 1, true});
        // Walk may append layers, including ones nested in other layers, so the size is read again
        // on each pass. The layer is copied because an append can reallocate the vector.
        for (size_t i = 0; i < layers_.size(); ++i) {
            const Layer layer = layers_[i];
            visitor_.BeginLayer(static_cast<int>(i));
            Walk(*layer.node, layer.parentTransform, layer.parentSize, layer.parentPivot,
                 layer.alpha, layer.blocksRaycasts, true);
        }
        order_.resize(layers_.size());
        for (size_t i = 0; i < layers_.size(); ++i) {
            order_[i] = static_cast<int>(i);
        }
        // Stability keeps layers of equal order in the sequence they were found: orders 0, 5, -1,
        // 5 give the indices 2, 0, 1, 3.
        std::stable_sort(order_.begin(), order_.end(),
                         [this](int a, int b) { return layers_[a].order < layers_[b].order; });
    }

    // Layer indices from bottom to top.
    const std::vector<int>& SortedLayers() const { return order_; }

  private:
    void Walk(Node& node, const Transform2D& parentTransform, Vec2 parentSize, Vec2 parentPivot,
              float alpha, bool blocks, bool layerRoot) {
        // Returning here drops the whole subtree, layers inside it included.
        if (!node.ActiveSelf() || node.IsDestroyPending()) {
            return;
        }
        // A layer's root is exempt, otherwise it would queue itself again without end. The alpha
        // and blocking stored are those from above; the node's own factors are applied when the
        // layer is walked.
        if (!layerRoot) {
            if (const Canvas* canvas = OwnLayerCanvas(node)) {
                layers_.push_back({&node, canvas->SortingOrder(), static_cast<int>(layers_.size()),
                                   parentTransform, parentSize, parentPivot, alpha, blocks});
                return;
            }
        }
        const NodeFrame frame = FrameIn(node, parentTransform, parentSize, parentPivot);
        bool clips = false;
        for (const auto& component : node.Components()) {
            if (!component->Enabled()) {
                continue;
            }
            // alpha and blocks are by-value parameters, so changes reach this node and its
            // descendants but not its siblings. Alphas multiply, 0.5 inside 0.5 giving 0.25, and
            // once blocks is false nothing further down can restore it.
            alpha *= component->GroupAlpha();
            blocks = blocks && component->GroupBlocksRaycasts();
            clips = clips || component->ClipsChildren();
        }
        // Visited before its children, so they lie on top of it, and before the clip opens, so a
        // masking node does not clip its own drawing.
        visitor_.Visit(node, frame, alpha, blocks);
        if (node.ChildCount() == 0) {
            return;
        }
        if (clips) {
            visitor_.PushClip(node, frame);
        }
        // Must agree with FrameIn, which starts the root's rectangle at (0, 0); another pivot
        // would shift all its children.
        const Vec2 pivot = node.Parent() == nullptr ? Vec2{0, 0} : node.Pivot();
        for (const auto& child : node.Children()) {
            Walk(*child, frame.transform, frame.size, pivot, alpha, blocks, false);
        }
        if (clips) {
            visitor_.PopClip();
        }
    }

    Visitor& visitor_;
    std::vector<Layer> layers_;
    std::vector<int> order_;
};

class DrawVisitor {
  public:
    DrawVisitor(Renderer* renderer, TextSystem* text, float canvasScale)
        : renderer_(renderer), text_(text), canvasScale_(canvasScale) {}

    void BeginLayer(int index) {
        // Lists are indexed like Walker's layers, in discovery order; sorting happens only when
        // they are joined.
        if (static_cast<int>(layers_.size()) <= index) {
            layers_.resize(index + 1);
        }
        current_ = index;
    }
    void Visit(Node& node, const NodeFrame& frame, float alpha, bool) {
        DrawList& list = layers_[current_];
        DrawContext ctx{list,  renderer_,   text_, &node, frame.transform, frame.localRect,
                        alpha, canvasScale_};
        for (const auto& component : node.Components()) {
            if (component->Enabled()) {
                component->OnDraw(ctx);
            }
        }
    }
    void PushClip(Node&, const NodeFrame& frame) {
        layers_[current_].commands.push_back(
            PushClipCommand{TransformBounds(frame.transform, frame.localRect)});
    }
    void PopClip() { layers_[current_].commands.push_back(PopClipCommand{}); }

    std::vector<DrawList>& Layers() { return layers_; }

  private:
    Renderer* renderer_;
    TextSystem* text_;
    float canvasScale_;
    std::vector<DrawList> layers_;
    int current_ = 0;
};

class RaycastVisitor {
  public:
    explicit RaycastVisitor(Vec2 point) : point_(point) {}

    void BeginLayer(int index) {
        if (static_cast<int>(hits_.size()) <= index) {
            hits_.resize(index + 1, nullptr);
        }
        current_ = index;
        // Clip state starts afresh for each layer, matching the draw side, where a layer's list
        // holds only its own clips.
        clipDepthOutside_ = 0;
        clipStack_.clear();
    }
    void Visit(Node& node, const NodeFrame& frame, float, bool blocks) {
        // One enclosing clip that misses the point is enough to rule the node out.
        if (!blocks || clipDepthOutside_ > 0) {
            return;
        }
        // The point is taken into the node's local space, so HitTest need not deal with rotation
        // or scale.
        const Vec2 local = Inverse(frame.transform).Apply(point_);
        for (const auto& component : node.Components()) {
            if (component->Enabled() && component->IsRaycastTarget() && component->HitTest(local)) {
                hits_[current_] = &node;  // later in draw order lies on top
                return;
            }
        }
    }
    void PushClip(Node&, const NodeFrame& frame) {
        const Vec2 local = Inverse(frame.transform).Apply(point_);
        const bool outside = !RectContains(frame.localRect, local);
        // One flag per open clip tells PopClip whether to lower the count. With an outer clip that
        // misses the point and an inner one that contains it, the count stays 1 until the outer
        // one closes.
        clipStack_.push_back(outside);
        clipDepthOutside_ += outside ? 1 : 0;
    }
    void PopClip() {
        clipDepthOutside_ -= clipStack_.back() ? 1 : 0;
        clipStack_.pop_back();
    }

    Node* HitIn(int layer) const { return hits_[layer]; }

  private:
    Vec2 point_;
    std::vector<Node*> hits_;
    std::vector<bool> clipStack_;
    int clipDepthOutside_ = 0;
    int current_ = 0;
};

}  // namespace

void BuildDrawList(Node& root, DrawList& list, Renderer* renderer, TextSystem* text,
                   float canvasScale) {
    DrawVisitor visitor(renderer, text, canvasScale);
    Walker walker(visitor);
    walker.Run(root);
    // Earlier commands are replaced. Each layer's commands are then moved over as a block, bottom
    // layer first, so the pushes and pops of different layers do not interleave.
    list.commands.clear();
    for (int index : walker.SortedLayers()) {
        auto& commands = visitor.Layers()[index].commands;
        std::move(commands.begin(), commands.end(), std::back_inserter(list.commands));
    }
}

Node* RaycastTopmost(Node& root, Vec2 canvasPoint) {
    RaycastVisitor visitor(canvasPoint);
    Walker walker(visitor);
    walker.Run(root);
    const std::vector<int>& order = walker.SortedLayers();
    // Searches from the top layer down, so a hit in a higher layer wins whatever lies below it.
    // The result is null when no layer has a hit.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (Node* hit = visitor.HitIn(*it)) {
            return hit;
        }
    }
    return nullptr;
}

}  // namespace platform

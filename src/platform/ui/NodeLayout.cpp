/*
 * Creates child nodes and sets their whole rect transform in one call.
 */
#include "platform/ui/NodeLayout.h"

#include "platform/engine/Node.h"

namespace platform {

Node* AddNode(Node* parent, std::string name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
              Vec2 anchoredPosition, Vec2 sizeDelta) {
    Node* node = parent->CreateChild(std::move(name));
    node->SetAnchors(anchorMin, anchorMax);
    node->SetPivot(pivot);
    node->SetSizeDelta(sizeDelta);
    node->SetAnchoredPosition(anchoredPosition);
    return node;
}

Node* AddStretched(Node* parent, std::string name, float inset) {
    // The size delta is relative to the stretched parent, so an inset of 32 gives -64, and the
    // centred pivot leaves 32 on every side.
    return AddNode(parent, std::move(name), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                   {-2 * inset, -2 * inset});
}

}  // namespace platform

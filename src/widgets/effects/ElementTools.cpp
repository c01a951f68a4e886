/*
 * Changes an element's opacity or layout when other code calls for it. The opacity is written to
 * every graphic in the subtree, inactive ones included.
 */
#include "widgets/effects/ElementTools.h"

#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"

namespace widgets {

void AutoAlpha::SetAlpha(float alpha) {
    for (platform::Graphic* graphic :
         GetNode()->GetComponentsInChildren<platform::Graphic>(/*includeInactive=*/true)) {
        graphic->SetAlpha(alpha);
    }
}

void RawImagePot::SetOriginSize() {
    platform::Node* node = GetNode();
    const platform::Vec2 where = node->Position();
    const platform::Vec2 min = node->AnchorMin(), max = node->AnchorMax();
    const platform::Vec2 middle{(min.x + max.x) / 2, (min.y + max.y) / 2};
    // With both anchors at one point the size delta is the size itself; anchors at 0 and 1 meet at
    // 0.5. Moving the anchors can shift the node, so the saved position is written back last.
    node->SetAnchors(middle, middle);
    node->SetSizeDelta(OriginSize);
    node->SetPosition(where);
}

void RawImagePot::DeclareFields(platform::FieldVisitor& f) {
    f.Field("OriginSize", OriginSize);
}

}  // namespace widgets

/*
 * Holds fade and input settings for a subtree; SetAlpha clamps to 0..1 and ignores an unchanged
 * value.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace platform {

void CanvasGroup::SetAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == alpha_) return;
    alpha_ = alpha;
    MarkDirty();
}

void CanvasGroup::SetInteractable(bool value) {
    interactable_ = value;
    MarkDirty();
}

// Unlike the other two setters, this one marks nothing dirty.
void CanvasGroup::SetBlocksRaycasts(bool value) {
    blocksRaycasts_ = value;
}

void CanvasGroup::DeclareFields(FieldVisitor& f) {
    f.Field("alpha", alpha_);
    f.Field("interactable", interactable_);
    f.Field("blocksRaycasts", blocksRaycasts_);
}

}  // namespace platform

/*
 * Passes a component's changes of state to the engine through its node: enabling, deferred
 * destruction and redraw requests, including those of the Canvas setters. Without a node the
 * setters still store their values, but GetEngine throws.
 */
#include "platform/engine/Component.h"

#include <stdexcept>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"

namespace platform {

Engine& Component::GetEngine() const {
    if (node_ == nullptr) {
        throw std::logic_error("component is not on a node");
    }
    return node_->GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the node checks, so a component that is detached or on an inactive node keeps
    // the setting, and the engine sees the new value when called below.
    enabled_ = enabled;
    if (node_ == nullptr) {
        return;
    }
    node_->GetEngine().MarkDirty();
    if (node_->ActiveInHierarchy()) {
        if (enabled) {
            node_->GetEngine().ActivateComponent(this);
        } else {
            node_->GetEngine().DeactivateComponent(this);
        }
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && node_ != nullptr && node_->ActiveInHierarchy();
}

void Component::Destroy() {
    // The flag keeps a second call from scheduling the same component twice.
    if (node_ != nullptr && !destroyPending_) {
        destroyPending_ = true;
        node_->GetEngine().ScheduleDestroy(this);
    }
}

void Component::MarkDirty() const {
    if (node_ != nullptr) {
        node_->GetEngine().MarkDirty();
    }
}

bool Component::HitTest(Vec2 localPoint) const {
    return node_ != nullptr && RectContains(node_->LocalRect(), localPoint);
}

void Canvas::SetSortingOrder(int order) {
    if (order != sortingOrder_) {
        sortingOrder_ = order;
        MarkDirty();
    }
}

void Canvas::SetOverrideSorting(bool value) {
    if (value != overrideSorting_) {
        overrideSorting_ = value;
        MarkDirty();
    }
}

}  // namespace platform

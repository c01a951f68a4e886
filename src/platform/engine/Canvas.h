// A drawing layer: a node with a Canvas whose overrideSorting is set is drawn (and hit by the
// pointer) as its own layer, ordered among all layers by sortingOrder (ties keep tree order).
// Everything else draws in the scene's base layer at order 0. Screens get one each so a
// dialog opened later draws above the page below it.
//
//   auto* layer = screen->AddComponent<platform::Canvas>();
//   layer->SetSortingOrder(20);
#pragma once

#include "platform/engine/Component.h"

namespace platform {

class Canvas : public Component {
  public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value);

    const Canvas* AsDrawingLayer() const override { return this; }

    void DeclareFields(FieldVisitor& f) override {
        f.Field("sortingOrder", sortingOrder_);
        f.Field("overrideSorting", overrideSorting_);
    }

  private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = true;
};

}  // namespace platform

// Reports the item in the middle of the grid's view (the grid's list view on the same node),
// which the level choice's locate arrow follows.
#pragma once

#include "platform/engine/Component.h"

namespace menus {

class Snapper : public platform::Component {
  public:
    // Index (from 0) of the item under the view's centre; -1 without a list or items.
    int MiddleIndex() const;
};

}  // namespace menus

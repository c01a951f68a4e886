// Small helpers for building nodes in code with the rect transform spelled out, for cells and
// other widgets made at run time (screens themselves are templates).
//
//   Node* icon = AddNode(row, "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {72, 72});
//   Node* fill = AddStretched(card, "Body", 32);   // the parent's rect inset by 32
#pragma once

#include <string>

#include "platform/render/DrawList.h"

namespace platform {

class Node;

Node* AddNode(Node* parent, std::string name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
              Vec2 anchoredPosition, Vec2 sizeDelta);
Node* AddStretched(Node* parent, std::string name, float inset = 0);

}  // namespace platform

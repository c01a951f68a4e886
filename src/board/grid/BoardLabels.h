// The clue labels of a board as the layouts build them: a panel node whose children are the
// labels in line order, each a background graphic with its text as first child.
#pragma once

#include <string>

#include "platform/render/DrawList.h"

namespace platform {
class Graphic;
class Node;
class Text;
}  // namespace platform

namespace board {

struct LabelParts {
    platform::Graphic* background = nullptr;
    platform::Text* text = nullptr;
};

int LabelCount(const platform::Node* panel);
// Null parts outside the panel.
LabelParts LabelOf(const platform::Node* panel, int index);
void WriteLabel(const LabelParts& label, const std::string& text, int fontSize);

// `amount` of the way from `base` to `tint` (alpha too).
platform::Color Mixed(platform::Color base, platform::Color tint, float amount);

}  // namespace board

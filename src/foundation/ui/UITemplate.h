// A screen template as the stack sees it: a name (its path, "UI/GameBoard") and a way to build
// one instance under a parent node.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Node;
}

namespace foundation {

struct UITemplate {
    std::string name;
    // Builds a new instance under `parent` (local placement) and returns its root node.
    std::function<platform::Node*(platform::Node* parent)> instantiate;
};

using UITemplatePtr = std::shared_ptr<const UITemplate>;

}  // namespace foundation

// The hint switch's face: its on-node while the switch is on (the hint is armed: the next cell
// touched is revealed), its off-node while off, and the price labels.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class Node;
}

namespace board {

class HintShow : public platform::Component {
  public:
    platform::Ref<platform::Node> on_node;
    platform::Ref<platform::Node> off_node;
    // Nodes with a Text each: the price as shown.
    std::vector<platform::Ref<platform::Node>> coinTexts;

    void Show(bool on);
    void SetPrice(const std::string& price);

    void DeclareFields(platform::FieldVisitor& f) override;
};

}  // namespace board

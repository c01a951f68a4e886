// What scripted play reports about the game that the engine cannot see from here: the screen
// stacks and the text components live in the layers above. The composition root installs them
// on each engine; an engine without them reports no screens and no texts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Node;

struct AutomationHooks {
    // The template names of the open screens in order, top last ("UI/MainBoard").
    std::function<std::vector<std::string>()> openScreens;
    // The text a node shows, when it has a text component.
    std::function<std::optional<std::string>(const Node&)> nodeText;
    // The picture a node shows, when it has an image with one (a skin's, a cell's sprite).
    std::function<std::optional<std::string>(const Node&)> nodeImage;
};

}  // namespace platform

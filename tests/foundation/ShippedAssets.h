// The game's own assets read straight from the source tree, for preference tests that run
// without an engine but with the shipped "AESKey".
#pragma once

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace foundation::testing {

inline std::optional<std::string> ReadShippedAsset(std::string_view path) {
    std::ifstream in(std::string(NONOGRAM_TEST_ASSETS) + "/" + std::string(path) + ".json");
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace foundation::testing

#pragma once

#include <string>
#include <string_view>

namespace foundation::StringUtility {

// Every occurrence of `before` in `text` replaced by `after`, scanning left to right without
// rescanning replaced text. An empty `before` is a caller error (std::invalid_argument).
std::string Replace(std::string_view text, std::string_view before, std::string_view after);

}  // namespace foundation::StringUtility

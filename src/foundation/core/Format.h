// Fills "{0}", "{1}", ... placeholders of a fixed message template. Errors and log lines of the
// frameworks keep their exact texts, so they are written as templates, not built by hand.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace foundation {

std::string FormatTemplate(std::string_view pattern, const std::vector<std::string>& args);

template <typename T>
std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatTemplate(pattern, std::vector<std::string>{ToText(args)...});
}

}  // namespace foundation

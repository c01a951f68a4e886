/*
 * Expands numbered placeholders in one left-to-right pass; anything that is not a placeholder with
 * a matching argument is copied through unchanged.
 */
#include "foundation/core/Format.h"

namespace foundation {

std::string FormatTemplate(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            std::size_t close = pattern.find('}', i + 1);
            // An empty "{}" must stop here: it would pass the digit test below and make stoul
            // throw.
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = pattern.substr(i + 1, close - i - 1);
                bool numeric = digits.find_first_not_of("0123456789") == std::string_view::npos;
                if (numeric) {
                    std::size_t index = std::stoul(std::string(digits));
                    if (index < args.size()) {
                        out += args[index];
                        // Continues after the closing brace, so inserted text is not expanded
                        // again: "{0}" given "{1}" yields "{1}".
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace foundation

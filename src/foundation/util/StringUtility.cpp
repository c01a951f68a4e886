/*
 * Builds a new string by copying the stretches between matches and putting the replacement in each
 * match's place.
 */
#include "foundation/util/StringUtility.h"

#include <stdexcept>

namespace foundation::StringUtility {

std::string Replace(std::string_view text, std::string_view before, std::string_view after) {
    // An empty text matches everywhere without moving forward, so the loop would never end.
    if (before.empty()) throw std::invalid_argument("StringUtility::Replace: empty search text");
    std::string out;
    std::size_t from = 0;
    while (true) {
        std::size_t at = text.find(before, from);
        if (at == std::string_view::npos) break;
        out += text.substr(from, at - from);
        out += after;
        // Continues behind the match: "aaa" with "aa" replaced by "b" gives "ba".
        from = at + before.size();
    }
    out += text.substr(from);
    return out;
}

}  // namespace foundation::StringUtility

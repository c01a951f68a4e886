// Whether a label's laid-out text stays inside its box: a wrapping label may not need more
// lines than its box is tall, a single-line label may not run wider than its box.
#pragma once

#include <sstream>
#include <string>

#include "platform/engine/Node.h"
#include "platform/ui/Text.h"

namespace testfit {

// Layout rounding: a box exactly filled by its text may measure a fraction over.
constexpr float kSlack = 1.0f;

// Empty when `label` fits; else what it needs against what it has.
inline std::string Overflow(platform::Text& label) {
    const platform::Vec2 box = label.GetNode()->Size();
    const platform::Vec2 laidOut = label.PreferredSize();
    const bool over = label.Style().wrap ? laidOut.y > box.y + kSlack : laidOut.x > box.x + kSlack;
    if (!over) return {};
    std::ostringstream text;
    text << '"' << label.GetText() << "\" needs " << laidOut.x << " x " << laidOut.y
         << " in a box of " << box.x << " x " << box.y;
    return text.str();
}

}  // namespace testfit

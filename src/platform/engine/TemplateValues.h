// Inside the template loader: reading JSON values into field types, and naming what was found.
#pragma once

#include <string>
#include <string_view>

#include "json/JToken.h"
#include "platform/render/DrawList.h"

namespace platform::detail {

// "Image" for a mangled "N8platform5ImageE": the unqualified type name.
std::string ReadableTypeName(std::string_view mangled);
// "a number", "a text", ... for reports of mistyped fields.
std::string KindOf(const json::JToken& token);
// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
bool ParseColor(const json::JToken& token, Color& out);
// [x, y].
bool ParseVec2(const json::JToken& token, Vec2& out);

}  // namespace platform::detail

// Strict readers of single JSON values: each gives none for a value of another type. A record
// built of members uses them either member by member (MemberDefaults, for the player's saved
// data) or through Member below (for members a record cannot do without, and catalogue entries,
// which are refused whole).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/JToken.h"

namespace model::jsonfields {

// An integer within the 32-bit range; integral floating values are accepted.
std::optional<int> Int(const json::JToken& token);
std::optional<bool> Bool(const json::JToken& token);
std::optional<float> Float(const json::JToken& token);
std::optional<std::string> Text(const json::JToken& token);
std::optional<std::vector<int>> IntList(const json::JToken& token);
std::optional<std::vector<std::string>> TextList(const json::JToken& token);

// Reads object member `name` with `read`; on failure records "member NAME is missing or
// malformed" in `problem` (when no earlier problem is recorded).
template <class Read>
auto Member(const json::JObject& object, std::string_view name, Read read, std::string* problem)
    -> decltype(read(json::JToken())) {
    if (object.ContainsKey(name)) {
        if (auto value = read(object[name])) return value;
    }
    if (problem && problem->empty()) {
        *problem = "member " + std::string(name) + " is missing or malformed";
    }
    return std::nullopt;
}

}  // namespace model::jsonfields

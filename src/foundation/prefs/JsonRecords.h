// Whole JSON records kept under one EncryptedPrefs key, and the read-only JSON configuration
// assets that ship with the game.
#pragma once

#include <string_view>

#include "json/JToken.h"

namespace foundation::Utils {

// The record under `key`; a new empty object when there is none. A stored text that is not
// JSON is logged with the key's digest and also reads as a new empty object (the entry itself
// stays until the caller saves over it).
json::JToken GetJson(std::string_view key);
// Stores the token's compact JSON text under `key`.
void SaveJson(std::string_view key, const json::JToken& token);
// The parsed text asset at `path` (absent when it is missing or not JSON, with a log line).
json::JToken GetLocalJson(std::string_view path);

}  // namespace foundation::Utils

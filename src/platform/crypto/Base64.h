// Base64 with the standard alphabet, "=" fill at the end and no line breaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

std::string Base64Encode(const Bytes& data);
std::string Base64Encode(std::string_view data);

// None for text that is not Base64: a character outside the alphabet, a length that is not a
// multiple of four, or "=" anywhere but in the last two places. Spaces, tabs and line breaks
// are skipped, so a file with a trailing newline still decodes.
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace platform::crypto

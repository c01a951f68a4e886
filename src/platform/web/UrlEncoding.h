// Percent-encoding of text put into addresses and form bodies.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Every byte but the unreserved characters (letters, digits, "-", ".", "_", "~") becomes
// "%XX", so a value holding "&", "#", "=", "+", spaces or non-ASCII text stays one value.
std::string PercentEncode(std::string_view text);

// "name=value&name=value" with both sides percent-encoded, in the given order.
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace platform

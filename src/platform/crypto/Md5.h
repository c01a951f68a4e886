// MD5 digests written as 32 lower-case hexadecimal digits, two per byte in byte order. MD5 is
// used as a name scrambler and cache key, never to protect anything.
#pragma once

#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

std::string Md5Hex(std::string_view data);
std::string Md5Hex(const Bytes& data);

}  // namespace platform::crypto

// Raw deflate streams (no zlib or gzip header, no checksum). Web request bodies sent under
// HTTP's "deflate" coding are zlib streams instead: see platform/web/ContentCoding.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// level: 0 (store) .. 9 (smallest); -1 is zlib's default balance.
std::vector<uint8_t> DeflateRaw(std::string_view data, int level = -1);
std::vector<uint8_t> DeflateRaw(const std::vector<uint8_t>& data, int level = -1);

// None when the stream is damaged or cut short, or would inflate to more than
// `maxOutputBytes` (a small reply must not be able to fill the memory). Bytes after the end of
// the stream are ignored.
inline constexpr size_t kDefaultInflateLimit = 64u << 20;
std::optional<std::vector<uint8_t>> InflateRaw(const std::vector<uint8_t>& data,
                                               size_t maxOutputBytes = kDefaultInflateLimit);

}  // namespace platform

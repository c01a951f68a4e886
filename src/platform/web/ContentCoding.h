// Request bodies in HTTP's "deflate" content coding. The coding names the zlib stream (a
// two-byte header, the deflate data and an Adler-32 check), not a bare deflate stream: servers
// that follow HTTP refuse a bare stream sent under that name.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

std::vector<uint8_t> DeflateContent(std::string_view data);

}  // namespace platform

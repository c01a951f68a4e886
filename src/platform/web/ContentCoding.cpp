/*
 * Compresses a body in one call into a zlib stream.
 */
#include "platform/web/ContentCoding.h"

#include <zlib.h>

#include <stdexcept>

namespace platform {

std::vector<uint8_t> DeflateContent(std::string_view data) {
    // The worst-case size, so the output fits; compress2 then overwrites it with the real length.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("deflate failed");
    out.resize(size);
    return out;
}

}  // namespace platform

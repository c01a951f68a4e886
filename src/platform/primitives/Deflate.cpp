/*
 * Compresses and expands raw deflate streams held wholly in memory, using zlib. Both DeflateRaw
 * overloads hand pointer, size and level to one local Deflate; InflateRaw goes the other way under
 * a cap on output size. Each direction grows its result by one fixed piece, lets zlib write into
 * it, then trims it to what was written. The z_stream lives inside a single call, so calls share
 * no state.
 */
#include "platform/primitives/Deflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace platform {
namespace {

// Raw streams: negative window bits leave out the zlib header and the Adler-32 trailer.
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;
// 64 KiB fits zlib's 32-bit counters, so the casts to uInt below lose nothing.
constexpr size_t kPiece = 1u << 16;

// Even empty input gives a short, non-empty stream, so an empty result means zlib failed.
std::vector<uint8_t> Deflate(const uint8_t* data, size_t size, int level) {
    z_stream stream{};
    if (deflateInit2(&stream, std::clamp(level, -1, 9), Z_DEFLATED, kRawWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    std::vector<uint8_t> output;
    size_t consumed = 0;
    int code = Z_OK;
    do {
        // zlib counts in 32-bit units: feed large inputs in pieces.
        const size_t feed = std::min<size_t>(size - consumed, UINT_MAX);
        stream.next_in = const_cast<Bytef*>(data + consumed);
        stream.avail_in = static_cast<uInt>(feed);
        // Z_FINISH may go only with the last piece, as it closes the stream. For 5 GiB the first
        // round feeds 4294967295 bytes with Z_NO_FLUSH, the second the other 1073741825 with
        // Z_FINISH.
        const int flush = consumed + feed == size ? Z_FINISH : Z_NO_FLUSH;
        do {
            const size_t before = output.size();
            output.resize(before + kPiece);
            // Set anew each round, because resize may have moved the buffer.
            stream.next_out = output.data() + before;
            stream.avail_out = static_cast<uInt>(kPiece);
            code = deflate(&stream, flush);
            // With 65536 bytes before and 1000 written, avail_out is 64536 and the size becomes
            // 66536.
            output.resize(before + kPiece - stream.avail_out);
        } while (stream.avail_out == 0);
        consumed += feed - stream.avail_in;
    } while (code != Z_STREAM_END && code != Z_STREAM_ERROR);
    deflateEnd(&stream);
    return output;
}

}  // namespace

std::vector<uint8_t> DeflateRaw(std::string_view data, int level) {
    return Deflate(reinterpret_cast<const uint8_t*>(data.data()), data.size(), level);
}

std::vector<uint8_t> DeflateRaw(const std::vector<uint8_t>& data, int level) {
    return Deflate(data.data(), data.size(), level);
}

std::optional<std::vector<uint8_t>> InflateRaw(const std::vector<uint8_t>& data,
                                               size_t maxOutputBytes) {
    if (data.size() > UINT_MAX) return std::nullopt;
    z_stream stream{};
    if (inflateInit2(&stream, kRawWindowBits) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    std::vector<uint8_t> output;
    int code = Z_OK;
    while (code == Z_OK) {
        // Checked before growing, so the buffer never exceeds the limit by more than one piece.
        if (output.size() > maxOutputBytes) break;
        const size_t before = output.size();
        output.resize(before + kPiece);
        stream.next_out = output.data() + before;
        stream.avail_out = static_cast<uInt>(kPiece);
        code = inflate(&stream, Z_NO_FLUSH);
        output.resize(before + kPiece - stream.avail_out);
        // Z_BUF_ERROR with input left means no progress was possible: the data is cut short.
        if (code == Z_BUF_ERROR && stream.avail_out != 0) break;
        if (code == Z_BUF_ERROR) code = Z_OK;
    }
    inflateEnd(&stream);
    // Output of exactly maxOutputBytes still passes.
    if (code != Z_STREAM_END || output.size() > maxOutputBytes) return std::nullopt;
    return output;
}

}  // namespace platform

/*
 * Checks raw DEFLATE packing and unpacking against each other and against bytes written by another
 * zlib user. Each input goes through DeflateRaw and back through InflateRaw, which returns no
 * value when a stream is damaged, incomplete or larger than the caller's limit.
 */
#include "platform/primitives/Deflate.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace platform {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(RawDeflate, RoundTripsSmallLargeAndIncompressibleData) {
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<uint8_t> noise(300000);
    for (auto& byte : noise) byte = static_cast<uint8_t>(random());
    std::string repeated;
    for (int i = 0; i < 20000; ++i) repeated += R"({"api":"order","n":)" + std::to_string(i) + "}";
    const std::vector<std::vector<uint8_t>> inputs = {{}, Bytes("x"), Bytes(repeated), noise};
    for (const auto& input : inputs) {
        // In zlib's terms -1 is the default level, 0 stores without compressing and 9 compresses
        // hardest.
        for (int level : {-1, 0, 9}) {
            const auto packed = DeflateRaw(input, level);
            ASSERT_FALSE(packed.empty()) << "even an empty stream has an end block";
            const auto unpacked = InflateRaw(packed);
            ASSERT_TRUE(unpacked.has_value()) << input.size() << " bytes at level " << level;
            EXPECT_EQ(*unpacked, input);
        }
    }
    EXPECT_LT(DeflateRaw(repeated).size(), repeated.size() / 5);
}

TEST(RawDeflate, ReadsAStreamFromAnotherWriterAndWritesNoHeader) {
    // python3: c = zlib.compressobj(9, zlib.DEFLATED, -15); c.compress(b'hello ' * 4 ...)
    const std::vector<uint8_t> fromPython = {0xcb, 0x48, 0xcd, 0xc9, 0xc9,
                                             0x57, 0xc8, 0x40, 0x27, 0x01};
    const auto text = InflateRaw(fromPython);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(std::string(text->begin(), text->end()), "hello hello hello hello");
    // Pins the exact bytes, not just a round trip, so a zlib header or trailer around the output
    // would fail here.
    EXPECT_EQ(DeflateRaw(std::string_view("hello hello hello hello"), 9), fromPython);
}

TEST(RawDeflate, RefusesDamagedCutAndOversizedStreams) {
    // zlib.compress(b'hello'): a zlib header is not a raw stream.
    const std::vector<uint8_t> zlibWrapped = {0x78, 0x9c, 0xcb, 0x48, 0xcd, 0xc9, 0xc9,
                                              0x07, 0x00, 0x06, 0x2c, 0x02, 0x15};
    EXPECT_FALSE(InflateRaw(zlibWrapped).has_value());
    EXPECT_FALSE(InflateRaw(Bytes("plainly not deflate")).has_value());
    EXPECT_FALSE(InflateRaw({}).has_value());

    const auto packed = DeflateRaw(std::string(100000, 'z'));
    // Without its last two bytes the stream never reaches the end of its final block. The output
    // unpacked so far must not be passed off as the whole.
    const std::vector<uint8_t> cut(packed.begin(), packed.end() - 2);
    EXPECT_FALSE(InflateRaw(cut).has_value());

    // 100000 bytes unpack from a few hundred: the limit stops it.
    EXPECT_FALSE(InflateRaw(packed, 99999).has_value());
    // The limit is inclusive: output of exactly that size is accepted.
    EXPECT_TRUE(InflateRaw(packed, 100000).has_value());
}

}  // namespace
}  // namespace platform

// Encoded symbols are read back with a separate decoder (zbar), drawn as a camera would see
// them: dark modules on white with the four-module quiet zone.
#include "platform/primitives/QrCode.h"

#include <gtest/gtest.h>
#include <zbar.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using namespace zbar;

std::optional<std::string> DecodeWithZbar(const QrCode& code) {
    constexpr int kScale = 4, kQuiet = 4;
    const int side = (code.size + 2 * kQuiet) * kScale;
    std::vector<unsigned char> pixels(static_cast<size_t>(side) * side, 255);
    for (int y = 0; y < code.size; ++y)
        for (int x = 0; x < code.size; ++x)
            if (code.IsDark(x, y))
                for (int dy = 0; dy < kScale; ++dy)
                    for (int dx = 0; dx < kScale; ++dx)
                        pixels[static_cast<size_t>((y + kQuiet) * kScale + dy) * side +
                               (x + kQuiet) * kScale + dx] = 0;

    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, side, side);
    zbar_image_set_data(image, pixels.data(), pixels.size(), nullptr);
    std::optional<std::string> text;
    if (zbar_scan_image(scanner, image) > 0) {
        const zbar_symbol_t* symbol = zbar_image_first_symbol(image);
        text = std::string(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
    }
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return text;
}

TEST(QrCode, ReadsBackAtEveryCorrectionLevel) {
    const std::string url = "https://user.example.invalid/center?data=%7B%22uid%22%3A42%7D";
    for (auto level : {QrErrorCorrection::Low, QrErrorCorrection::Medium,
                       QrErrorCorrection::Quartile, QrErrorCorrection::High}) {
        const auto code = EncodeQrCode(url, level);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(code->modules.size(), static_cast<size_t>(code->size * code->size));
        EXPECT_EQ(DecodeWithZbar(*code), url);
    }
    // More correction needs more modules for the same text.
    EXPECT_LT(EncodeQrCode(url, QrErrorCorrection::Low)->size,
              EncodeQrCode(url, QrErrorCorrection::High)->size);
}

TEST(QrCode, ReadsBackNonAsciiTextAsUtf8) {
    const std::string text = "账号 Ünïcode 123";
    const auto code = EncodeQrCode(text);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(DecodeWithZbar(*code), text);
}

TEST(QrCode, SmallestVersionHasFinderPatternsInThreeCorners) {
    const auto code = EncodeQrCode("HELLO");
    ASSERT_TRUE(code.has_value());
    ASSERT_EQ(code->size, 21);  // version 1
    // Each finder pattern's outer ring is dark, the ring inside it light, the centre dark.
    for (auto [left, top] : {std::pair{0, 0}, std::pair{14, 0}, std::pair{0, 14}}) {
        for (int i = 0; i < 7; ++i) {
            EXPECT_TRUE(code->IsDark(left + i, top));
            EXPECT_TRUE(code->IsDark(left + i, top + 6));
        }
        EXPECT_FALSE(code->IsDark(left + 1, top + 1));
        EXPECT_TRUE(code->IsDark(left + 3, top + 3));
    }
    // A light separator beside the top-left pattern, and the timing row between the top two.
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(code->IsDark(7, i));
    for (int x = 8; x <= 12; ++x) EXPECT_EQ(code->IsDark(x, 6), x % 2 == 0) << x;
}

TEST(QrCode, RefusesEmptyAndOverlongText) {
    EXPECT_FALSE(EncodeQrCode("").has_value());
    // Version 40 at level H holds 1273 bytes.
    EXPECT_TRUE(EncodeQrCode(std::string(1273, 'x'), QrErrorCorrection::High).has_value());
    EXPECT_FALSE(EncodeQrCode(std::string(1274, 'x'), QrErrorCorrection::High).has_value());
}

}  // namespace
}  // namespace platform

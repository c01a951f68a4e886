/*
 * Turns text into a QR matrix with libqrencode: the bytes go into an input object, the library
 * encodes that into its own symbol, and the colour bits are copied into a QrCode. Both library
 * objects are held by unique_ptr with the library's free functions, so each early return releases
 * them.
 */
#include "platform/primitives/QrCode.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace platform {
namespace {

// The ECI assignment number of UTF-8.
constexpr unsigned int kEciUtf8 = 26;

QRecLevel ToLibraryLevel(QrErrorCorrection level) {
    switch (level) {
        case QrErrorCorrection::Low:
            return QR_ECLEVEL_L;
        case QrErrorCorrection::Medium:
            return QR_ECLEVEL_M;
        case QrErrorCorrection::Quartile:
            return QR_ECLEVEL_Q;
        case QrErrorCorrection::High:
            return QR_ECLEVEL_H;
    }
    // Reached only by a value outside the enumerators, which then counts as Low.
    return QR_ECLEVEL_L;
}

}  // namespace

std::optional<QrCode> EncodeQrCode(std::string_view text, QrErrorCorrection level) {
    if (text.empty()) return std::nullopt;
    // Version 0 lets the library pick the smallest version that fits.
    std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, ToLibraryLevel(level)),
                                                            &QRinput_free);
    if (!input) return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // Bytes are compared unsigned: as signed char, 0xC3 would be negative and pass for ASCII.
    const bool ascii =
        std::all_of(bytes, bytes + text.size(), [](unsigned char c) { return c < 0x80; });
    // The ECI header must come before the bytes it describes, so it is appended first.
    if (!ascii && QRinput_appendECIheader(input.get(), kEciUtf8) != 0) return std::nullopt;
    if (QRinput_append(input.get(), QR_MODE_8, static_cast<int>(text.size()), bytes) != 0)
        return std::nullopt;
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeInput(input.get()),
                                                         &QRcode_free);
    if (!code) return std::nullopt;
    QrCode result;
    result.size = code->width;
    // One entry per module: a 21-module side gives 441. The cast comes first so that the product
    // is computed in size_t.
    result.modules.resize(static_cast<size_t>(code->width) * code->width);
    // Bit 0 of each byte is the module's colour; the other bits describe its role.
    for (size_t i = 0; i < result.modules.size(); ++i) result.modules[i] = (code->data[i] & 1) != 0;
    return result;
}

}  // namespace platform

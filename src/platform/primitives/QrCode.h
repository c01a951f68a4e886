// QR codes (ISO/IEC 18004) as a square matrix of modules, for the screen to draw.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace platform {

enum class QrErrorCorrection { Low, Medium, Quartile, High };

struct QrCode {
    int size = 0;               // modules per side, without the quiet zone
    std::vector<bool> modules;  // row by row; true is a dark module
    bool IsDark(int x, int y) const { return modules[static_cast<size_t>(y) * size + x]; }
};

// Encodes the UTF-8 text in byte mode at the smallest version that holds it. Text with
// non-ASCII characters carries an ECI header naming UTF-8, so readers do not guess a legacy
// code page. None for empty text or text too long for any version.
std::optional<QrCode> EncodeQrCode(std::string_view text,
                                   QrErrorCorrection level = QrErrorCorrection::Low);

}  // namespace platform

/*
 * Produces device identifiers as UUID text, either random or derived from a hash of the system's
 * machine id, and can keep a random one in a file. Both sources fill 16 bytes and share one
 * formatter. The kept file is accepted only if its first word has the shape that formatter writes,
 * so the formatter and the check must change together.
 */
#include "platform/shell/DeviceIdentity.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/crypto/Md5.h"
#include "platform/engine/Log.h"

namespace platform::shell {

namespace {

std::string FormatUuid(const std::array<uint8_t, 16>& bytes) {
    // 32 hex digits, 4 dashes and the closing null make 37.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// Lower-case hex in the 8-4-4-4-12 form NewUuid writes. A plain scan: std::regex here trips
// GCC 12's maybe-uninitialized warning in optimised sanitizer builds.
bool LooksLikeUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

std::string NewUuid() {
    std::random_device device;
    std::array<uint8_t, 16> bytes{};
    for (auto& byte : bytes) byte = static_cast<uint8_t>(device() & 0xff);
    // The high half of byte 6 holds the version and the top two bits of byte 8 the variant: 0xab
    // becomes 0x4b here, and 0xff becomes 0xbf below.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);
    return FormatUuid(bytes);
}

std::string PlatformDeviceIdentifier() {
    std::ifstream in("/etc/machine-id");
    std::string machine;
    // This fallback is random on each call, so the result is repeatable only while the machine id
    // can be read.
    if (!(in >> machine) || machine.empty()) return NewUuid();
    // Hashed, so the game never holds the system's own identifier.
    const std::string digest = crypto::Md5Hex("nonogram:" + machine);
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Two hex digits make one byte: i = 3 takes characters 6 and 7. std::stoi throws on text
        // that is not hex, so the digest must be 32 hex digits.
        bytes[i] = static_cast<uint8_t>(std::stoi(digest.substr(i * 2, 2), nullptr, 16));
    }
    return FormatUuid(bytes);
}

std::string KeptUuid(const std::string& file) {
    {
        // The inner scope closes the reader before the same file is truncated for writing. A
        // missing or empty file passes through without a log line.
        std::ifstream in(file);
        std::string kept;
        if (in >> kept) {
            if (LooksLikeUuid(kept)) return kept;
            Log("DesktopShell: device id file held no identifier; a new one is made");
        }
    }
    const std::string fresh = NewUuid();
    // The new id is returned even if the file cannot be opened; the next call then makes a
    // different one.
    std::ofstream out(file, std::ios::trunc);
    out << fresh << "\n";
    if (!out) Log("DesktopShell: could not keep the device id in " + file);
    return fresh;
}

}  // namespace platform::shell

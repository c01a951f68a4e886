#include "platform/shell/DeviceIdentity.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "platform/crypto/Md5.h"
#include "platform/engine/Log.h"

namespace platform::shell {

namespace {

std::string FormatUuid(const std::array<uint8_t, 16>& bytes) {
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

bool LooksLikeUuid(const std::string& text) {
    static const std::regex pattern(
        "^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    return std::regex_match(text, pattern);
}

}  // namespace

std::string NewUuid() {
    std::random_device device;
    std::array<uint8_t, 16> bytes{};
    for (auto& byte : bytes) byte = static_cast<uint8_t>(device() & 0xff);
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);
    return FormatUuid(bytes);
}

std::string PlatformDeviceIdentifier() {
    std::ifstream in("/etc/machine-id");
    std::string machine;
    if (!(in >> machine) || machine.empty()) return NewUuid();
    // Hashed, so the game never holds the system's own identifier.
    const std::string digest = crypto::Md5Hex("nonogram:" + machine);
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(std::stoi(digest.substr(i * 2, 2), nullptr, 16));
    }
    return FormatUuid(bytes);
}

std::string KeptUuid(const std::string& file) {
    {
        std::ifstream in(file);
        std::string kept;
        if (in >> kept) {
            if (LooksLikeUuid(kept)) return kept;
            Log("DesktopShell: device id file held no identifier; a new one is made");
        }
    }
    const std::string fresh = NewUuid();
    std::ofstream out(file, std::ios::trunc);
    out << fresh << "\n";
    if (!out) Log("DesktopShell: could not keep the device id in " + file);
    return fresh;
}

}  // namespace platform::shell

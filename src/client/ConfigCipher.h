// The packaged configuration asset is the Base64 text of a DES-CBC (PKCS#7) ciphertext of its
// JSON. Key and IV come from a resource of the installation (text members "key" and "iv"), so
// they can change with a build without touching code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace client {

struct ConfigCipher {
    static constexpr std::string_view kKeyResource = "DESKey";

    // The key pair of the resource, or none (logged) when it is missing or malformed. The key
    // itself never reaches the log.
    static std::optional<std::pair<std::string, std::string>> LoadKey(
        std::string_view resource = kKeyResource);

    // The plain text, or none when the text is not Base64 or does not decipher.
    static std::optional<std::string> Decipher(std::string_view asset, std::string_view key,
                                               std::string_view iv);
    // The asset text for `plain` (what the configuration tool writes).
    static std::optional<std::string> Encipher(std::string_view plain, std::string_view key,
                                               std::string_view iv);
};

}  // namespace client

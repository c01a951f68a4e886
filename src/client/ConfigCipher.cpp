/*
 * Turns the packaged configuration text into JSON text and back, and reads the key pair both
 * directions need. LoadKey comes first; its two strings are then passed to Decipher or Encipher,
 * which keep no state and report failure as an empty optional.
 */
#include "client/ConfigCipher.h"

#include "foundation/prefs/PrefsAccess.h"
#include "json/JToken.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/engine/Log.h"

namespace client {

std::optional<std::pair<std::string, std::string>> ConfigCipher::LoadKey(
    std::string_view resource) {
    const auto text = foundation::PrefsAccess::ReadTextAsset(resource);
    if (!text) {
        platform::Log("ClientConfig: key resource " + std::string(resource) + " is missing");
        return std::nullopt;
    }
    const json::JObject pair = json::JObject::OptParse(*text);
    const auto key = pair["key"].GetString();
    const auto iv = pair["iv"].GetString();
    // Both members must be JSON texts: a number for "key" refuses the whole pair, as does text
    // that does not parse.
    if (!pair["key"].IsString() || !pair["iv"].IsString() || !key || !iv) {
        platform::Log("ClientConfig: key resource " + std::string(resource) +
                      " lacks the text members key and iv");
        return std::nullopt;
    }
    return std::make_pair(*key, *iv);
}

std::optional<std::string> ConfigCipher::Decipher(std::string_view asset, std::string_view key,
                                                  std::string_view iv) {
    const auto cipher = platform::crypto::Base64Decode(asset);
    if (!cipher) return std::nullopt;
    const auto plain = platform::crypto::DesCbcDecrypt(*cipher, key, iv);
    if (!plain) return std::nullopt;
    return platform::crypto::ToText(*plain);
}

std::optional<std::string> ConfigCipher::Encipher(std::string_view plain, std::string_view key,
                                                  std::string_view iv) {
    // Padding fills whole 8-byte blocks, so 10 plain bytes become 16 cipher bytes and 24 Base64
    // characters.
    const auto cipher = platform::crypto::DesCbcEncrypt(platform::crypto::ToBytes(plain), key, iv);
    if (!cipher) return std::nullopt;
    return platform::crypto::Base64Encode(*cipher);
}

}  // namespace client

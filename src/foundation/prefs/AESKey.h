// The key material of the preference store, a setting of the installation: the packaged
// resource "AESKey" (assets/AESKey.json) with the text members "key" and "iv", read through
// the asset loader on every use.
#pragma once

#include <string>
#include <string_view>

namespace foundation {

struct KeyPair {
    std::string key;
    std::string iv;
};

struct AESKey {
    static constexpr std::string_view kDefaultName = "AESKey";

    // Both members of the resource named `keyName`. Raises AesError (key material) with the
    // resource's name when it is missing, not JSON, or lacks a text member; the key itself is
    // never part of a message.
    static KeyPair Load(std::string_view keyName);
    static std::string Key(std::string_view keyName) { return Load(keyName).key; }
    static std::string IV(std::string_view keyName) { return Load(keyName).iv; }
    static std::string DefaultKey() { return Key(kDefaultName); }
    static std::string DefaultIV() { return IV(kDefaultName); }
};

}  // namespace foundation

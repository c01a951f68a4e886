/*
 * Turns a JSON text resource into a key and iv pair, checking in order that it exists, parses, is
 * an object and holds both members as text. These failures all surface as AesError with the
 * KeyMaterial reason. Nothing is cached, so asking for Key and then IV reads and parses the
 * resource twice.
 */
#include "foundation/prefs/AESKey.h"

#include "foundation/prefs/AESUtil.h"
#include "foundation/prefs/PrefsAccess.h"
#include "json/JToken.h"

namespace foundation {

KeyPair AESKey::Load(std::string_view keyName) {
    const std::string name(keyName);
    auto text = PrefsAccess::ReadTextAsset(keyName);
    if (!text) {
        throw AesError(AesError::Reason::KeyMaterial, "key resource \"" + name + "\" is missing");
    }
    json::JToken token;
    try {
        token = json::JToken::Parse(*text);
    } catch (const json::JsonException& e) {
        // Translated so that callers need not know the JSON library's exception type.
        throw AesError(AesError::Reason::KeyMaterial,
                       "key resource \"" + name + "\" is not JSON: " + e.what());
    }
    if (!token.IsObject()) {
        throw AesError(AesError::Reason::KeyMaterial,
                       "key resource \"" + name + "\" is not a JSON object");
    }
    auto key = token["key"].GetString();
    auto iv = token["iv"].GetString();
    // IsString is tested as well, so a member of another type is refused even if GetString yields
    // a value for it.
    if (!key || !iv || !token["key"].IsString() || !token["iv"].IsString()) {
        throw AesError(AesError::Reason::KeyMaterial,
                       "key resource \"" + name + "\" needs the text members key and iv");
    }
    return KeyPair{*key, *iv};
}

}  // namespace foundation

#include "levels/EngineCatalogueServices.h"

#include "foundation/prefs/EncryptedPrefs.h"
#include "platform/engine/Assets.h"
#include "platform/store/SaveStore.h"

namespace levels {

std::optional<std::string> AssetCatalogueSource::ReadText(const std::string& assetPath) {
    const auto text = assets_.LoadText(assetPath);
    if (!text) return std::nullopt;
    return *text;
}

bool SaveStoreRecords::Exists(const std::string& key) const {
    return store_.Exists(key);
}

bool SaveStoreRecords::Save(const std::string& key, const std::string& json) {
    return store_.Save(key, json);
}

std::optional<std::string> SaveStoreRecords::Load(const std::string& key) const {
    return store_.Load(key);
}

bool SaveStoreRecords::Delete(const std::string& key) {
    return store_.Delete(key);
}

int EncryptedIntPreferences::GetInt(const std::string& key, int defaultValue) {
    return foundation::EncryptedPrefs::GetInt(key, defaultValue);
}

void EncryptedIntPreferences::SetInt(const std::string& key, int value) {
    foundation::EncryptedPrefs::SetInt(key, value);
}

}  // namespace levels

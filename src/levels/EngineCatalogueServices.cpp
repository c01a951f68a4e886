/*
 * Forwards the catalogue's text and record calls to the engine of the owning component, and its
 * integer preferences to either a substitute store or the encrypted one. The owner is held by
 * reference, so it must outlive these objects.
 */
#include "levels/EngineCatalogueServices.h"

#include "foundation/prefs/EncryptedPrefs.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/store/PlayerDatabase.h"

namespace levels {

std::optional<std::string> AssetCatalogueSource::ReadText(const std::string& assetPath) {
    const auto text = owner_.GetEngine().GetAssets().LoadText(assetPath);
    if (!text) return std::nullopt;
    return *text;
}

bool SaveStoreRecords::Exists(const std::string& key) const {
    return owner_.GetEngine().Database().Exists(key);
}

bool SaveStoreRecords::Save(const std::string& key, const std::string& json) {
    return owner_.GetEngine().Database().Save(key, json);
}

std::optional<std::string> SaveStoreRecords::Load(const std::string& key) const {
    return owner_.GetEngine().Database().Load(key);
}

bool SaveStoreRecords::Delete(const std::string& key) {
    return owner_.GetEngine().Database().Delete(key);
}

int EncryptedIntPreferences::GetInt(const std::string& key, int defaultValue) {
    // The substitute is a plain pointer that is not owned, so it must stay alive while it is set.
    // GetInt and SetInt make the same choice, and switching stores carries no values across.
    if (other_ != nullptr) return other_->GetInt(key, defaultValue);
    return foundation::EncryptedPrefs::GetInt(key, defaultValue);
}

void EncryptedIntPreferences::SetInt(const std::string& key, int value) {
    if (other_ != nullptr) {
        other_->SetInt(key, value);
        return;
    }
    foundation::EncryptedPrefs::SetInt(key, value);
}

}  // namespace levels

// The level catalogue's services on the engine: catalogue text through the asset loader and
// records in the player database's save store.
#pragma once

#include "model/data/CatalogueServices.h"

namespace platform {
class Assets;
class SaveStore;
}  // namespace platform

namespace levels {

class AssetCatalogueSource : public model::CatalogueSource {
  public:
    explicit AssetCatalogueSource(platform::Assets& assets) : assets_(assets) {}
    std::optional<std::string> ReadText(const std::string& assetPath) override;

  private:
    platform::Assets& assets_;
};

class SaveStoreRecords : public model::RecordStore {
  public:
    explicit SaveStoreRecords(platform::SaveStore& store) : store_(store) {}
    bool Exists(const std::string& key) const override;
    bool Save(const std::string& key, const std::string& json) override;
    std::optional<std::string> Load(const std::string& key) const override;
    bool Delete(const std::string& key) override;

  private:
    platform::SaveStore& store_;
};

// The encrypted preference store (hint count).
class EncryptedIntPreferences : public model::IntPreferences {
  public:
    int GetInt(const std::string& key, int defaultValue) override;
    // Raises std::runtime_error when the store refuses the write, as the store does.
    void SetInt(const std::string& key, int value) override;
};

}  // namespace levels

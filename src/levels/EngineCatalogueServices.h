// The level catalogue's services on the engine: catalogue text through the asset loader and
// records in the player database's save store, both of the engine the owning component lives
// on (looked up at each use, so they can be made before the component is on the tree).
#pragma once

#include "model/data/CatalogueServices.h"

namespace platform {
class Component;
}  // namespace platform

namespace levels {

class AssetCatalogueSource : public model::CatalogueSource {
  public:
    explicit AssetCatalogueSource(const platform::Component& owner) : owner_(owner) {}
    std::optional<std::string> ReadText(const std::string& assetPath) override;

  private:
    const platform::Component& owner_;
};

class SaveStoreRecords : public model::RecordStore {
  public:
    explicit SaveStoreRecords(const platform::Component& owner) : owner_(owner) {}
    bool Exists(const std::string& key) const override;
    bool Save(const std::string& key, const std::string& json) override;
    std::optional<std::string> Load(const std::string& key) const override;
    bool Delete(const std::string& key) override;

  private:
    const platform::Component& owner_;
};

// The encrypted preference store (hint count), or the store a test hands in instead.
class EncryptedIntPreferences : public model::IntPreferences {
  public:
    // Null goes back to the encrypted preferences.
    void UseInstead(model::IntPreferences* other) { other_ = other; }
    int GetInt(const std::string& key, int defaultValue) override;
    // Raises std::runtime_error when the store refuses the write, as the store does.
    void SetInt(const std::string& key, int value) override;

  private:
    model::IntPreferences* other_ = nullptr;
};

}  // namespace levels

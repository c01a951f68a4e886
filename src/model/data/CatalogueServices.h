// What the level catalogue needs from outside, as small interfaces, so the module that owns it
// can hand in the engine's asset loader, the save store and the encrypted preferences while a
// test hands in maps.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace model {

// Catalogue text by asset path ("Easy", "Levels/LevelData", "Daily/2020-3").
class CatalogueSource {
  public:
    virtual ~CatalogueSource() = default;
    // None when there is no such asset or it cannot be read.
    virtual std::optional<std::string> ReadText(const std::string& assetPath) = 0;
};

// The typed save store: records as JSON text under text keys.
class RecordStore {
  public:
    virtual ~RecordStore() = default;
    virtual bool Exists(const std::string& key) const = 0;
    // False when the write failed; the earlier record, if any, is then unchanged.
    virtual bool Save(const std::string& key, const std::string& json) = 0;
    virtual std::optional<std::string> Load(const std::string& key) const = 0;
    virtual bool Delete(const std::string& key) = 0;
};

// Integer preferences (the encrypted preference store).
class IntPreferences {
  public:
    virtual ~IntPreferences() = default;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
};

struct CatalogueServices {
    CatalogueSource* source = nullptr;
    RecordStore* saves = nullptr;
    IntPreferences* preferences = nullptr;
    // The localized text of a key in the current language.
    std::function<std::string(const std::string& key)> localizedText;
    // One diagnostic line.
    std::function<void(const std::string& line)> log;
};

}  // namespace model

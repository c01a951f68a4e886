// The stored-settings facility: a persistent map from text keys to text values.
#pragma once

#include <string>

namespace platform {

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    // Stores `value` under `key`, replacing any earlier value, as one durable transaction.
    // False when the write did not reach the store (disk full, I/O error); nothing changed then.
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    // The value under `key`, or the empty text when there is none.
    virtual std::string GetString(const std::string& key) const = 0;
    // Whether an entry exists, also one holding the empty text.
    virtual bool HasKey(const std::string& key) const = 0;
    // Removes the entry; true also when there was none. False only when the write failed.
    virtual bool DeleteKey(const std::string& key) = 0;
};

}  // namespace platform

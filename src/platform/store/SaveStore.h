// The typed save store: structured records under text keys. Records are passed as JSON text so
// this layer needs no JSON library; the layers above map them to and from their types.
#pragma once

#include <optional>
#include <string>

namespace platform {

class SaveStore {
  public:
    virtual ~SaveStore() = default;

    virtual bool Exists(const std::string& key) const = 0;
    // Stores the record as one durable transaction; false when the write failed (nothing
    // changed then: the earlier record, if any, is still whole).
    virtual bool Save(const std::string& key, const std::string& json) = 0;
    // The record's JSON text, or none when there is no record under `key`.
    virtual std::optional<std::string> Load(const std::string& key) const = 0;

    // Load, telling a store that could not be read (locked, an I/O error) from a key with no
    // record: a caller that would start a new record must not write it over one it never saw.
    struct ReadResult {
        std::optional<std::string> text;
        bool failed = false;
    };
    virtual ReadResult Read(const std::string& key) const { return {Load(key), false}; }
    // True also when there was no record; false only when the write failed.
    virtual bool Delete(const std::string& key) = 0;
};

}  // namespace platform

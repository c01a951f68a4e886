// A saved value: an observable value with an EncryptedPrefs key, a default and optional
// automatic saving. ESInt, ESLong, ESFloat, ESDouble and ESBool differ only in the kind they
// store and read with (default 0, or false).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "foundation/prefs/EncryptedPrefs.h"
#include "foundation/prefs/EventData.h"

namespace foundation {

template <typename T>
struct ESKind;
template <>
struct ESKind<std::int32_t> {
    static void Save(const std::string& k, std::int32_t v) { EncryptedPrefs::SetInt(k, v); }
    static std::int32_t Load(const std::string& k) { return EncryptedPrefs::GetInt(k, 0); }
};
template <>
struct ESKind<std::int64_t> {
    static void Save(const std::string& k, std::int64_t v) { EncryptedPrefs::SetLong(k, v); }
    static std::int64_t Load(const std::string& k) { return EncryptedPrefs::GetLong(k, 0); }
};
template <>
struct ESKind<float> {
    static void Save(const std::string& k, float v) { EncryptedPrefs::SetFloat(k, v); }
    static float Load(const std::string& k) { return EncryptedPrefs::GetFloat(k, 0); }
};
template <>
struct ESKind<double> {
    static void Save(const std::string& k, double v) { EncryptedPrefs::SetDouble(k, v); }
    static double Load(const std::string& k) { return EncryptedPrefs::GetDouble(k, 0); }
};
template <>
struct ESKind<bool> {
    static void Save(const std::string& k, bool v) { EncryptedPrefs::SetBool(k, v); }
    static bool Load(const std::string& k) { return EncryptedPrefs::GetBool(k, false); }
};

template <typename T>
class ESData : public EventData<T> {
  public:
    // With no entry under `name` the default goes through the saving setter (stored at once
    // when autoSave is set); otherwise the stored value is loaded quietly. Nobody listens yet,
    // so neither path notifies. The kind's own load is used here: a subclass's override does
    // not exist yet while the base is being built.
    ESData(std::string name, T defaultValue, bool autoSave)
        : Name(std::move(name)), AutoSave(autoSave) {
        if (!EncryptedPrefs::hasKey(Name)) {
            SetValue(std::move(defaultValue));
        } else {
            this->SetValueQuietly(ESKind<T>::Load(Name));
        }
    }

    // Listeners see the new value first; then it is stored when AutoSave is set.
    void SetValue(T value) override {
        EventData<T>::SetValue(std::move(value));
        if (AutoSave) Save();
    }

    virtual void Save() { ESKind<T>::Save(Name, this->_value); }
    virtual T Load() { return ESKind<T>::Load(Name); }

    const std::string Name;
    bool AutoSave;
};

using ESInt = ESData<std::int32_t>;
using ESLong = ESData<std::int64_t>;
using ESFloat = ESData<float>;
using ESDouble = ESData<double>;
using ESBool = ESData<bool>;

}  // namespace foundation

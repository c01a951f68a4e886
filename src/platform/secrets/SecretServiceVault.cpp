/*
 * Keeps secrets in the desktop's Secret Service through function pointers bound from libsecret at
 * run time. OpenSecretServiceVault looks for a session bus, loads the library and sends one trial
 * lookup, in that order, and gives up with null and a log line at the first step that fails. The
 * vault it returns passes the same three attributes to store, lookup and clear, so a stored item
 * is found again only under the same application, folder and name.
 */
#include "platform/secrets/SecretServiceVault.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>
#include <utility>

#include "platform/SharedLibrary.h"

namespace platform {
namespace {

// The symbols are bound by name, so these signatures have to match the libraries' own. The three
// Sync calls are variadic: attribute names and values follow in pairs, and a null ends the list.
struct SecretLibrary {
    gboolean (*storeSync)(const SecretSchema*, const gchar* collection, const gchar* label,
                          const gchar* password, GCancellable*, GError**, ...) = nullptr;
    gchar* (*lookupSync)(const SecretSchema*, GCancellable*, GError**, ...) = nullptr;
    gboolean (*clearSync)(const SecretSchema*, GCancellable*, GError**, ...) = nullptr;
    void (*passwordFree)(gchar*) = nullptr;
    void (*errorFree)(GError*) = nullptr;
};

LoadedLibrary<SecretLibrary> Load() {
    LoadedLibrary<SecretLibrary> loaded;
    SharedLibrary library("libsecret-1.so.0");
    // The && chain stops at the first symbol that cannot be bound, so a table whose ok is false
    // may be half filled and must not be called.
    SecretLibrary& s = loaded.table;
    // g_error_free comes from GLib, which libsecret itself links: the handle reaches it.
    loaded.ok = library.Bind("secret_password_store_sync", s.storeSync) &&
                library.Bind("secret_password_lookup_sync", s.lookupSync) &&
                library.Bind("secret_password_clear_sync", s.clearSync) &&
                library.Bind("secret_password_free", s.passwordFree) &&
                library.Bind("g_error_free", s.errorFree);
    if (!loaded.ok) loaded.failure = library.Failure();
    return loaded;
}

// GLib looks at these two before it would start a bus of its own (dbus-launch); without
// either there is no session to ask.
bool SessionBusOffered() {
    // A set address is taken as it is; only the fallback path is looked up on disk. With
    // XDG_RUNTIME_DIR=/run/user/1000 that path is /run/user/1000/bus, which must be a socket and
    // not merely exist.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return false;
    struct stat info {};
    return stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// The attribute list ends at the entry with the null name. With SECRET_SCHEMA_NONE the schema name
// takes part in matching too, so changing it or an attribute name would leave items already stored
// out of reach.
const SecretSchema kSchema = {
    "org.nonogram.PlayerSecret",
    SECRET_SCHEMA_NONE,
    {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
     {"folder", SECRET_SCHEMA_ATTRIBUTE_STRING},
     {"name", SECRET_SCHEMA_ATTRIBUTE_STRING},
     {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
    0,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

class SecretServiceVault final : public SecretVault {
  public:
    SecretServiceVault(const SecretLibrary& library, std::string applicationId, std::string folder,
                       LogSink log)
        : lib_(library),
          application_(std::move(applicationId)),
          folder_(std::move(folder)),
          log_(std::move(log)) {}

    std::string_view Kind() const override { return kSecretServiceKind; }

    std::optional<std::string> Seal(const std::string& name, const std::string& secret) override {
        GError* error = nullptr;
        const std::string label = application_ + " " + name;
        const gboolean stored =
            lib_.storeSync(&kSchema, SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                           nullptr, &error, "application", application_.c_str(), "folder",
                           folder_.c_str(), "name", name.c_str(), nullptr);
        // Either sign of failure counts. Report frees the error, so it must not be used after that
        // call.
        if (!stored || error != nullptr) {
            Report("cannot store " + name, error);
            return std::nullopt;
        }
        return std::string();  // the service holds it; the entry only says so
    }

    std::optional<std::string> Unseal(const std::string& name, const std::string&) override {
        GError* error = nullptr;
        auto found = Lookup(name, &error);
        // A missing result alone is ambiguous: with an error the lookup failed, without one there
        // is no such item. Both return none, but the log lines differ.
        if (error != nullptr) {
            Report("cannot read " + name, error);
            return std::nullopt;
        }
        if (!found) log_("secrets: the Secret Service holds no " + name + " for " + folder_);
        return found;
    }

    void Forget(const std::string& name) override {
        GError* error = nullptr;
        lib_.clearSync(&kSchema, nullptr, &error, "application", application_.c_str(), "folder",
                       folder_.c_str(), "name", name.c_str(), nullptr);
        if (error != nullptr) Report("cannot remove " + name, error);
    }

    // Whether the service answers at all: a lookup that finds nothing answers too.
    bool Answers(std::string* why) {
        GError* error = nullptr;
        // The empty name is only a probe: the result is dropped and the error alone decides. Its
        // message is copied into why before the error that owns it is freed.
        Lookup("", &error);
        if (error == nullptr) return true;
        *why = error->message != nullptr ? error->message : "no answer";
        lib_.errorFree(error);
        return false;
    }

  private:
    std::optional<std::string> Lookup(const std::string& name, GError** error) {
        gchar* found =
            lib_.lookupSync(&kSchema, nullptr, error, "application", application_.c_str(), "folder",
                            folder_.c_str(), "name", name.c_str(), nullptr);
        if (found == nullptr) return std::nullopt;
        // The text was allocated by libsecret, so it is copied first and then released with the
        // library's own free function.
        std::string secret(found);
        lib_.passwordFree(found);
        return secret;
    }

    // Takes over the error and frees it. A null error, as when a store fails without giving a
    // reason, is logged as "refused".
    void Report(const std::string& what, GError* error) {
        log_("secrets: the Secret Service " + what + ": " +
             (error != nullptr && error->message != nullptr ? error->message : "refused"));
        if (error != nullptr) lib_.errorFree(error);
    }

    // Held by reference, so the bound table must outlive the vault.
    const SecretLibrary& lib_;
    std::string application_;
    std::string folder_;
    LogSink log_;
};

}  // namespace

std::unique_ptr<SecretVault> OpenSecretServiceVault(const std::string& applicationId,
                                                    const std::string& dataFolder,
                                                    const LogSink& log) {
    const LogSink sink = SinkOrStandardError(log);
    const std::string fallback = "; secrets are sealed under this installation's key instead";
    if (!SessionBusOffered()) {
        sink("secrets: no D-Bus session" + fallback);
        return nullptr;
    }
    std::string why;
    const SecretLibrary* library = OpenOnce(&Load, &why);
    if (library == nullptr) {
        sink("secrets: libsecret cannot be loaded (" + why + ")" + fallback);
        return nullptr;
    }
    auto vault = std::make_unique<SecretServiceVault>(*library, applicationId, dataFolder, sink);
    if (!vault->Answers(&why)) {
        sink("secrets: the desktop's Secret Service does not answer (" + why + ")" + fallback);
        return nullptr;
    }
    return vault;
}

}  // namespace platform

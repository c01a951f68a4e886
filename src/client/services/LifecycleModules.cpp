/*
 * Clears the native module's notifications at start-up and loads the word filter's list from a
 * packaged text, one word per line.
 */
#include "client/services/LifecycleModules.h"

#include <sstream>

#include "client/Client.h"
#include "client/Defines.h"
#include "client/native/NativeModule.h"
#include "foundation/prefs/PrefsAccess.h"
#include "platform/engine/Log.h"

namespace client {

void NotificationModule::Init(std::function<void()> cb) {
    Clean();
    cb();
}

void NotificationModule::Register() {
    platform::Log("NotificationModule: reminders are not scheduled in this build");
}

void NotificationModule::Clean() {
    Client* client = Client::Ins();
    if (client != nullptr && client->Native != nullptr) client->Native->CleanNotification();
}

void WordFilterModule::Ready() {
    // Emptied before the read, so a repeated call adds no duplicates and a missing list leaves no
    // words.
    words_.clear();
    const auto text = foundation::PrefsAccess::ReadTextAsset("WordFilter");
    if (!text) {
        platform::Log("WordFilterModule: word list WordFilter is missing");
        return;
    }
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        // getline splits at the newline alone, so a Windows line "abc\r" would otherwise keep its
        // carriage return.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) words_.push_back(line);
    }
}

}  // namespace client

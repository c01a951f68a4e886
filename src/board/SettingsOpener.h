// The play screen's settings button opens the settings dialog, which lives in the menus
// library above this one. The program installs the dialog's opener for its engine; without
// one the button only logs.
//
//   board::SettingsOpener::Install(engine, &menus::SetDialog::Show);   // app/
//   board::SettingsOpener::Open();                                     // the settings button
#pragma once

#include <functional>

namespace platform {
class Engine;
}

namespace board {

struct SettingsOpener {
    static void Install(platform::Engine& engine, std::function<void()> open);
    static void Open();
};

}  // namespace board

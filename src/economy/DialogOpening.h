// The economy's dialogs open the same way: their screens over the current one, through the
// scene's screen module.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace economy {

// Opens `screens` over the current screen; without the screen module it logs, naming `dialog`,
// and opens nothing.
void OpenOverCurrentScreen(std::string_view dialog, const std::vector<std::string>& screens);
// Closes the dialog on top with its dimmer (a close button's click).
void CloseTopDialog();

}  // namespace economy

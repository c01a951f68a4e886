/*
 * Searches the screen stack from the newest page and group to the oldest for a template name, and
 * steps back a fixed number of times if none matches.
 */
#include "board/dialogs/DialogScreens.h"

#include "foundation/core/Log.h"

namespace board {

void BackToScreen(foundation::ModMenu& screens, std::string_view name, int fallbackSteps) {
    for (auto page = screens.Pages.rbegin(); page != screens.Pages.rend(); ++page) {
        for (auto group = (*page)->Groups.rbegin(); group != (*page)->Groups.rend(); ++group) {
            for (const foundation::UIItem& item : (*group)->Items) {
                if (item.Template && item.Template->name == name) {
                    screens.BackTo(*group, true);
                    // Leaves at once, because closing groups changes the lists being walked.
                    return;
                }
            }
        }
    }
    foundation::Log("there is no screen " + std::string(name) + " to go back to");
    for (int step = 0; step < fallbackSteps; ++step) screens.Back(true);
}

}  // namespace board

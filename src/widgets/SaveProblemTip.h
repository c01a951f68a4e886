// Tells the player in the message banner when their progress cannot be saved and why (a full
// disk, no permission, a read or write error, another copy of the game holding the file),
// and once more when it is saved again. It sits in the tip layer and watches the player's
// store, which only reports its state: the words are the game's.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/store/SaveProblem.h"

namespace widgets {

class SaveProblemTip : public platform::Component {
  public:
    // The banner's text for a state of the store, in the player's language; for None, the
    // word that saving works again.
    static std::string BannerText(platform::SaveProblem problem);

    // A change is shown on the frame after the save moment that found it.
    void Update() override;

  private:
    platform::SaveProblem shown_ = platform::SaveProblem::None;
};

}  // namespace widgets

// The level choice "UI/LevelChooseDialog": the 400 numbered levels four to a row in a
// recycling grid (only the rows in view have cells, each a "UI/LevelCell"), opened at the
// current level, with a locate button whose arrow turns towards the current level or the top
// and scrolls there.
//
//   menus::LevelChooseDialog::Show();
#pragma once

#include "foundation/ui/UIBehaviour.h"
#include "menus/levelchoice/LevelGridRules.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"

namespace platform {
class Button;
class ListView;
class Node;
}  // namespace platform

namespace menus {

class Snapper;

class LevelChooseDialog : public foundation::UIBehaviour {
  public:
    static constexpr const char* kScreen = "UI/LevelChooseDialog";
    static constexpr double kOpenScrollDelay = 0.1;  // seconds after the show
    static constexpr double kArrowTurnSeconds = 0.5;

    // Opens as a page over the current one (back returns to it); logged and nothing without
    // the screen module.
    static void Show();

    platform::Ref<platform::ListView> LevelScroller;
    platform::Ref<menus::Snapper> Snapper;  // the design names the field after its type
    platform::Ref<platform::Node> Locate;
    platform::TweenPtr btn_locate;
    int listenIndex = kLocateTop;

    void OnUIShow(const foundation::UIArgs& args) override;
    void OnUIResume(bool fromCover) override;

    // Scroll at once so the current level's row (PageCurRow) or the first row starts a tenth
    // of the view's height below its top.
    void GOtoPageCur();
    void GOtoPageBeg();
    // The locate button.
    void OnButtonClick();
    // The grid shows the level records as they are now.
    void RefreshLevels();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    void ScrollToRow(int row);
    void UpdateArrow();
    platform::Routine ScrollToCurrentSoon();

    platform::Ref<platform::Button> locateBtn_;
    platform::RoutineHandle openScroll_;
};

}  // namespace menus

// One day cell of the calendar: the day's number, its puzzle's picture once won, a progress
// ring while started, the coin badge of the first-win reward while it can still be earned, and
// the selection mark (a disc behind the number, a frame round a picture) shown while selected.
//
// The cell's node holds its toggle; `backGround` (the picture) is its first child and holds
// `choose` (the toggle's on-graphic), `tDay`, and `pro1` with its fill `pro2`.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class Image;
class Text;
class Toggle;
}  // namespace platform

namespace daily {

class InitDay : public platform::Component {
  public:
    static constexpr const char* kCoinTemplate = "UI/DailyChallengeCoin";

    platform::Ref<platform::Image> backGround;
    platform::Ref<platform::Image> choose;
    platform::Ref<platform::Text> tDay;
    platform::Ref<platform::Image> pro1;
    platform::Ref<platform::Image> pro2;
    platform::Ref<platform::Toggle> toggle;
    std::string circle = "Atlas/Daily#circle";
    std::string frame = "Atlas/Daily#frame";
    // Where the coin badge sits from the picture's centre (x right, y up).
    platform::Vec2 localPos{35, 25};
    platform::Ref<platform::Node> coinObj;

    void Awake() override;
    void DeclareFields(platform::FieldVisitor& f) override;

    // A day of the shown month; isValid when the clock has reached it.
    void Init(int year, int month, int day, bool isValid, bool ShouldChoose);
    // A blank cell before day 1 or after the month's last day.
    void InitNo();
    void ShouldShow(bool flag);

  private:
    void ShowPicture(int year, int month, int day);
};

}  // namespace daily

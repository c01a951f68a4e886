// The lobby's two quick starts: today's daily challenge (its date, and the coin badge while
// today is not won yet) and the next numbered level (its number; 5 strength to start).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class Node;
class Text;
}  // namespace platform

namespace daily {

class DailyChallenge : public platform::Component {
  public:
    platform::Ref<platform::Text> date;
    platform::Ref<platform::Node> coin;

    void Awake() override;
    void OnEnable() override;
    void DeclareFields(platform::FieldVisitor& f) override;

    // Refreshes the date and the badge (when shown, and on every return to the menu).
    void Refresh();
    void StartButtonClick();

  private:
    platform::Ref<platform::Button> startBtn;
};

class LevelChallenge : public platform::Component {
  public:
    static constexpr int kStrengthCost = 5;

    platform::Ref<platform::Text> level;

    void Awake() override;
    void OnEnable() override;
    void DeclareFields(platform::FieldVisitor& f) override;

    void Refresh();
    void StartButtonClick();

  private:
    platform::Ref<platform::Button> startBtn;
};

}  // namespace daily

// The statistics page: for the tier whose toggle is on (Easy, Mid, Hard, Expert), the practice
// games won, the best and the average winning time, and the button that asks to reset that
// tier. Refreshed when shown and after a reset.
#pragma once

#include <array>

#include "client/EventModule.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class Text;
class Toggle;
}  // namespace platform

namespace daily {

class Statistics : public platform::Component {
  public:
    platform::Ref<platform::Text> m1, m2, m3, m4;
    platform::Ref<platform::Toggle> t1, t2, t3, t4;
    platform::Ref<platform::Text> s1, s2, s3, s4;
    int model = 0;
    int games = 0, bestt = 0, avgt = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void DeclareFields(platform::FieldVisitor& f) override;

    void ToggleEvent(platform::Toggle* toggle, bool on);
    void ResetStatistics();
    void Flush(int model);
    void ResetStatisticsEvent(int32_t evt, const client::EventArgs& args);

  private:
    std::array<platform::Ref<platform::Toggle>*, 4> Toggles() { return {&t1, &t2, &t3, &t4}; }
    std::array<platform::Ref<platform::Text>*, 4> Labels() { return {&m1, &m2, &m3, &m4}; }

    platform::Ref<platform::Button> resetBtn;
};

}  // namespace daily

// A component that writes every call it receives into a shared journal, for order checks.
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Component.h"

namespace platform::testing {

// Entries read "tag.Call", such as "r.Awake", so several recorders can share one journal and still
// be told apart. Pause and focus calls are split by their flag into Pause or Resume and Focus or
// Blur.
class Recorder : public Component {
  public:
    Recorder(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override { Add("Update"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Add(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Add(focused ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Add("Quit"); }

  private:
    void Add(const std::string& what) { journal_->Add(tag_ + "." + what); }
    // Not owned. It must outlive the component, as OnDestroy still writes to it.
    Journal* journal_;
    std::string tag_;
};

}  // namespace platform::testing

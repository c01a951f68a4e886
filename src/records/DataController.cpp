#include "records/DataController.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/store/PlayerDatabase.h"
#include "text/LocalizedUtil.h"

namespace records {

namespace {

// Destroying the component or any node above it ends it at the end of the frame.
bool IsOnItsWayOut(const platform::Component& component) {
    if (component.IsDestroyPending()) return true;
    for (const platform::Node* node = component.GetNode(); node; node = node->Parent()) {
        if (node->IsDestroyPending()) return true;
    }
    return false;
}

}  // namespace

DataController* DataController::Ins() {
    DataController* current = Singleton<DataController>::Ins();
    if (current && !IsOnItsWayOut(*current)) return current;
    // An instance on its way out still holds this run's changes; write them before a new
    // instance reads the store, or the new one would start from older records. From then on
    // the new instance owns the records: the old one must not write its copy over them.
    if (current) {
        current->ValueSave();
        current->retired_ = true;
    }
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) throw std::logic_error("DataController needs a live engine");
    return engine->Root()->CreateChild(kNodeName)->AddComponent<DataController>();
}

DataController::DataController()
    : records_([this]() -> platform::SaveStore& { return GetEngine().Database(); },
               [] { return DateTime::Now(); }, [](std::string_view line) { platform::Log(line); }) {
    LookUpDiff();
}

std::string DataController::GetDailyModeDate() const {
    return std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day);
}

void DataController::ValueSave() {
    if (!retired_) records_.ValueSave();
}

void DataController::LookUpDiff() {
    for (size_t i = 0; i < diff.size(); ++i) {
        diff[i] = text::LocalizedUtil::T(kDiffKeys[i]);
    }
}

void DataController::OnApplicationPause(bool) {
    ValueSave();
}

void DataController::OnApplicationFocus(bool) {
    ValueSave();
}

void DataController::OnApplicationQuit() {
    ValueSave();
}

void DataController::OnDisable() {
    ValueSave();
}

void DataController::OnDestroy() {
    Singleton<DataController>::OnDestroy();
    ValueSave();
}

}  // namespace records

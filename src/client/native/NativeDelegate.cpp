/*
 * Keeps one-shot callbacks by number and event listeners by name, and parses the shell's JSON text
 * before either sees it. WrapCallback stores a callback and hands out its number; OnCallback takes
 * it out again and sends it through poster_, while OnEvent calls its listeners directly.
 */
#include "client/native/NativeDelegate.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace client {

namespace {
json::JObject ParseContent(const std::string& content) {
    return json::JObject::OptParse(content, json::JObject(nullptr));
}
}  // namespace

NativeDelegate::NativeDelegate()
    : poster_([](std::function<void()> task) {
          if (platform::Engine* engine = platform::Engine::Current()) {
              engine->Post(std::move(task));
          } else {
              platform::Log("NativeDelegate: no main loop; shell answer dropped");
          }
      }) {}

int32_t NativeDelegate::WrapCallback(NativeCallback cb) {
    if (!cb) return -1;
    ++cbID;
    cbList[cbID] = std::move(cb);
    return cbID;
}

void NativeDelegate::OnCallback(int32_t id, const std::string& content) {
    auto entry = cbList.find(id);
    if (entry == cbList.end()) return;
    NativeCallback cb = std::move(entry->second);
    // Removed before posting, so a second answer with the same id finds nothing and is ignored.
    cbList.erase(entry);
    poster_([cb = std::move(cb), content, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) cb(ParseContent(content));
    });
}

void NativeDelegate::RegisterEvent(const std::string& evt, const NativeEventListener& cb) {
    evtList[evt].push_back(cb);
}

void NativeDelegate::RemoveEvent(const std::string& evt, const NativeEventListener& cb) {
    auto chain = evtList.find(evt);
    if (chain == evtList.end()) return;
    auto& parts = chain->second;
    auto last = std::find(parts.rbegin(), parts.rend(), cb);
    // Searches from the back, so the latest of equal registrations goes: from A, B, A, removing A
    // leaves A, B.
    if (last != parts.rend()) parts.erase(std::next(last).base());
    if (parts.empty()) evtList.erase(chain);
}

void NativeDelegate::OnEvent(const std::string& evt, const std::string& content) {
    auto chain = evtList.find(evt);
    if (chain == evtList.end()) return;
    // Loops over a copy, because a listener may add or remove listeners and so change the stored
    // vector.
    const auto parts = chain->second;
    const json::JObject data = ParseContent(content);
    for (const auto& part : parts) part(data);
}

}  // namespace client

// Turns the shell's answers back into calls of the game's listeners. A callback answer runs
// its listener once, on the main loop one frame later, never inside the shell's call; an
// event runs its listeners at once, in the thread that delivers it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/Delegate.h"
#include "json/JToken.h"

namespace client {

// An absent object stands for content that was not a JSON object.
using NativeCallback = std::function<void(const json::JObject&)>;
using NativeEventListener = foundation::Delegate<const json::JObject&>;

class NativeDelegate {
  public:
    // How an answer reaches the main loop (the engine's next-frame queue by default).
    using Poster = std::function<void(std::function<void()>)>;
    NativeDelegate();
    explicit NativeDelegate(Poster poster) : poster_(std::move(poster)) {}

    std::map<std::string, std::vector<NativeEventListener>> evtList;
    std::map<int32_t, NativeCallback> cbList;
    int32_t cbID = 0;

    // -1 for no listener; otherwise the next id, 1, 2, 3, ... never reused in a run.
    int32_t WrapCallback(NativeCallback cb);
    void OnCallback(int32_t id, const std::string& content);

    void RegisterEvent(const std::string& evt, const NativeEventListener& cb);
    void RemoveEvent(const std::string& evt, const NativeEventListener& cb);
    void OnEvent(const std::string& evt, const std::string& content);

  private:
    Poster poster_;
    // Answers already handed to the main loop are dropped once the delegate is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace client

// Start-up parts of the purchase, notification and word-filter modules: the events they
// listen to and what they do when the client is ready. Their feature work (orders and prices,
// reminders, the filter rules) is not part of this build.
#pragma once

#include <string>
#include <vector>

#include "client/BaseModule.h"
#include "json/JToken.h"

namespace client {

class IAPModule : public BaseModule {
  public:
    ~IAPModule() override;
    void Init(std::function<void()> cb) override;
    void Ready() override {}
    void Destroy() override;

  private:
    void OnPriceUpdate(const json::JObject& data);
    void OnResult(const json::JObject& data);
    bool listening_ = false;
};

class NotificationModule : public BaseModule {
  public:
    void Init(std::function<void()> cb) override;
    void Ready() override {}
    void Destroy() override {}
    // Called on application pause and resume once the client is ready.
    void Register();
    void Clean();
};

class WordFilterModule : public BaseModule {
  public:
    void Init(std::function<void()> cb) override { cb(); }
    void Ready() override;
    void Destroy() override {}
    const std::vector<std::string>& Words() const { return words_; }

  private:
    std::vector<std::string> words_;
};

}  // namespace client

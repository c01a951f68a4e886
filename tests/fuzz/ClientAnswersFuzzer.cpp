// What the client hears from outside: the shell's answers through the native bridge (a callback
// answer and an event, both JSON text of the shell's making) and the servers' replies (the
// account centre's login answer, the shop's product list). Whatever the text, the readers must
// not crash; a malformed product list is refused with an exception the caller catches, as the
// shop's reader does.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "FuzzEngine.h"
#include "client/login/TRPassLogin.h"
#include "client/native/NativeDelegate.h"
#include "client/services/IAPModule.h"
#include "json/JToken.h"
#include "platform/web/HttpTypes.h"

namespace {

// Reads an answer the way the game's listeners do: members by name, of any type.
void ReadAnswer(const json::JObject& answer) {
    if (answer.IsAbsent()) return;
    (void)answer["code"].OptInt(-1);
    (void)answer["msg"].OptString();
    (void)answer["data"].OptObject()["token"].OptString();
}

void ShellAnswers(const std::string& content) {
    // Answers run at once here rather than on the next frame: the reading is the same.
    client::NativeDelegate bridge([](std::function<void()> task) { task(); });
    bool answered = false;
    const int32_t id = bridge.WrapCallback([&answered](const json::JObject& answer) {
        answered = true;
        ReadAnswer(answer);
    });
    bridge.OnCallback(id, content);
    // A second answer to the same call, as a confused shell might send, is dropped.
    bridge.OnCallback(id, content);
    if (!answered) std::abort();
    bridge.RegisterEvent("onPriceUpdate", client::NativeEventListener(&ReadAnswer));
    bridge.OnEvent("onPriceUpdate", content);
}

void ServerReplies(const std::string& body) {
    platform::HttpResponse reply;
    reply.transferred = true;
    reply.status = 200;
    reply.contentType = "application/json";
    reply.body.assign(body.begin(), body.end());
    (void)client::TRPassLogin::RequestCallback("", reply);

    const json::JToken products = json::JToken::OptParse(body, json::JToken());
    if (!products.IsArray()) return;
    for (int i = 0; i < products.Count(); ++i) {
        for (bool offline : {false, true}) {
            try {
                (void)client::VelGamePayOrder::FromJson(products[i], offline);
            } catch (const std::exception&) {
                // The shop refuses the whole list then; reaching here is the refusal.
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::FuzzEngine scene;
    scene.log.Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    ShellAnswers(text);
    ServerReplies(text);
    return 0;
}

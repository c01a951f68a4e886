// A scripted shell for the bridge tests: it records every call, answers "getFunc" from the
// game's own table unless told a function is missing, and returns scripted results.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/shell/ShellBridge.h"

namespace client::testing {

// Plays the native side of the bridge in memory. Static calls carry discovery: they name the
// bridge class, turn function ids into operation names and hand out the instance with handle 7,
// whose calls are then recorded under the target "ins7". Op1 has to come before op10, because it
// stores the receiver through which op10 answers. A test sets results, missing or the init fields
// before the call they affect and reads calls afterwards.
struct RecordedCall {
    std::string target;  // class name, or "ins" for the bridge instance
    std::string operation;
    platform::shell::ShellArgs args;
};

class FakeShell : public platform::shell::ShellBridge {
  public:
    static constexpr const char* kBridge = "fake.Bridge";

    std::string PackageName() const override { return "com.example.fake"; }

    platform::shell::ShellValue CallStatic(const std::string& className,
                                           const std::string& operation,
                                           const platform::shell::ShellArgs& args) override {
        calls.push_back({className, operation, args});
        if (operation == "getV") {
            const int32_t which = *args.at(0).As<int32_t>();
            return which == 2 ? std::string(kBridge) : std::string("fake.Callback");
        }
        if (operation == "getFunc") {
            const int32_t id = *args.at(0).As<int32_t>();
            // Matching is by id alone; the name only labels the entry. With missing["review"] =
            // 18, id 18 resolves to an empty name while id 5 still gives "op5".
            for (const auto& [name, missingId] : missing) {
                if (missingId == id) return std::string();
            }
            return "op" + std::to_string(id);
        }
        if (operation == "op0") return platform::shell::ShellObject{7};
        return {};
    }

    platform::shell::ShellValue Call(platform::shell::ShellObject instance,
                                     const std::string& operation,
                                     const platform::shell::ShellArgs& args) override {
        calls.push_back({"ins" + std::to_string(instance.handle), operation, args});
        if (operation == "op1") {
            receiver = *args.at(0).As<std::shared_ptr<platform::shell::CallbackReceiver>>();
        }
        // The answer runs inside this call, before the caller has its result, and goes to the
        // callback id in the first argument. The receiver must be set by then.
        if (operation == "op10" && autoInitAnswer) {
            receiver->onCallback(*args.at(0).As<int32_t>(), initAnswer);
        }
        auto result = results.find(operation);
        return result == results.end() ? platform::shell::ShellValue() : result->second;
    }

    // Calls of one operation on the bridge instance, in order.
    std::vector<platform::shell::ShellArgs> CallsOf(const std::string& operation) const {
        std::vector<platform::shell::ShellArgs> out;
        for (const auto& call : calls) {
            // rfind limited to position 0 is a prefix test, so calls on a class such as
            // "fake.Bridge" are left out.
            if (call.operation == operation && call.target.rfind("ins", 0) == 0) {
                out.push_back(call.args);
            }
        }
        return out;
    }
    int StaticCount(const std::string& operation) const {
        int count = 0;
        // Compares the operation name only, whatever the target was.
        for (const auto& call : calls) count += call.operation == operation ? 1 : 0;
        return count;
    }

    std::vector<RecordedCall> calls;
    std::map<std::string, platform::shell::ShellValue> results;  // by operation ("op5")
    std::map<std::string, int32_t> missing;                      // name -> id the shell lacks
    std::shared_ptr<platform::shell::CallbackReceiver> receiver;
    bool autoInitAnswer = true;
    std::string initAnswer = R"({"Config":{"SupportIAP":true},"LoginData":{"uid":"u1"}})";
};

}  // namespace client::testing

// The door to the host application shell, shaped like the phone's native bridge: classes
// found by name, static operations on a class and operations on an instance, called by name
// with plain values. The game finds the shell's bridge through it; the desktop substitute
// (DesktopShell) and test doubles implement it.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform::shell {

// What the game hands the shell so that answers and events can come back. `onCallback`
// carries a callback id and a text, `onEvent` an event name and a text.
class CallbackReceiver {
  public:
    virtual ~CallbackReceiver() = default;
    virtual void onCallback(int32_t id, const std::string& content) = 0;
    virtual void onEvent(const std::string& evt, const std::string& content) = 0;
    // The shell's callback interface this receiver implements (asked of the shell).
    virtual const std::string& InterfaceName() const = 0;
};

// A JSON array handed over as its compact text (event parameters).
struct ShellJsonArray {
    std::string text;
};

struct ShellValue;
// The shell's key-value map, entries in "put" order.
using ShellMap = std::vector<std::pair<std::string, ShellValue>>;
// An instance the shell handed out (0 = none).
struct ShellObject {
    int64_t handle = 0;
};

struct ShellValue {
    std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, std::vector<uint8_t>,
                 ShellJsonArray, std::shared_ptr<ShellMap>, std::shared_ptr<CallbackReceiver>,
                 ShellObject>
        value;

    ShellValue() = default;
    template <typename T>
    ShellValue(T v) : value(std::move(v)) {}  // NOLINT: plain values convert
    ShellValue(const char* text) : value(std::string(text)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(value); }
    template <typename T>
    const T* As() const {
        return std::get_if<T>(&value);
    }
    // The text, or empty when the value is no text.
    std::string Text() const {
        const auto* text = As<std::string>();
        return text ? *text : std::string();
    }
};

using ShellArgs = std::vector<ShellValue>;

// Raised by a shell for a class or operation it does not have.
class ShellError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ShellBridge {
  public:
    virtual ~ShellBridge() = default;
    // The application's identifier (its package name).
    virtual std::string PackageName() const = 0;
    virtual ShellValue CallStatic(const std::string& className, const std::string& operation,
                                  const ShellArgs& args) = 0;
    virtual ShellValue Call(ShellObject instance, const std::string& operation,
                            const ShellArgs& args) = 0;
};

}  // namespace platform::shell

/*
 * Checks what the player typed, and where it would be sent, without sending anything. The Do
 * functions run their tests in a fixed order and return the first message that applies, or nullopt
 * when all pass; the Is functions answer for a single value by a whole-text pattern.
 * IsPrivateAddress stands apart: it takes a URL to pieces by hand and accepts https, or http to a
 * loopback host.
 */
#include "client/login/TRPassChecks.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

#include "platform/primitives/Regex.h"
#include "text/LString.h"

namespace client {

namespace {

platform::Regex Compiled(const char* pattern) {
    platform::RegexOptions options;
    options.dollarEndOnly = true;  // "abc\n" must not pass a whole-text check
    std::string error;
    auto regex = platform::Regex::Compile(pattern, &error, options);
    // The patterns are constants, so a failure here is a programming mistake; it surfaces at the
    // first check that uses the pattern.
    if (!regex) throw std::logic_error("account screen pattern does not compile: " + error);
    return *regex;
}

const platform::Regex& UserNamePattern() {
    // A function-local static compiles the pattern once, on first use. The length runs from 6 to
    // 16: "abc_12" passes, "abc12" does not.
    static const platform::Regex regex = Compiled("^[a-zA-Z0-9_]{6,16}$");
    return regex;
}
const platform::Regex& PasswordPattern() {
    // "=-_" is the range from "=" to "_": "-" itself is not allowed, "@[\]^" are.
    static const platform::Regex regex = Compiled("^[A-Za-z0-9+=-_.,<>?]{6,16}$");
    return regex;
}
const platform::Regex& NamePattern() {
    // The ranges reach the regex engine as escapes, while \xc2\xb7 is already turned into the two
    // UTF-8 bytes of the middle dot by the compiler.
    static const platform::Regex regex =
        Compiled("^[\\x{4E00}-\\x{9FA5}\\x{f900}-\\x{fa2d}\xc2\xb7s]{2,20}$");
    return regex;
}
const platform::Regex& CardPattern() {
    // Tests the shape alone. In the day part [0-2][1-9] covers 01 to 29 except 10 and 20, which is
    // why those two stand beside 30 and 31. The first alternative takes 18 characters, the last a
    // digit or X.
    static const platform::Regex regex = Compiled(
        "^[1-9]\\d{5}(18|19|([23]\\d))\\d{2}((0[1-9])|(10|11|12))(([0-2][1-9])|10|20|30|31)"
        "\\d{3}[0-9Xx]$|^[1-9]\\d{5}\\d{2}((0[1-9])|(10|11|12))(([0-2][1-9])|10|20|30|31)\\d{2}$");
    return regex;
}

}  // namespace

bool TRPassChecks::IsUserName(const std::string& text) {
    return UserNamePattern().IsMatch(text);
}
bool TRPassChecks::IsPassword(const std::string& text) {
    return PasswordPattern().IsMatch(text);
}
bool TRPassChecks::IsLegalName(const std::string& text) {
    return NamePattern().IsMatch(text);
}
bool TRPassChecks::IsIdentityNumber(const std::string& text) {
    return CardPattern().IsMatch(text);
}

std::optional<std::string> TRPassChecks::DoLogin(bool agreed, const std::string& username,
                                                 const std::string& password) {
    if (!agreed) return std::string(text::LString::UI_TRPASSUI_DOCHECK);
    // A login tests for empty fields only; the patterns for user name and password are applied at
    // registration.
    if (username.empty()) return std::string(text::LString::UI_TRPASSUI_DOLOGIN);
    if (password.empty()) return std::string(text::LString::UI_TRPASSUI_DOLOGIN_1);
    return std::nullopt;
}

std::optional<std::string> TRPassChecks::DoRegister(bool agreed, const std::string& username,
                                                    const std::string& password,
                                                    const std::string& repeated) {
    if (auto failed = DoLogin(agreed, username, password)) return failed;
    // An empty repeat is reported before the format is looked at: user name "ab" with no repeat
    // gives this message, not the one about the name.
    if (repeated.empty()) return std::string(text::LString::UI_TRPASSUI_DOREGISTER);
    if (!IsUserName(username)) return std::string(text::LString::UI_TRPASSUI_DOREGISTER_1);
    if (!IsPassword(password)) return std::string(text::LString::UI_TRPASSUI_DOREGISTER_2);
    if (password != repeated) return std::string(text::LString::UI_TRPASSUI_DOREGISTER_3);
    return std::nullopt;
}

std::optional<std::string> TRPassChecks::DoBindCard(const std::string& name,
                                                    const std::string& id) {
    // These are finished texts, not keys as in the two functions above, so the caller shows them
    // without a lookup.
    if (name.empty()) return "请输入姓名";
    if (!IsLegalName(name)) return "您输入的姓名不正确";
    if (id.empty()) return "请输入身份证号";
    if (!IsIdentityNumber(id)) return "您输入的身份证号不正确";
    return std::nullopt;
}

namespace {

bool AllDigits(std::string_view text, size_t maxDigits) {
    // An empty part fails, and the length limit keeps the std::stoi in IsLoopbackIPv4 within the
    // range of int.
    return !text.empty() && text.size() <= maxDigits &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Dotted decimal with four parts, the first 127: the whole 127.0.0.0/8 block is this machine.
bool IsLoopbackIPv4(std::string_view host) {
    int parts = 0;
    while (true) {
        const size_t dot = host.find('.');
        const std::string_view part = host.substr(0, dot);
        if (!AllDigits(part, 3) || std::stoi(std::string(part)) > 255) return false;
        if (parts == 0 && part != "127") return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        host.remove_prefix(dot + 1);
    }
    return parts == 4;
}

}  // namespace

bool TRPassChecks::IsPrivateAddress(const std::string& url) {
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.rfind("https://", 0) == 0) return true;
    constexpr std::string_view kHttp = "http://";
    if (lower.rfind(kHttp, 0) != 0) return false;
    std::string_view authority(lower);
    authority.remove_prefix(kHttp.size());
    // The authority ends at the first "/", "?" or "#", or at the end of the text when there is
    // none.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // "http://127.0.0.1@example.com" goes to example.com: no user part is taken at all.
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(1, close - 1);
        const std::string_view rest = authority.substr(close + 1);
        // After the closing bracket there may be nothing or a port: "[::1]:80" goes on, "[::1]x"
        // is refused.
        if (!rest.empty() && rest.front() != ':') return false;
        if (!rest.empty()) port = rest.substr(1);
        if (host != "::1") return false;
    } else {
        const size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
        if (host != "localhost" && !IsLoopbackIPv4(host)) return false;
    }
    // A missing port passes, and so does a bare colon. Since the split is at the first colon,
    // "localhost:80:80" leaves "80:80" as the port and fails here.
    return port.empty() || AllDigits(port, 5);
}

}  // namespace client

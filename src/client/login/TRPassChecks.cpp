#include "client/login/TRPassChecks.h"

#include <stdexcept>

#include "platform/primitives/Regex.h"
#include "text/LString.h"

namespace client {

namespace {

platform::Regex Compiled(const char* pattern) {
    platform::RegexOptions options;
    options.dollarEndOnly = true;  // "abc\n" must not pass a whole-text check
    std::string error;
    auto regex = platform::Regex::Compile(pattern, &error, options);
    if (!regex) throw std::logic_error("account screen pattern does not compile: " + error);
    return *regex;
}

const platform::Regex& UserNamePattern() {
    static const platform::Regex regex = Compiled("^[a-zA-Z0-9_]{6,16}$");
    return regex;
}
const platform::Regex& PasswordPattern() {
    // "=-_" is the range from "=" to "_": "-" itself is not allowed, "@[\]^" are.
    static const platform::Regex regex = Compiled("^[A-Za-z0-9+=-_.,<>?]{6,16}$");
    return regex;
}
const platform::Regex& NamePattern() {
    static const platform::Regex regex =
        Compiled("^[\\x{4E00}-\\x{9FA5}\\x{f900}-\\x{fa2d}\xc2\xb7s]{2,20}$");
    return regex;
}
const platform::Regex& CardPattern() {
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
    if (username.empty()) return std::string(text::LString::UI_TRPASSUI_DOLOGIN);
    if (password.empty()) return std::string(text::LString::UI_TRPASSUI_DOLOGIN_1);
    return std::nullopt;
}

std::optional<std::string> TRPassChecks::DoRegister(bool agreed, const std::string& username,
                                                    const std::string& password,
                                                    const std::string& repeated) {
    if (auto failed = DoLogin(agreed, username, password)) return failed;
    if (repeated.empty()) return std::string(text::LString::UI_TRPASSUI_DOREGISTER);
    if (!IsUserName(username)) return std::string(text::LString::UI_TRPASSUI_DOREGISTER_1);
    if (!IsPassword(password)) return std::string(text::LString::UI_TRPASSUI_DOREGISTER_2);
    if (password != repeated) return std::string(text::LString::UI_TRPASSUI_DOREGISTER_3);
    return std::nullopt;
}

std::optional<std::string> TRPassChecks::DoBindCard(const std::string& name,
                                                    const std::string& id) {
    if (name.empty()) return "请输入姓名";
    if (!IsLegalName(name)) return "您输入的姓名不正确";
    if (id.empty()) return "请输入身份证号";
    if (!IsIdentityNumber(id)) return "您输入的身份证号不正确";
    return std::nullopt;
}

}  // namespace client

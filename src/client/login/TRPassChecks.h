// The account screen's checks before a request: the first failing check names the text key
// (or the fixed Chinese text) to show; none means the request may go.
#pragma once

#include <optional>
#include <string>

namespace client {

struct TRPassChecks {
    static std::optional<std::string> DoLogin(bool agreed, const std::string& username,
                                              const std::string& password);
    static std::optional<std::string> DoRegister(bool agreed, const std::string& username,
                                                 const std::string& password,
                                                 const std::string& repeated);
    static std::optional<std::string> DoBindCard(const std::string& name, const std::string& id);

    static bool IsUserName(const std::string& text);
    static bool IsPassword(const std::string& text);
    static bool IsLegalName(const std::string& text);       // regName
    static bool IsIdentityNumber(const std::string& text);  // regCard

    // Whether what a request to `url` carries stays private on the way: an https:// address,
    // or an http:// one to this machine alone (127.0.0.0/8, localhost, [::1]), which is what
    // tests run against. Anything else would send passwords and tokens in clear.
    static bool IsPrivateAddress(const std::string& url);
};

}  // namespace client

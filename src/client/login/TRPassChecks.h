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
};

}  // namespace client

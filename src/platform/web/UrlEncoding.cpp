/*
 * Turns raw bytes into text for addresses and form bodies; FormEncode joins its fields from pairs
 * that PercentEncode has encoded.
 */
#include "platform/web/UrlEncoding.h"

namespace platform {

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (char c : text) {
        // Unsigned, so that bytes above 127 give table indexes 0 to 15: 0xC3 becomes "%C3". A
        // space becomes "%20", not "+".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0x0f]);
        }
    }
    return encoded;
}

std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Even an empty name and value add "=", so body is empty only before the first field.
        if (!body.empty()) body.push_back('&');
        body += PercentEncode(name);
        body.push_back('=');
        body += PercentEncode(value);
    }
    return body;
}

}  // namespace platform

/*
 * Builds the log lines that say which member of a stored record was absent or unusable and what it
 * became instead. Find reports an absent member through Missing, the templates in the header
 * report a bad value through Unreadable, and both end in Note, which appends to the caller's list.
 * The free functions supply the paths and value texts.
 */
#include "model/data/MemberDefaults.h"

#include <sstream>

namespace model::jsonfields {

namespace {

// Enough of a damaged value to recognise it in the log, never a whole grid.
constexpr size_t kShownLength = 40;

}  // namespace

std::string MemberPath(std::string_view parent, std::string_view member) {
    if (parent.empty()) return std::string(member);
    return std::string(parent) + "." + std::string(member);
}

std::string ElementPath(std::string_view parent, int index) {
    return std::string(parent) + "[" + std::to_string(index) + "]";
}

std::string Shown(const json::JToken& token) {
    std::string text;
    if (token.IsString()) {
        text = "\"" + token.AsString() + "\"";
    } else if (token.IsBool()) {
        text = token.AsBool() ? "true" : "false";
    } else {
        text = token.ToString();
    }
    // The cut counts bytes of the finished text, so for a string the opening quote is one of the
    // 40 and the closing quote is lost.
    if (text.size() > kShownLength) text = text.substr(0, kShownLength) + "...";
    return text;
}

std::string ValueText(int value) {
    return std::to_string(value);
}

std::string ValueText(std::int64_t value) {
    return std::to_string(value);
}

std::string ValueText(bool value) {
    return value ? "true" : "false";
}

// A stream keeps notes short where std::to_string would pad: 12.5 reads "12.5", not "12.500000".
std::string ValueText(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

void MemberDefaults::Note(std::string line) {
    if (notes_) notes_->push_back(std::move(line));
}

void MemberDefaults::Missing(std::string_view path, std::string_view taken) {
    Note("member " + std::string(path) + " is missing; " + std::string(taken));
}

void MemberDefaults::Unreadable(std::string_view path, const json::JToken& found,
                                std::string_view expected, std::string_view taken) {
    Note("member " + std::string(path) + " is " + Shown(found) + ", not " + std::string(expected) +
         "; " + std::string(taken));
}

std::optional<json::JToken> MemberDefaults::Find(const json::JObject& object,
                                                 std::string_view parent, std::string_view name,
                                                 std::string_view taken) {
    // Only absence is noted here; whether a value that is present has the right type is left to
    // the caller's reader.
    if (object.ContainsKey(name)) return object[name];
    Missing(MemberPath(parent, name), taken);
    return std::nullopt;
}

}  // namespace model::jsonfields

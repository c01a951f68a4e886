// Reading a stored record member by member, so that one missing or damaged member costs the
// player only that member: the target keeps the value it already holds (the default the caller
// put there, a new record's value) and one line says what was defaulted, for the log:
//
//   member isFirstDay is missing; it takes true
//   member infos[36].pro is "half", not a number; it takes 0
//
// Paths name nested members: "lastAD.unixSeconds", "dayData.2024-3-7.pro", "games[2]".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/JToken.h"

namespace model::jsonfields {

// "parent.member", or the member alone at the top of a record.
std::string MemberPath(std::string_view parent, std::string_view member);
// "parent[index]".
std::string ElementPath(std::string_view parent, int index);
// A value as it reads in JSON, cut short when long.
std::string Shown(const json::JToken& token);

// The text of a default for a note.
std::string ValueText(int value);
std::string ValueText(std::int64_t value);
std::string ValueText(bool value);
std::string ValueText(float value);

class MemberDefaults {
  public:
    // Lines go to `notes`; null drops them.
    explicit MemberDefaults(std::vector<std::string>* notes) : notes_(notes) {}

    void Note(std::string line);
    // `taken` says what the member became: "it takes 3", "it is rebuilt from the marks".
    void Missing(std::string_view path, std::string_view taken);
    void Unreadable(std::string_view path, const json::JToken& found, std::string_view expected,
                    std::string_view taken);

    // Member `name` of `object` as a token; none, noted as missing with `taken`, when absent.
    std::optional<json::JToken> Find(const json::JObject& object, std::string_view parent,
                                     std::string_view name, std::string_view taken);

    // Reads `found` with `read` into `target`; when it gives none, `target` keeps its value and
    // the member is noted as `expected` it was not. True when the stored value was taken.
    template <class T, class Reader>
    bool Take(std::string_view path, const json::JToken& found, T& target, Reader read,
              std::string_view expected) {
        if (auto value = read(found)) {
            target = std::move(*value);
            return true;
        }
        Unreadable(path, found, expected, "it takes " + ValueText(target));
        return false;
    }

    // Member `name` of `object`, read as by Take; a missing one is noted too.
    template <class T, class Reader>
    bool Read(const json::JObject& object, std::string_view parent, std::string_view name,
              T& target, Reader read, std::string_view expected) {
        auto found = Find(object, parent, name, "it takes " + ValueText(target));
        return found && Take(MemberPath(parent, name), *found, target, read, expected);
    }

  private:
    std::vector<std::string>* notes_;
};

}  // namespace model::jsonfields

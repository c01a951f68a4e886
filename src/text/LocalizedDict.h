// The texts of the current language: the union of the loaded text tables, key -> text. A text
// table is one JSON object whose members are the entries ("UI_Get_Coins": "+{0} coins!"); a
// key loaded again (from a later table) takes the later text.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class InstanceRegistry;
}

namespace text {

class LocalizedDict {
  public:
    // The live engine's one dictionary, made on first use; raises std::logic_error while no
    // engine runs.
    static LocalizedDict& Ins();

    // Adds the table at the current language's `dictionaryPath` ("ScriptText"). A table that
    // is missing or is not a JSON object is logged and leaves the dictionary as it was.
    void Load(std::string_view dictionaryPath);
    // Adds the entries of a table's text; `source` names it in the log.
    void LoadText(std::string_view text, std::string_view source);
    void UnLoad();

    // The key's text filled with `args` ("{0}", "{1}", ...) and its line breaks restored; the
    // key itself (logged) when no table holds a text for it.
    std::string Localized(std::string_view key, const std::vector<std::string>& args = {}) const;

    const std::map<std::string, std::string, std::less<>>& Dict() const { return dict_; }

  private:
    friend class platform::InstanceRegistry;
    LocalizedDict() = default;
    std::map<std::string, std::string, std::less<>> dict_;
};

}  // namespace text

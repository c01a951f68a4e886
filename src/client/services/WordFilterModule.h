// Masks forbidden words in player-entered text, also when up to `filter_deep` other
// characters stand between their letters. Positions count UTF-16 code units; letters compare
// one unit at a time ignoring case (each unit's simple upper case: Latin, Greek, Cyrillic,
// full-width letters).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/BaseModule.h"

namespace client {

class WordFilterModule : public BaseModule {
  public:
    void Init(std::function<void()> cb) override { cb(); }
    // Loads the word list on the next frame of the main loop.
    void Ready() override;
    void Destroy() override {}

    std::optional<std::vector<std::string>> filterWords;
    std::string txtName = "WordFilter";

    // Whether a forbidden word was found; `result_str` gets the filtered text.
    bool Filter(const std::string& content, std::string& result_str, int filter_deep = 1,
                bool check_only = false, bool bTrim = false,
                const std::string& replace_str = "*") const;

    void LoadWords();

  private:
    // Read by the posted load, which may run after the module is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace client

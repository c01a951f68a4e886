// Exceptions from game code that the engine's frame boundary caught. Every build logs them and
// lets the frame go on; a strict build (NONOGRAM_STRICT_ERRORS, the builds ./test makes) also
// keeps them, so the unit test or the scripted run that let one through fails and names it,
// instead of a programming error in a screen passing as a log line nobody reads.
//
//   platform::ExpectCaughtErrors expected;  // a test of the catch-and-log path itself
//   engine.RunFrame();
//   EXPECT_TRUE(expected.Contains("boom"));
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct CaughtError {
    std::string where;  // "Update of Spinner on Board/Cell", "a routine on Owner"
    std::string what;   // the exception's message (empty for one that is not std::exception)
    // "exception in WHERE: WHAT", as the log shows it.
    std::string Text() const;
};

// Whether this build keeps caught errors to fail runs with (the NONOGRAM_STRICT_ERRORS option).
bool StrictErrors();

// What one record keeps: every error when strict, at most kKept of them (later ones are only
// counted); nothing otherwise, so a long session of the player's build never grows it.
class CaughtErrorRecord {
  public:
    static constexpr size_t kKept = 50;

    explicit CaughtErrorRecord(bool strict) : strict_(strict) {}
    void Add(CaughtError error);
    bool Empty() const { return errors_.empty(); }
    // The errors kept, oldest first, then one line counting those not kept; the record is
    // empty afterwards.
    std::vector<CaughtError> Take();

  private:
    bool strict_;
    std::vector<CaughtError> errors_;
    size_t notKept_ = 0;
};

// Into the innermost live ExpectCaughtErrors, else into the process's record. Thread-safe.
void RecordCaughtError(CaughtError error);
// The process's record (see CaughtErrorRecord::Take); what a test main or a script run checks.
std::vector<CaughtError> TakeCaughtErrors();
bool HasCaughtErrors();

// While alive, caught errors are the test's to expect: they are kept here, not in the process's
// record, so they fail nothing. Scopes nest; the innermost takes the errors.
class ExpectCaughtErrors {
  public:
    ExpectCaughtErrors();
    ~ExpectCaughtErrors();
    ExpectCaughtErrors(const ExpectCaughtErrors&) = delete;
    ExpectCaughtErrors& operator=(const ExpectCaughtErrors&) = delete;

    std::vector<CaughtError> Errors() const;
    size_t Count() const;
    // Whether the text of one of them holds the fragment.
    bool Contains(std::string_view fragment) const;

  private:
    friend void RecordCaughtError(CaughtError error);
    std::vector<CaughtError> errors_;
};

}  // namespace platform

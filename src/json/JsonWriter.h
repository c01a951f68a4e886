#pragma once
// Streaming JSON writer: turns write calls into text, validating their order.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace json {

class JsonWriter {
  public:
    JsonWriter();                               // writes into an internal buffer (ToString)
    explicit JsonWriter(std::string& buffer);   // appends to the caller's buffer
    explicit JsonWriter(std::ostream* writer);  // writes to a sink; null raises
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void Write(bool value);
    void Write(int32_t value);
    void Write(int64_t value);
    void Write(uint64_t value);
    void Write(float value);
    void Write(double value);
    void Write(std::string_view text);
    void Write(const std::string& text) { Write(std::string_view(text)); }
    void Write(const char* text);  // null writes null
    void WriteNull();
    void WriteObjectStart();
    void WriteObjectEnd();
    void WriteArrayStart();
    void WriteArrayEnd();
    void WritePropertyName(std::string_view propertyName);

    bool PrettyPrint() const { return prettyPrint_; }
    void SetPrettyPrint(bool value) { prettyPrint_ = value; }
    int IndentValue() const { return indentValue_; }
    // Rescales the current indentation to the new step.
    void SetIndentValue(int value);
    bool Validate() const { return validate_; }
    void SetValidate(bool value) { validate_ = value; }
    std::ostream* TextWriter() const { return sink_; }

    // The internal buffer's text; empty when writing to a caller's buffer or sink.
    std::string ToString() const;
    // Back to empty: a fresh top-level context, the internal buffer cleared.
    void Reset();

  private:
    struct WriterContext {
        int Count = 0;
        bool InArray = false;
        bool InObject = false;
        bool ExpectingValue = false;
    };
    enum class Condition { InArray, InObject, NotAProperty, Property, Value };

    WriterContext& Context() { return current_ < 0 ? detached_ : stack_[current_]; }
    void DoValidation(Condition condition);
    void PutNewline(bool addComma);
    void PutIndent();
    void Put(std::string_view text);
    void PutValueText(std::string_view text);
    void Push(bool inArray);
    void Pop();

    std::vector<WriterContext> stack_;
    int current_ = 0;         // index into stack_, or -1 for the closed top-level value
    WriterContext detached_;  // the context closed last at the top level
    bool hasReachedEnd_ = false;
    bool wroteAnything_ = false;
    int indentation_ = 0;
    int indentValue_ = 1;
    bool prettyPrint_ = false;
    bool validate_ = true;
    std::string internal_;
    std::string* buffer_;
    std::ostream* sink_ = nullptr;
};

}  // namespace json

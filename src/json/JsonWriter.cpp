/*
 * Builds JSON text from a series of calls, keeping one context per open container above a bottom
 * entry for the top level. A write first goes through DoValidation, which counts the item and
 * checks that it fits, then PutNewline and PutIndent add separators and layout, and Put sends the
 * text to a string or a stream. Push and Pop follow the nesting, and ExpectingValue links a
 * property name to the value after it.
 */
#include "json/JsonWriter.h"

#include <ostream>
#include <stdexcept>

#include "json/JsonException.h"
#include "json/detail/NumberText.h"
#include "json/detail/OutBuffer.h"

namespace json {

JsonWriter::JsonWriter() : buffer_(&internal_) {
    Reset();
}

JsonWriter::JsonWriter(std::string& buffer) : buffer_(&buffer) {
    Reset();
}

JsonWriter::JsonWriter(std::ostream* writer) : buffer_(nullptr), sink_(writer) {
    if (!writer) throw std::invalid_argument("writer");
    Reset();
}

// Text already in a caller's buffer or sink stays there; the layout and validation settings are
// kept too.
void JsonWriter::Reset() {
    hasReachedEnd_ = false;
    wroteAnything_ = false;
    // A write that failed half-way must not leave its indentation to the next text.
    indentation_ = 0;
    stack_.assign(1, WriterContext{});
    current_ = 0;
    internal_.clear();
}

std::string JsonWriter::ToString() const {
    return buffer_ == &internal_ ? internal_ : std::string();
}

// Dividing by the old step recovers the depth: 6 at step 2 is depth 3, which becomes 12 at step 4.
// A step of 0 has lost the depth, so the stack supplies it.
void JsonWriter::SetIndentValue(int value) {
    if (indentValue_ != 0) {
        indentation_ = indentation_ / indentValue_ * value;
    } else {
        indentation_ = static_cast<int>(stack_.size() - 1) * value;
    }
    indentValue_ = value;
}

void JsonWriter::DoValidation(Condition condition) {
    WriterContext& context = Context();
    // Counted even with validation off, since PutNewline relies on it for commas. A property's
    // value isn't counted again: in {"a":1,"b":2} the count is 1 through the first pair and 2 at
    // "b", which brings the comma.
    if (!context.ExpectingValue) ++context.Count;
    if (!validate_) return;
    if (hasReachedEnd_) throw JsonException("A complete JSON symbol has already been written");
    switch (condition) {
        case Condition::InArray:
            if (!context.InArray) throw JsonException("Can't close an array here");
            break;
        case Condition::InObject:
            if (!context.InObject || context.ExpectingValue)
                throw JsonException("Can't close an object here");
            break;
        case Condition::NotAProperty:
            if (context.InObject && !context.ExpectingValue)
                throw JsonException("Expected a property");
            break;
        case Condition::Property:
            if (!context.InObject || context.ExpectingValue)
                throw JsonException("Can't add a property here");
            break;
        // The top-level context is neither array nor object, so a scalar there is refused while
        // validation is on.
        case Condition::Value:
            if (!context.InArray && (!context.InObject || !context.ExpectingValue))
                throw JsonException("Can't add a value here");
            break;
    }
}

void JsonWriter::Put(std::string_view text) {
    if (text.empty()) return;
    wroteAnything_ = true;
    if (buffer_) {
        buffer_->append(text);
    } else {
        sink_->write(text.data(), static_cast<std::streamsize>(text.size()));
    }
}

void JsonWriter::PutNewline(bool addComma) {
    WriterContext& context = Context();
    if (addComma && !context.ExpectingValue && context.Count > 1) Put(",");
    // wroteAnything_ keeps the first bracket from being preceded by a blank line.
    if (prettyPrint_ && !context.ExpectingValue && wroteAnything_) Put("\n");
}

void JsonWriter::PutIndent() {
    if (prettyPrint_ && !Context().ExpectingValue && indentation_ > 0) {
        Put(std::string(static_cast<size_t>(indentation_), '\t'));
    }
}

void JsonWriter::PutValueText(std::string_view text) {
    DoValidation(Condition::Value);
    PutNewline(true);
    PutIndent();
    Put(text);
    Context().ExpectingValue = false;
}

void JsonWriter::Push(bool inArray) {
    WriterContext context;
    context.InArray = inArray;
    context.InObject = !inArray;
    stack_.push_back(context);
    current_ = static_cast<int>(stack_.size() - 1);
    if (prettyPrint_) indentation_ += indentValue_;
}

// The context closed at the top level is kept in detached_, because Context() is still called
// after this, with current_ at -1.
void JsonWriter::Pop() {
    // Without validation the calls may close more than was opened; the top level stays.
    if (stack_.size() > 1) {
        detached_ = stack_.back();
        stack_.pop_back();
        if (stack_.size() == 1) {
            hasReachedEnd_ = true;
            current_ = -1;
        } else {
            current_ = static_cast<int>(stack_.size() - 1);
            // The container was the value its property waited for. This has to happen before the
            // caller's PutIndent, which would otherwise leave the closing bracket unindented.
            stack_[current_].ExpectingValue = false;
        }
    }
    if (prettyPrint_) {
        indentation_ -= indentValue_;
        // Pretty printing can be switched on midway, so more steps may be taken off than were
        // added.
        if (indentation_ < 0) indentation_ = 0;
    }
}

void JsonWriter::Write(bool value) {
    PutValueText(value ? "true" : "false");
}

void JsonWriter::Write(int32_t value) {
    char text[detail::kMaxNumberText];
    // The digits carry no terminator; the returned end pointer gives the length.
    PutValueText({text, static_cast<size_t>(detail::WriteInt32(text, value) - text)});
}

void JsonWriter::Write(int64_t value) {
    char text[detail::kMaxNumberText];
    PutValueText({text, static_cast<size_t>(detail::WriteInt64(text, value) - text)});
}

void JsonWriter::Write(uint64_t value) {
    char text[detail::kMaxNumberText];
    PutValueText({text, static_cast<size_t>(detail::WriteUInt64(text, value) - text)});
}

void JsonWriter::Write(float value) {
    char text[detail::kMaxNumberText];
    PutValueText({text, static_cast<size_t>(detail::WriteJsonNumber(text, value) - text)});
}

void JsonWriter::Write(double value) {
    char text[detail::kMaxNumberText];
    PutValueText({text, static_cast<size_t>(detail::WriteJsonNumber(text, value) - text)});
}

void JsonWriter::Write(std::string_view text) {
    std::string quoted;
    detail::AppendQuoted(quoted, text);
    PutValueText(quoted);
}

// Without this overload a string literal would convert to bool and be written as true. Null is
// caught first because a string_view can't be built from it.
void JsonWriter::Write(const char* text) {
    if (!text) {
        WriteNull();
    } else {
        Write(std::string_view(text));
    }
}

void JsonWriter::WriteNull() {
    PutValueText("null");
}

void JsonWriter::WriteObjectStart() {
    DoValidation(Condition::NotAProperty);
    PutNewline(true);
    PutIndent();
    Put("{");
    Push(false);
}

void JsonWriter::WriteArrayStart() {
    DoValidation(Condition::NotAProperty);
    PutNewline(true);
    PutIndent();
    Put("[");
    Push(true);
}

void JsonWriter::WriteObjectEnd() {
    DoValidation(Condition::InObject);
    PutNewline(false);
    Pop();
    PutIndent();
    Put("}");
}

// The newline belongs to the inner level and the indent to the outer one, hence Pop between them.
// An empty array in pretty form therefore takes two lines.
void JsonWriter::WriteArrayEnd() {
    DoValidation(Condition::InArray);
    PutNewline(false);
    Pop();
    PutIndent();
    Put("]");
}

void JsonWriter::WritePropertyName(std::string_view propertyName) {
    DoValidation(Condition::Property);
    PutNewline(true);
    PutIndent();
    std::string quoted;
    detail::AppendQuoted(quoted, propertyName);
    Put(quoted);
    Put(prettyPrint_ ? ": " : ":");
    // Set last, so that the name gets its own comma and newline while the value follows on the
    // same line without either.
    Context().ExpectingValue = true;
}

}  // namespace json

// Feeds arbitrary bytes to the JSON reader and tree builder. Beyond not crashing, checks that
// both agree on what they accept, that printed text reads back to the same shape, and that
// the fast printers give the streaming writer's exact text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "json/JToken.h"
#include "json/JsonReader.h"
#include "json/JsonWriter.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// Kinds, counts, keys and non-float values equal; floats are printed with 7 or 15 digits, so
// their value may move by the last digit on a round trip.
bool SameShape(const json::JToken& a, const json::JToken& b) {
    if (a.Type() != b.Type()) return false;
    switch (a.Type()) {
        case json::JType::Object: {
            if (a.Count() != b.Count() || a.AsObject().Keys() != b.AsObject().Keys()) return false;
            for (const std::string& key : a.AsObject().Keys()) {
                if (!SameShape(a[key], b[key])) return false;
            }
            return true;
        }
        case json::JType::Array: {
            if (a.Count() != b.Count()) return false;
            for (int i = 0; i < a.Count(); ++i) {
                if (!SameShape(a[i], b[i])) return false;
            }
            return true;
        }
        case json::JType::Number:
            if (a.GetInt() &&
                (a.Equals(json::JInt(a.AsInt())) || a.Equals(json::JLong(a.AsLong())))) {
                return a.Equals(b);
            }
            return true;
        default:
            return a.Equals(b);
    }
}

// The reader's token stream for the first value; true when it read one without an error.
bool ReaderAccepts(std::string_view text, bool& blank) {
    blank = false;
    try {
        json::JsonReader reader(text);
        if (!reader.Read()) {
            blank = true;
            return true;
        }
        while (!reader.EndOfJson()) {
            if (!reader.Read()) return false;
        }
        return true;
    } catch (const json::JsonException&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    json::JToken token;
    std::string error;
    try {
        token = json::JToken::Parse(text);
    } catch (const json::JsonException& e) {
        error = e.what();
    }
    bool blank;
    bool readerOk = ReaderAccepts(text, blank);
    // The tree builder refuses nesting the reader can stream through.
    bool tooDeep = error.rfind("Maximum nesting depth", 0) == 0;
    if (!tooDeep) Check(readerOk == error.empty());
    if (!error.empty()) return 0;
    Check(blank == token.IsAbsent());
    if (token.IsAbsent()) return 0;

    std::string compact = token.ToString();
    json::JsonWriter writer;
    token.Write(writer);
    Check(writer.ToString() == compact);

    std::string pretty = token.ToFormatString();
    json::JsonWriter prettyWriter;
    prettyWriter.SetPrettyPrint(true);
    token.Write(prettyWriter);
    Check(prettyWriter.ToString() == pretty);

    json::JToken again = json::JToken::Parse(compact);
    Check(SameShape(token, again));
    Check(SameShape(token, json::JToken::Parse(pretty)));
    Check(SameShape(token, token.Copy()));
    return 0;
}

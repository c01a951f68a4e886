/*
 * Holds the part of the mapper that needs no knowledge of the mapped type: converter tables,
 * scalar text, nesting guard, value skipping and error messages. A lookup tries the custom table
 * under a lock, then the constant base table, and hands back an empty function if neither has an
 * entry. Exporters receive a pointer to the value inside a std::any, importers the value itself.
 * Tables, locks and the shared writer are function-local statics, created on first use, which
 * avoids any dependence on initialization order between source files.
 */
#include "json/JsonMapper.h"

#include <cstdio>
#include <ctime>

#include "json/detail/NumberText.h"
#include "json/detail/Tree.h"

namespace json {

namespace detail {

// Renders a scalar for messages such as that of ThrowCantAssign; null becomes empty text. The
// visitor is instantiated per alternative, and int32_t and int64_t share the final branch.
std::string ScalarText(const JScalar& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            char text[kMaxNumberText];
            if constexpr (std::is_same_v<V, std::monostate>) {
                return "";
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
                return std::string(text, WriteGeneral(text, v));
            } else if constexpr (std::is_same_v<V, uint64_t>) {
                return std::string(text, WriteUInt64(text, v));
            } else {
                return std::string(text, WriteInt64(text, v));
            }
        },
        value);
}

}  // namespace detail

namespace {

using TimePoint = mapping::TimePoint;

template <typename Target, typename Source>
Target Checked(Source value) {
    // std::in_range compares by mathematical value, whatever the signedness: 300 fails for
    // uint8_t, and -1 fails for uint64_t although a bare cast would turn it into
    // 18446744073709551615.
    if (!std::in_range<Target>(value)) {
        throw std::overflow_error("Value was either too large or too small for " +
                                  JsonMapper::TypeName<Target>() + ".");
    }
    return static_cast<Target>(value);
}

std::string FormatDate(TimePoint time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    // Converts to UTC into a local struct, so concurrent calls share no buffer. Fractions of a
    // second are dropped.
    gmtime_r(&seconds, &parts);
    char text[96];
    // tm counts months from 0 and years from 1900, hence the two additions: 5 January 2024 prints
    // as 01/05/2024 00:00:00.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_year + 1900, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

TimePoint ParseDate(const std::string& text) {
    int month, day, year, hour, minute, second;
    char tail;
    // Exactly six conversions must succeed; a seventh means that the tail character matched.
    // "1/05/2024 00:00:00x" has the right length of 19 but yields seven and is refused. The checks
    // for negative times are needed because %2d accepts a sign.
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute,
                    &second, &tail) != 6 ||
        month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 ||
        hour < 0 || minute < 0 || second < 0) {
        throw std::invalid_argument("String '" + text +
                                    "' was not recognized as a valid DateTime.");
    }
    using namespace std::chrono;
    year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                        std::chrono::day(static_cast<unsigned>(day))};
    // The range checks above let 02/30 through; only the calendar check knows the length of each
    // month.
    if (!date.ok()) {
        throw std::invalid_argument("String '" + text +
                                    "' was not recognized as a valid DateTime.");
    }
    // Counted in seconds first: a time point counts nanoseconds, which hold only the years
    // 1678 to 2261, and a later date would overflow it.
    const sys_seconds moment = sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
    // The limits are cut to whole seconds and compared in that unit, so the conversion to
    // TimePoint below happens only for moments it can hold.
    if (moment.time_since_epoch() > duration_cast<seconds>(TimePoint::duration::max()) ||
        moment.time_since_epoch() < duration_cast<seconds>(TimePoint::duration::min())) {
        throw std::invalid_argument("String '" + text +
                                    "' was not recognized as a valid DateTime.");
    }
    return TimePoint(moment);
}

// The std::any must hold exactly a const T*. any_cast on its address returns a pointer to that
// pointer, hence the double dereference, and the value is not copied into the any.
template <typename T, typename Write>
std::pair<std::type_index, ExporterFunc> Exporter(Write write) {
    return {typeid(T), [write](const std::any& obj, JsonWriter& writer) {
                write(**std::any_cast<const T*>(&obj), writer);
            }};
}

// Here the any holds a From by value; another type inside makes any_cast throw std::bad_any_cast.
// The result holds exactly a To, and a value out of range throws from Checked.
template <typename From, typename To>
std::pair<std::type_index, ImporterFunc> Importer() {
    return {typeid(To), [](const std::any& input) {
                return std::any(Checked<To>(std::any_cast<const From&>(input)));
            }};
}

// One counter per thread, so parallel reads do not use up each other's nesting allowance.
thread_local int readDepth = 0;

}  // namespace

JsonMapper::ReadDepth::ReadDepth() {
    if (++readDepth > detail::kMaxParseDepth) {
        // The destructor does not run for an object whose constructor throws, so the increment has
        // to be undone here or the count would stay one too high on this thread.
        --readDepth;
        throw JsonException("Maximum nesting depth of " + std::to_string(detail::kMaxParseDepth) +
                            " exceeded");
    }
}

JsonMapper::ReadDepth::~ReadDepth() {
    --readDepth;
}

// Guards both custom tables. The mutex is not recursive, so code holding it must not call
// FindExporter, FindImporter or the Unregister methods.
std::mutex& JsonMapper::TablesLock() {
    static std::mutex lock;
    return lock;
}

std::unordered_map<std::type_index, ExporterFunc>& JsonMapper::CustomExporters() {
    static std::unordered_map<std::type_index, ExporterFunc> table;
    return table;
}

// Small integers are widened to int32_t to be written as numbers, while char becomes a string of
// one character. uint32_t goes to uint64_t because its upper half does not fit int32_t. The table
// never changes once built, so it is read without a lock.
const std::unordered_map<std::type_index, ExporterFunc>& JsonMapper::BaseExporters() {
    static const std::unordered_map<std::type_index, ExporterFunc> table = {
        Exporter<uint8_t>([](uint8_t v, JsonWriter& w) { w.Write(static_cast<int32_t>(v)); }),
        Exporter<char>([](char v, JsonWriter& w) { w.Write(std::string_view(&v, 1)); }),
        Exporter<TimePoint>([](TimePoint v, JsonWriter& w) { w.Write(FormatDate(v)); }),
        Exporter<int8_t>([](int8_t v, JsonWriter& w) { w.Write(static_cast<int32_t>(v)); }),
        Exporter<int16_t>([](int16_t v, JsonWriter& w) { w.Write(static_cast<int32_t>(v)); }),
        Exporter<uint16_t>([](uint16_t v, JsonWriter& w) { w.Write(static_cast<int32_t>(v)); }),
        Exporter<uint32_t>([](uint32_t v, JsonWriter& w) { w.Write(static_cast<uint64_t>(v)); }),
        Exporter<uint64_t>([](uint64_t v, JsonWriter& w) { w.Write(v); }),
    };
    return table;
}

std::unordered_map<std::type_index, std::unordered_map<std::type_index, ImporterFunc>>&
JsonMapper::CustomImporters() {
    static std::unordered_map<std::type_index, std::unordered_map<std::type_index, ImporterFunc>>
        table;
    return table;
}

// The outer key is the type that was read, the inner key the type wanted. A pair that is not
// listed, such as int64_t to uint8_t, has no base conversion.
const std::unordered_map<std::type_index, std::unordered_map<std::type_index, ImporterFunc>>&
JsonMapper::BaseImporters() {
    static const std::unordered_map<std::type_index,
                                    std::unordered_map<std::type_index, ImporterFunc>>
        table = {
            {typeid(int32_t),
             {
                 Importer<int32_t, uint8_t>(),
                 Importer<int32_t, uint64_t>(),
                 Importer<int32_t, int64_t>(),
                 Importer<int32_t, int8_t>(),
                 Importer<int32_t, int16_t>(),
                 Importer<int32_t, uint16_t>(),
                 Importer<int32_t, uint32_t>(),
                 {typeid(float),
                  [](const std::any& v) {
                      // Not range-checked, but large integers may round: 16777217 becomes
                      // 16777216.
                      return std::any(static_cast<float>(std::any_cast<const int32_t&>(v)));
                  }},
                 {typeid(double),
                  [](const std::any& v) {
                      return std::any(static_cast<double>(std::any_cast<const int32_t&>(v)));
                  }},
             }},
            // An unsigned 64-bit value below 2^63 comes back from the reader as a Long, so
            // the mapper's own text for uint64_t members reads back.
            {typeid(int64_t), {Importer<int64_t, uint32_t>(), Importer<int64_t, uint64_t>()}},
            {typeid(std::string),
             {
                 {typeid(char),
                  [](const std::any& v) {
                      const auto& text = std::any_cast<const std::string&>(v);
                      // The size counts bytes, so a non-ASCII character in UTF-8 is refused just
                      // like an empty string.
                      if (text.size() != 1) {
                          throw std::invalid_argument("String must be exactly one character long.");
                      }
                      return std::any(text[0]);
                  }},
                 {typeid(TimePoint),
                  [](const std::any& v) {
                      return std::any(ParseDate(std::any_cast<const std::string&>(v)));
                  }},
             }},
        };
    return table;
}

ExporterFunc JsonMapper::FindExporter(std::type_index type) {
    {
        std::lock_guard lock(TablesLock());
        auto custom = CustomExporters().find(type);
        // Returns a copy made under the lock, so it stays usable after UnregisterExporters clears
        // the table. The lock is released before the caller runs it, which lets a custom exporter
        // use the lookups itself.
        if (custom != CustomExporters().end()) return custom->second;
    }
    auto base = BaseExporters().find(type);
    return base == BaseExporters().end() ? ExporterFunc() : base->second;
}

ImporterFunc JsonMapper::FindImporter(std::type_index from, std::type_index to) {
    {
        std::lock_guard lock(TablesLock());
        auto custom = CustomImporters().find(from);
        if (custom != CustomImporters().end()) {
            auto inner = custom->second.find(to);
            // A custom entry for the source type alone is not enough; if the target is missing,
            // the search goes on in the base table.
            if (inner != custom->second.end()) return inner->second;
        }
    }
    auto base = BaseImporters().find(from);
    if (base == BaseImporters().end()) return ImporterFunc();
    auto inner = base->second.find(to);
    return inner == base->second.end() ? ImporterFunc() : inner->second;
}

// Clears only custom entries, so types with a base exporter fall back to it.
void JsonMapper::UnregisterExporters() {
    std::lock_guard lock(TablesLock());
    CustomExporters().clear();
}

void JsonMapper::UnregisterImporters() {
    std::lock_guard lock(TablesLock());
    CustomImporters().clear();
}

std::mutex& JsonMapper::DescriptionsLock() {
    static std::mutex lock;
    return lock;
}

// A shared_ptr to void keeps the deleter it was created with, so descriptions of different types
// can share one map and still be destroyed correctly. This accessor takes no lock itself.
std::unordered_map<std::type_index, std::shared_ptr<const void>>& JsonMapper::Descriptions() {
    static std::unordered_map<std::type_index, std::shared_ptr<const void>> cache;
    return cache;
}

std::mutex& JsonMapper::StaticWriterLock() {
    static std::mutex lock;
    return lock;
}

// One writer for the whole process, returned by reference without locking; StaticWriterLock is a
// separate call.
JsonWriter& JsonMapper::StaticWriter() {
    static JsonWriter writer;
    return writer;
}

// Starts before the value and consumes it whole. A scalar ends the loop after one token, a
// container at its matching end: for [1,{"a":2}] the depth climbs to 2 and returns to 0. Counting
// instead of recursing keeps stack use constant, and running out of input simply returns.
void JsonMapper::SkipValue(JsonReader& reader) {
    int depth = 0;
    do {
        if (!reader.Read()) return;
        JsonToken token = reader.Token();
        if (token == JsonToken::ObjectStart || token == JsonToken::ArrayStart) {
            ++depth;
        } else if (token == JsonToken::ObjectEnd || token == JsonToken::ArrayEnd) {
            --depth;
        }
    } while (depth > 0);
}

void JsonMapper::ThrowDepth(const std::string& type) {
    throw JsonException("Max allowed object depth reached while trying to export from type " +
                        type);
}

void JsonMapper::ThrowCantAssign(const JScalar& value, const std::string& from,
                                 const std::string& to) {
    // The value passes through ScalarText, so a Bool shows as True or False and null as an empty
    // pair of quotes.
    throw JsonException("Can't assign value '" + detail::ScalarText(value) + "' (type " + from +
                        ") to type " + to);
}

void JsonMapper::ThrowNull(const std::string& type) {
    throw JsonException("Can't assign null to an Instance of type " + type);
}

void JsonMapper::ThrowNotArray(const std::string& type) {
    throw JsonException("Type " + type + " can't act as an array");
}

void JsonMapper::ThrowNoProperty(const std::string& type, std::string_view name) {
    throw JsonException("The type " + type + " doesn't have the property '" + std::string(name) +
                        "'");
}

}  // namespace json

#pragma once
// Object mapper: plain data objects of the program's own types to JSON text and back, member
// by member, through JsonWriter and JsonReader (not through the document model).
//
// A record type describes its members once, in a static member function:
//
//   struct Profile {
//       std::string name;
//       int level = 0;
//       int cached = 0;
//       int Stars() const;
//       void SetStars(int);
//       static void DescribeJson(json::MemberList<Profile>& members) {
//           members.Field("name", &Profile::name);
//           members.Field("level", &Profile::level);
//           members.Property("Stars", &Profile::Stars, &Profile::SetStars);
//           members.Ignore("cached");
//       }
//   };
//
// Properties (getter and/or setter) are written before fields, each kind in the order given.
// Understood shapes: std::string, bool, int32_t, int64_t, float, double, the small integer
// types, char, std::chrono::system_clock::time_point, enums, std::optional, std::shared_ptr and
// std::unique_ptr (none = null), std::vector / std::deque / std::list (lists), std::array
// (fixed length), std::map / std::unordered_map (objects), and described records.

#include <any>
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "json/JsonException.h"
#include "json/JsonReader.h"
#include "json/JsonWriter.h"

namespace json {

namespace detail {
std::string DemangledTypeName(const char* mangled);
std::string ScalarText(const JScalar& value);
}  // namespace detail

using ExporterFunc = std::function<void(const std::any& obj, JsonWriter& writer)>;
using ImporterFunc = std::function<std::any(const std::any& input)>;

// The members of a record type, in the order they are declared here.
template <typename T>
class MemberList {
  public:
    struct Member {
        std::string name;
        bool isField = false;
        bool canRead = false;
        bool canWrite = false;
        std::function<void(const T&, JsonWriter&, int depth)> write;
        std::function<void(T&, JsonReader&)> read;  // reads one value and stores it
        std::function<void(JsonReader&)> readAndDrop;
    };

    template <typename V>
    void Field(std::string name, V T::*field);
    // getter: V (T::*)() const; setter: void (T::*)(V). Either may be null (read-only or
    // write-only property).
    template <typename Getter, typename Setter>
    void Property(std::string name, Getter getter, Setter setter);
    template <typename Getter>
    void ReadOnlyProperty(std::string name, Getter getter);
    template <typename Setter>
    void WriteOnlyProperty(std::string name, Setter setter);
    // A member excluded from both directions (kept so the list names every member).
    void Ignore(std::string name) { ignored_.push_back(std::move(name)); }

    // Properties first, then fields.
    const std::vector<Member>& WritingOrder() const { return ordered_; }
    const Member* Find(std::string_view name) const {
        auto found = byName_.find(std::string(name));
        return found == byName_.end() ? nullptr : &ordered_[found->second];
    }
    void Finish();

  private:
    std::vector<Member> properties_;
    std::vector<Member> fields_;
    std::vector<Member> ordered_;
    std::unordered_map<std::string, size_t> byName_;
    std::vector<std::string> ignored_;
};

template <typename T>
concept DescribedRecord = requires(MemberList<T>& list) {
    T::DescribeJson(list);
};

class JsonMapper {
  public:
    // Deepest nesting written; a value deeper fails.
    static inline int max_nesting_depth = 100;
    // The invariant date and time form used both ways.
    static inline const std::string datetime_format = "MM/dd/yyyy HH:mm:ss";

    // Text of obj; an empty optional or null pointer raises std::invalid_argument("obj").
    template <typename T>
    static std::string ToJson(const T& obj, bool pretty = false);
    template <typename T>
    static void ToJson(const T& obj, JsonWriter& writer) {
        WriteValue(obj, writer, 0);
    }

    template <typename T>
    static T ToObject(std::string_view json) {
        JsonReader reader(json);
        return ToObject<T>(reader);
    }
    template <typename T>
    static T ToObject(std::istream* stream) {
        JsonReader reader(stream);
        return ToObject<T>(reader);
    }
    template <typename T>
    static T ToObject(JsonReader& reader);

    template <typename T>
    static void RegisterExporter(std::function<void(const T&, JsonWriter&)> exporter) {
        std::lock_guard lock(TablesLock());
        CustomExporters()[typeid(T)] = [exporter](const std::any& obj, JsonWriter& writer) {
            exporter(*std::any_cast<const T*>(obj), writer);
        };
    }
    template <typename TJson, typename TValue>
    static void RegisterImporter(std::function<TValue(const TJson&)> importer) {
        std::lock_guard lock(TablesLock());
        CustomImporters()[typeid(TJson)][typeid(TValue)] = [importer](const std::any& input) {
            return std::any(importer(std::any_cast<const TJson&>(input)));
        };
    }
    static void UnregisterExporters();
    static void UnregisterImporters();

    template <typename T>
    static const MemberList<T>& Members();

    // Internal steps, public for the member descriptions.
    template <typename T>
    static void WriteValue(const T& obj, JsonWriter& writer, int depth);
    template <typename T>
    static T ReadValue(JsonReader& reader, bool& arrayEnded);
    template <typename T>
    static T ReadValue(JsonReader& reader) {
        bool ended = false;
        T value = ReadValue<T>(reader, ended);
        return value;
    }
    static void SkipValue(JsonReader& reader);
    template <typename T>
    static T ReadCurrent(JsonReader& reader);
    template <typename T>
    static T ReadScalar(const JScalar& value);
    template <typename T>
    static T ReadArray(JsonReader& reader);
    template <typename T>
    static T ReadObject(JsonReader& reader);

    template <typename T>
    static std::string TypeName();

  private:
    static std::mutex& TablesLock();
    static std::unordered_map<std::type_index, ExporterFunc>& CustomExporters();
    static const std::unordered_map<std::type_index, ExporterFunc>& BaseExporters();
    static std::unordered_map<std::type_index, std::unordered_map<std::type_index, ImporterFunc>>&
    CustomImporters();
    static const std::unordered_map<std::type_index,
                                    std::unordered_map<std::type_index, ImporterFunc>>&
    BaseImporters();
    // The exporter for exactly this type, custom before base, or null.
    static ExporterFunc FindExporter(std::type_index type);
    static ImporterFunc FindImporter(std::type_index from, std::type_index to);
    static std::mutex& DescriptionsLock();
    static std::unordered_map<std::type_index, std::shared_ptr<const void>>& Descriptions();
    static std::mutex& StaticWriterLock();
    static JsonWriter& StaticWriter();

    [[noreturn]] static void ThrowDepth(const std::string& type);
    [[noreturn]] static void ThrowCantAssign(const JScalar& value, const std::string& from,
                                             const std::string& to);
    [[noreturn]] static void ThrowNull(const std::string& type);
    [[noreturn]] static void ThrowNotArray(const std::string& type);
    [[noreturn]] static void ThrowNoProperty(const std::string& type, std::string_view name);
    // Reading recurses per nesting level; deeper input than the tree builder accepts is
    // refused rather than exhausting the stack (recursive record types can nest freely).
    struct ReadDepth {
        ReadDepth();
        ~ReadDepth();
        ReadDepth(const ReadDepth&) = delete;
        ReadDepth& operator=(const ReadDepth&) = delete;
    };
};

}  // namespace json

#include "json/detail/MapperShapes.h"
#include "json/detail/MapperTemplates.h"

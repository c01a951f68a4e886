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

// ---- shape traits ----

namespace mapping {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsPointer : std::false_type {};
template <typename T>
struct IsPointer<std::shared_ptr<T>> : std::true_type {};
template <typename T>
struct IsPointer<std::unique_ptr<T>> : std::true_type {};
template <typename T>
struct IsFixedArray : std::false_type {};
template <typename T, size_t N>
struct IsFixedArray<std::array<T, N>> : std::true_type {};
template <typename T>
struct IsList : std::false_type {};
template <typename T, typename A>
struct IsList<std::vector<T, A>> : std::true_type {};
template <typename T, typename A>
struct IsList<std::deque<T, A>> : std::true_type {};
template <typename T, typename A>
struct IsList<std::list<T, A>> : std::true_type {};
template <typename T>
struct IsMap : std::false_type {};
template <typename K, typename V, typename C, typename A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <typename K, typename V, typename H, typename E, typename A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

using TimePoint = std::chrono::system_clock::time_point;

// The types the writer writes directly (rule 3 of writing).
template <typename T>
constexpr bool IsDirectScalar =
    std::is_same_v<T, std::string> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, int32_t> || std::is_same_v<T, bool> || std::is_same_v<T, int64_t>;

// Types for which a JSON null gives their empty value instead of failing.
template <typename T>
constexpr bool IsReferenceLike =
    IsOptional<T>::value || IsPointer<T>::value || std::is_same_v<T, std::string> ||
    IsList<T>::value || IsMap<T>::value;

template <typename K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (std::is_arithmetic_v<K>) {
        return std::to_string(key);
    } else {
        static_assert(std::is_same_v<K, std::string>, "map keys must be text, numbers or enums");
    }
}

template <typename K>
K KeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else {
        using Number = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>,
                                                   std::type_identity<K>>::type;
        size_t used = 0;
        Number value{};
        try {
            if constexpr (std::is_floating_point_v<Number>) {
                value = static_cast<Number>(std::stod(text, &used));
            } else if constexpr (std::is_signed_v<Number>) {
                long long wide = std::stoll(text, &used);
                if (wide < std::numeric_limits<Number>::min() ||
                    wide > std::numeric_limits<Number>::max())
                    throw std::out_of_range(text);
                value = static_cast<Number>(wide);
            } else {
                if (!text.empty() && text[0] == '-') throw std::out_of_range(text);
                unsigned long long wide = std::stoull(text, &used);
                if (wide > std::numeric_limits<Number>::max()) throw std::out_of_range(text);
                value = static_cast<Number>(wide);
            }
        } catch (const std::logic_error&) {
            used = 0;
        }
        if (used == 0 || used != text.size()) {
            throw std::invalid_argument("The key '" + text + "' can't be converted");
        }
        return static_cast<K>(value);
    }
}

}  // namespace mapping

// ---- MemberList ----

template <typename T>
template <typename V>
void MemberList<T>::Field(std::string name, V T::*field) {
    Member member;
    member.name = std::move(name);
    member.isField = member.canRead = member.canWrite = true;
    member.write = [field](const T& obj, JsonWriter& writer, int depth) {
        JsonMapper::WriteValue(obj.*field, writer, depth);
    };
    member.read = [field](T& obj, JsonReader& reader) {
        obj.*field = JsonMapper::ReadValue<V>(reader);
    };
    member.readAndDrop = [](JsonReader& reader) { JsonMapper::ReadValue<V>(reader); };
    fields_.push_back(std::move(member));
}

namespace mapping {
template <typename F>
struct SetterValue;
template <typename C, typename A>
struct SetterValue<void (C::*)(A)> {
    using type = std::remove_cvref_t<A>;
};
}  // namespace mapping

template <typename T>
template <typename Getter, typename Setter>
void MemberList<T>::Property(std::string name, Getter getter, Setter setter) {
    Member member;
    member.name = std::move(name);
    if constexpr (!std::is_same_v<Getter, std::nullptr_t>) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        member.canRead = getter != nullptr;
        member.write = [getter](const T& obj, JsonWriter& writer, int depth) {
            JsonMapper::WriteValue<V>((obj.*getter)(), writer, depth);
        };
        member.readAndDrop = [](JsonReader& reader) { JsonMapper::ReadValue<V>(reader); };
    }
    if constexpr (!std::is_same_v<Setter, std::nullptr_t>) {
        using V = typename mapping::SetterValue<Setter>::type;
        member.canWrite = setter != nullptr;
        member.read = [setter](T& obj, JsonReader& reader) {
            (obj.*setter)(JsonMapper::ReadValue<V>(reader));
        };
        if (!member.readAndDrop) {
            member.readAndDrop = [](JsonReader& reader) { JsonMapper::ReadValue<V>(reader); };
        }
    }
    properties_.push_back(std::move(member));
}

template <typename T>
template <typename Getter>
void MemberList<T>::ReadOnlyProperty(std::string name, Getter getter) {
    Property(std::move(name), getter, nullptr);
}

template <typename T>
template <typename Setter>
void MemberList<T>::WriteOnlyProperty(std::string name, Setter setter) {
    Property(std::move(name), nullptr, setter);
}

template <typename T>
void MemberList<T>::Finish() {
    auto ignored = [this](const Member& member) {
        for (const std::string& name : ignored_) {
            if (name == member.name) return true;
        }
        return false;
    };
    for (auto* group : {&properties_, &fields_}) {
        for (Member& member : *group) {
            if (ignored(member)) continue;
            byName_[member.name] = ordered_.size();
            ordered_.push_back(std::move(member));
        }
    }
    properties_.clear();
    fields_.clear();
}

// ---- JsonMapper templates ----

template <typename T>
std::string JsonMapper::TypeName() {
    if constexpr (std::is_same_v<T, std::string>) {
        return "std::string";
    } else {
        return detail::DemangledTypeName(typeid(T).name());
    }
}

template <typename T>
const MemberList<T>& JsonMapper::Members() {
    {
        std::lock_guard lock(DescriptionsLock());
        auto found = Descriptions().find(typeid(T));
        if (found != Descriptions().end()) {
            return *static_cast<const MemberList<T>*>(found->second.get());
        }
    }
    // Built outside the lock (a description may ask for others); when two threads build the
    // same one, the first insertion stays.
    auto built = std::make_shared<MemberList<T>>();
    if constexpr (DescribedRecord<T>) T::DescribeJson(*built);
    built->Finish();
    std::lock_guard lock(DescriptionsLock());
    auto [position, inserted] = Descriptions().emplace(typeid(T), built);
    (void)inserted;
    return *static_cast<const MemberList<T>*>(position->second.get());
}

template <typename T>
std::string JsonMapper::ToJson(const T& obj, bool pretty) {
    if constexpr (mapping::IsOptional<T>::value || mapping::IsPointer<T>::value ||
                  std::is_pointer_v<T>) {
        if (!obj) throw std::invalid_argument("obj");
    }
    std::lock_guard lock(StaticWriterLock());
    JsonWriter& writer = StaticWriter();
    writer.Reset();
    writer.SetPrettyPrint(pretty);
    WriteValue(obj, writer, 0);
    return writer.ToString();
}

template <typename T>
void JsonMapper::WriteValue(const T& obj, JsonWriter& writer, int depth) {
    if (depth > max_nesting_depth) ThrowDepth(TypeName<T>());
    if constexpr (mapping::IsOptional<T>::value || mapping::IsPointer<T>::value ||
                  std::is_pointer_v<T>) {
        if (!obj) {
            writer.WriteNull();
        } else {
            WriteValue(*obj, writer, depth);
        }
    } else if constexpr (mapping::IsDirectScalar<T>) {
        writer.Write(obj);
    } else if constexpr (mapping::IsFixedArray<T>::value || mapping::IsList<T>::value) {
        writer.WriteArrayStart();
        for (const auto& element : obj) WriteValue(element, writer, depth + 1);
        writer.WriteArrayEnd();
    } else if constexpr (mapping::IsMap<T>::value) {
        writer.WriteObjectStart();
        for (const auto& [key, value] : obj) {
            writer.WritePropertyName(mapping::KeyText(key));
            WriteValue(value, writer, depth + 1);
        }
        writer.WriteObjectEnd();
    } else {
        if (ExporterFunc exporter = FindExporter(typeid(T))) {
            exporter(std::any(&obj), writer);
            return;
        }
        if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            if constexpr (std::is_same_v<U, int64_t> || std::is_same_v<U, uint32_t> ||
                          std::is_same_v<U, uint64_t>) {
                writer.Write(static_cast<uint64_t>(static_cast<U>(obj)));
            } else {
                writer.Write(static_cast<int32_t>(static_cast<U>(obj)));
            }
        } else if constexpr (std::is_class_v<T>) {
            writer.WriteObjectStart();
            for (const auto& member : Members<T>().WritingOrder()) {
                if (!member.canRead) continue;
                writer.WritePropertyName(member.name);
                member.write(obj, writer, depth + 1);
            }
            writer.WriteObjectEnd();
        } else {
            throw JsonException("No exporter for type " + TypeName<T>());
        }
    }
}

template <typename T>
T JsonMapper::ToObject(JsonReader& reader) {
    return ReadValue<T>(reader);
}

template <typename T>
T JsonMapper::ReadValue(JsonReader& reader, bool& arrayEnded) {
    arrayEnded = false;
    if (!reader.Read()) return T{};
    if (reader.Token() == JsonToken::ArrayEnd) {
        // Ends the element loop of the array being read.
        arrayEnded = true;
        return T{};
    }
    return ReadCurrent<T>(reader);
}

template <typename T>
T JsonMapper::ReadCurrent(JsonReader& reader) {
    JsonToken token = reader.Token();
    if constexpr (mapping::IsOptional<T>::value) {
        if (token == JsonToken::Null) return T{};
        return T(ReadCurrent<typename T::value_type>(reader));
    } else if constexpr (mapping::IsPointer<T>::value) {
        if (token == JsonToken::Null) return T{};
        using Inner = typename T::element_type;
        return T(new Inner(ReadCurrent<Inner>(reader)));
    } else {
        switch (token) {
            case JsonToken::Int:
            case JsonToken::Long:
            case JsonToken::Float:
            case JsonToken::Double:
            case JsonToken::String:
            case JsonToken::Boolean:
                return ReadScalar<T>(reader.Value());
            case JsonToken::Null:
                if constexpr (mapping::IsReferenceLike<T>) {
                    return T{};
                } else {
                    ThrowNull(TypeName<T>());
                }
            case JsonToken::ArrayStart:
                return ReadArray<T>(reader);
            case JsonToken::ObjectStart:
                return ReadObject<T>(reader);
            default:
                return T{};
        }
    }
}

template <typename T>
T JsonMapper::ReadScalar(const JScalar& value) {
    return std::visit(
        [&](const auto& v) -> T {
            using S = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<S, std::monostate>) {
                return T{};
            } else if constexpr (std::is_same_v<S, T>) {
                return v;
            } else {
                if (ImporterFunc importer = FindImporter(typeid(S), typeid(T))) {
                    return std::any_cast<T>(importer(std::any(v)));
                }
                if constexpr (std::is_enum_v<T> && std::is_integral_v<S> &&
                              !std::is_same_v<S, bool>) {
                    return static_cast<T>(v);
                } else if constexpr (std::is_same_v<S, float> && std::is_same_v<T, double>) {
                    // The reader gives every fraction that fits as a float; widening it keeps
                    // double members readable.
                    return static_cast<T>(v);
                } else if constexpr (std::is_class_v<T> && std::is_convertible_v<const S&, T>) {
                    return T(v);
                } else {
                    ThrowCantAssign(value, TypeName<S>(), TypeName<T>());
                }
            }
        },
        value);
}

template <typename T>
T JsonMapper::ReadArray(JsonReader& reader) {
    if constexpr (mapping::IsList<T>::value || mapping::IsFixedArray<T>::value) {
        ReadDepth depth;
        using Element = typename T::value_type;
        std::conditional_t<mapping::IsList<T>::value, T, std::vector<Element>> elements;
        for (;;) {
            bool ended = false;
            Element element = ReadValue<Element>(reader, ended);
            if (ended) break;
            elements.push_back(std::move(element));
        }
        if constexpr (mapping::IsList<T>::value) {
            return elements;
        } else {
            T fixed{};
            if (elements.size() != fixed.size()) {
                throw JsonException("Can't assign an array of " + std::to_string(elements.size()) +
                                    " elements to type " + TypeName<T>());
            }
            for (size_t i = 0; i < elements.size(); ++i) fixed[i] = std::move(elements[i]);
            return fixed;
        }
    } else {
        ThrowNotArray(TypeName<T>());
    }
}

template <typename T>
T JsonMapper::ReadObject(JsonReader& reader) {
    ReadDepth depth;
    if constexpr (mapping::IsMap<T>::value) {
        using Key = typename T::key_type;
        using Value = typename T::mapped_type;
        T map;
        for (;;) {
            reader.Read();
            if (reader.Token() == JsonToken::ObjectEnd) return map;
            const std::string& name = std::get<std::string>(reader.Value());
            Key key = mapping::KeyFromText<Key>(name);
            if (map.find(key) != map.end()) {
                throw std::invalid_argument(
                    "An item with the same key has already been added. Key: " + name);
            }
            Value value = ReadValue<Value>(reader);
            map.emplace(std::move(key), std::move(value));
        }
    } else {
        T instance{};
        for (;;) {
            reader.Read();
            if (reader.Token() == JsonToken::ObjectEnd) return instance;
            std::string name = std::get<std::string>(reader.Value());
            if constexpr (std::is_class_v<T>) {
                if (const auto* member = Members<T>().Find(name)) {
                    if (member->isField || member->canWrite) {
                        member->read(instance, reader);
                    } else {
                        member->readAndDrop(reader);
                    }
                    continue;
                }
            }
            if (!reader.SkipNonMembers()) ThrowNoProperty(TypeName<T>(), name);
            SkipValue(reader);
        }
    }
}

}  // namespace json

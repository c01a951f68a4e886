/*
 * Converts C++ values to JSON and back, picking a branch from the type at compile time. Members
 * hands a MemberList to the type's DescribeJson, has Finish order it, and caches it per type for
 * both directions. Writing recurses through WriteValue, which carries the depth along. Reading
 * goes from ReadValue, which advances the reader, to ReadCurrent, which works on the token already
 * read, and on to ReadScalar, ReadArray or ReadObject; the last two call ReadValue again for what
 * they contain. The reader's position is the state they share, so a value has to be consumed
 * completely before the next one is read.
 */
#pragma once
// Template definitions of the object mapper; included by json/JsonMapper.h only.

#include "json/JsonMapper.h"

namespace json {

// ---- MemberList ----

template <typename T>
template <typename V>
void MemberList<T>::Field(std::string name, V T::*field) {
    // V is known only here, so it is sealed into the closures; that lets members of different
    // types share one list.
    Member member;
    member.name = std::move(name);
    member.isField = member.canRead = member.canWrite = true;
    member.write = [field](const T& obj, JsonWriter& writer, int depth) {
        JsonMapper::WriteValue(obj.*field, writer, depth);
    };
    member.read = [field](T& obj, JsonReader& reader) {
        obj.*field = JsonMapper::ReadValue<V>(reader);
    };
    // The value is still parsed as V before it is dropped, so input that doesn't fit V fails here
    // too.
    member.readAndDrop = [](JsonReader& reader) { JsonMapper::ReadValue<V>(reader); };
    fields_.push_back(std::move(member));
}

namespace mapping {
// Left undefined, so a setter of any other signature, such as one that returns a value, doesn't
// compile.
template <typename F>
struct SetterValue;
// Reduces the parameter to the type to read: a setter taking const std::string& gives std::string.
template <typename C, typename A>
struct SetterValue<void (C::*)(A)> {
    using type = std::remove_cvref_t<A>;
};
}  // namespace mapping

// Either accessor may be a literal nullptr; its type is then nullptr_t and the matching block
// isn't compiled at all. A typed member pointer that happens to be null is caught at run time
// through canRead and canWrite instead.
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
        // With a getter present, its type already decides how a dropped value is parsed; the
        // setter's type serves only when there is no getter.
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

// Run once after the description is filled. It merges both groups into ordered_, properties first,
// each in the order of declaration, and leaves out ignored names. Properties Id and Name plus a
// field Tag, with Name ignored, give Id at 0 and Tag at 1.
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
            // Has to precede the move below, which empties member.name. When a name occurs twice,
            // the later position replaces the earlier one.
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
    // The demangled name would be the long basic_string template form, which reads badly in error
    // messages.
    if constexpr (std::is_same_v<T, std::string>) {
        return "std::string";
    } else {
        return detail::DemangledTypeName(typeid(T).name());
    }
}

template <typename T>
const MemberList<T>& JsonMapper::Members() {
    {
        // The lock covers only the lookup and ends with this block. The cast is sound because an
        // entry under typeid(T) is stored only as a MemberList<T>.
        std::lock_guard lock(DescriptionsLock());
        auto found = Descriptions().find(typeid(T));
        if (found != Descriptions().end()) {
            return *static_cast<const MemberList<T>*>(found->second.get());
        }
    }
    // Built outside the lock (a description may ask for others); when two threads build the
    // same one, the first insertion stays.
    auto built = std::make_shared<MemberList<T>>();
    // A type without DescribeJson keeps an empty list: unless an exporter handles it, it is
    // written as an object with no properties.
    if constexpr (DescribedRecord<T>) T::DescribeJson(*built);
    built->Finish();
    std::lock_guard lock(DescriptionsLock());
    // emplace leaves an existing entry alone, so the result is taken from position rather than
    // from built; both threads then get the same list.
    auto [position, inserted] = Descriptions().emplace(typeid(T), built);
    (void)inserted;
    return *static_cast<const MemberList<T>*>(position->second.get());
}

template <typename T>
std::string JsonMapper::ToJson(const T& obj, bool pretty) {
    // A null is refused at the top level only; further down WriteValue writes it as null.
    if constexpr (mapping::IsOptional<T>::value || mapping::IsPointer<T>::value ||
                  std::is_pointer_v<T>) {
        if (!obj) throw std::invalid_argument("obj");
    }
    // All calls share one writer, so the lock is held until the returned text has been built.
    // Reset comes first because an earlier call may have thrown halfway through a value.
    std::lock_guard lock(StaticWriterLock());
    JsonWriter& writer = StaticWriter();
    writer.Reset();
    writer.SetPrettyPrint(pretty);
    WriteValue(obj, writer, 0);
    return writer.ToString();
}

// The order of the branches matters: exporters are looked up only after pointers, direct scalars
// and containers, so one registered for std::string or a vector isn't consulted here. Pointers and
// optionals are unwrapped first, so an exporter for the inner type does apply.
template <typename T>
void JsonMapper::WriteValue(const T& obj, JsonWriter& writer, int depth) {
    // The outermost value has depth 0 and each array, map or record adds one. This also ends the
    // recursion when records point back to each other.
    if (depth > max_nesting_depth) ThrowDepth(TypeName<T>());
    if constexpr (mapping::IsOptional<T>::value || mapping::IsPointer<T>::value ||
                  std::is_pointer_v<T>) {
        if (!obj) {
            writer.WriteNull();
        } else {
            // Keeps the same depth, since unwrapping adds no JSON nesting.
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
            // The exporter gets a const T* inside the any, not a copy of the value, and must cast
            // to exactly that type.
            exporter(std::any(&obj), writer);
            return;
        }
        if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            // uint32_t takes the 64-bit path because a value such as 3000000000 doesn't fit
            // int32_t.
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
            // Reached by arithmetic types outside IsDirectScalar, such as int16_t, when no
            // exporter is registered.
            throw JsonException("No exporter for type " + TypeName<T>());
        }
    }
}

template <typename T>
T JsonMapper::ToObject(JsonReader& reader) {
    return ReadValue<T>(reader);
}

// The separate flag is needed because T{} is also an ordinary element: for int, the 0 returned at
// the end of an array looks just like the 0 in [0].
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

// Doesn't advance before looking at the token, so optionals and pointers can test for null and
// pass the same token on to the inner type.
template <typename T>
T JsonMapper::ReadCurrent(JsonReader& reader) {
    JsonToken token = reader.Token();
    if constexpr (mapping::IsOptional<T>::value) {
        if (token == JsonToken::Null) return T{};
        return T(ReadCurrent<typename T::value_type>(reader));
    } else if constexpr (mapping::IsPointer<T>::value) {
        if (token == JsonToken::Null) return T{};
        using Inner = typename T::element_type;
        // Both smart pointers can be constructed from a raw pointer, so one line serves either.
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
                // Null gives an empty string, list or map, but is an error for an int, an enum or
                // a record.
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

// Tries an exact type match first, then a registered importer, then the built-in conversions. An
// importer can therefore override the enum and widening rules, but not a value that already has
// type T.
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
                    // The importer must return an any holding exactly T; any_cast throws for a
                    // merely convertible type.
                    return std::any_cast<T>(importer(std::any(v)));
                }
                // bool counts as integral, so it is excluded by hand. The number isn't checked
                // against the enumerators.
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
                    // Also where an integer for a double member ends up if no importer exists for
                    // that pair.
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
        // The length of the input is known only at its end, so a fixed array is collected in a
        // vector first and nothing is written past its bounds.
        std::conditional_t<mapping::IsList<T>::value, T, std::vector<Element>> elements;
        for (;;) {
            bool ended = false;
            // At the closing bracket this is just a placeholder; ended must be tested before it is
            // stored.
            Element element = ReadValue<Element>(reader, ended);
            if (ended) break;
            elements.push_back(std::move(element));
        }
        if constexpr (mapping::IsList<T>::value) {
            return elements;
        } else {
            T fixed{};
            // Shorter input fails as well as longer: std::array<int, 2> accepts neither [1] nor
            // [1,2,3].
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

// Each round reads a property name or the closing brace, then consumes exactly one value. Record
// members missing from the input keep what T{} gave them.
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
            // Compares converted keys, not their text: for int keys "1" and "01" are the same, and
            // the second one throws.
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
            // For other types, such as int, there is nothing to look up, so every name counts as
            // unknown.
            if constexpr (std::is_class_v<T>) {
                if (const auto* member = Members<T>().Find(name)) {
                    if (member->isField || member->canWrite) {
                        member->read(instance, reader);
                    } else {
                        // A property without a setter still has its value consumed; otherwise the
                        // next Read would return that value instead of a name.
                        member->readAndDrop(reader);
                    }
                    continue;
                }
            }
            if (!reader.SkipNonMembers()) ThrowNoProperty(TypeName<T>(), name);
            // Passes over the whole value, nested ones included, so that the loop continues at the
            // next name.
            SkipValue(reader);
        }
    }
}

}  // namespace json

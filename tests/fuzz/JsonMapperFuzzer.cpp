// Feeds arbitrary bytes to the object mapper's reading of a record with every shape it knows.
// Refusals are exceptions; anything else (a crash, a leak, undefined behaviour) is a finding.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "json/JsonMapper.h"

namespace {

// The fixed 64-bit base lets a Kind hold any int64_t, so converting a number that matches neither
// member is still defined behaviour.
enum class Kind : int64_t { A = 1, B = -2 };

// A record that contains itself, so the text alone decides how deep the reader must go. The
// children are held by pointer because Inner is still incomplete at this point.
struct Inner {
    std::string text;
    std::vector<std::shared_ptr<Inner>> children;
    static void DescribeJson(json::MemberList<Inner>& members) {
        members.Field("text", &Inner::text);
        members.Field("children", &Inner::children);
    }
};

// Each plain member has a starting value, so one the text leaves out is still determinate when the
// record is written back.
struct Everything {
    int32_t i = 0;
    int64_t l = 0;
    uint8_t u8 = 0;
    uint32_t u32 = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    char c = 0;
    Kind kind = Kind::A;
    std::optional<int> maybe;
    std::array<int, 3> fixed{};
    std::vector<std::vector<float>> grid;
    std::map<std::string, Inner> named;
    std::map<int, bool> numbered;
    std::chrono::system_clock::time_point when;
    int Property() const { return i; }
    void SetProperty(int value) { i = value; }
    static void DescribeJson(json::MemberList<Everything>& m) {
        // Property works on the same storage as the field i, so a text naming both stores into one
        // int by two routes.
        m.Property("Property", &Everything::Property, &Everything::SetProperty);
        m.Field("i", &Everything::i);
        m.Field("l", &Everything::l);
        m.Field("u8", &Everything::u8);
        m.Field("u32", &Everything::u32);
        m.Field("u64", &Everything::u64);
        m.Field("f", &Everything::f);
        m.Field("d", &Everything::d);
        m.Field("b", &Everything::b);
        m.Field("c", &Everything::c);
        m.Field("kind", &Everything::kind);
        m.Field("maybe", &Everything::maybe);
        m.Field("fixed", &Everything::fixed);
        m.Field("grid", &Everything::grid);
        m.Field("named", &Everything::named);
        m.Field("numbered", &Everything::numbered);
        m.Field("when", &Everything::when);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The handlers list the accepted kinds of refusal. An exception of another type leaves the
    // function and ends the run as a finding.
    try {
        Everything value = json::JsonMapper::ToObject<Everything>(text);
        // What was read writes and reads back.
        std::string written = json::JsonMapper::ToJson(value);
        // The result is dropped: this second reading exercises the mapper on its own output and
        // does not compare the two records.
        json::JsonMapper::ToObject<Everything>(written);
    } catch (const json::JsonException&) {
    } catch (const std::invalid_argument&) {
    } catch (const std::overflow_error&) {
    } catch (const std::bad_variant_access&) {
    }
    return 0;
}

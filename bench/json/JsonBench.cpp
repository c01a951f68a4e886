// Parse to a document and print its compact text, against RapidJSON (DOM, Writer with ASCII
// output) and nlohmann ordered_json (dump with ensure_ascii), on the shared sample files.
// Throughput is counted in bytes of the input file per second (MB = 10^6 bytes).
//   json_bench [--data=DIR] [benchmark options]
// DIR defaults to the folder compiled in, or $NONOGRAM_JSON_BENCH_DATA.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "json/JToken.h"

namespace {

// Reads the file as raw bytes, with no newline translation, so the size later fed to CountBytes is
// its size on disk. A file that cannot be opened ends the process, since the benchmarks are
// registered only after the samples are loaded.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << path << "\n";
        std::exit(1);
    }
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void CountBytes(benchmark::State& state, size_t bytes) {
    // The library multiplies this value by the iteration count and divides by the elapsed time. A
    // 2,000,000-byte input gives 2.0, so 100 iterations in one second report 200 MB/s.
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void OursParse(benchmark::State& state, const std::string* text) {
    for (auto _ : state) {
        // The token lives inside the loop body, so freeing the tree is timed along with building
        // it.
        json::JToken token = json::JToken::Parse(*text);
        benchmark::DoNotOptimize(token);
    }
    CountBytes(state, text->size());
}

void OursPrint(benchmark::State& state, const std::string* text) {
    // Parsed once before the loop, so only printing is timed. The rate still uses the input's
    // size, not the output's, which keeps the libraries comparable when their outputs differ in
    // length.
    json::JToken token = json::JToken::Parse(*text);
    for (auto _ : state) {
        std::string out = token.ToString();
        benchmark::DoNotOptimize(out);
    }
    CountBytes(state, text->size());
}

void RapidParse(benchmark::State& state, const std::string* text) {
    for (auto _ : state) {
        // A new document each time makes the parser pay for its allocations on each pass instead
        // of reusing memory from the last one.
        rapidjson::Document document;
        document.Parse(text->c_str(), text->size());
        if (document.HasParseError()) state.SkipWithError("rapidjson parse error");
        benchmark::DoNotOptimize(document);
    }
    CountBytes(state, text->size());
}

void RapidPrint(benchmark::State& state, const std::string* text) {
    rapidjson::Document document;
    document.Parse(text->c_str(), text->size());
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::ASCII<>> writer(
            buffer);
        document.Accept(writer);
        // Copied out of the buffer so that this path also ends in an owned std::string, like the
        // other two printers.
        std::string out(buffer.GetString(), buffer.GetSize());
        benchmark::DoNotOptimize(out);
    }
    CountBytes(state, text->size());
}

void NlohmannParse(benchmark::State& state, const std::string* text) {
    for (auto _ : state) {
        auto document = nlohmann::ordered_json::parse(*text);
        benchmark::DoNotOptimize(document);
    }
    CountBytes(state, text->size());
}

void NlohmannPrint(benchmark::State& state, const std::string* text) {
    auto document = nlohmann::ordered_json::parse(*text);
    for (auto _ : state) {
        // An indent of -1 selects the compact form, which leaves the space character unused; true
        // escapes non-ASCII text.
        std::string out = document.dump(-1, ' ', true);
        benchmark::DoNotOptimize(out);
    }
    CountBytes(state, text->size());
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder = JSON_BENCH_DATA;
    // The environment overrides the compiled-in folder, and a --data argument overrides both; if
    // several are given, the last one wins.
    if (const char* fromEnvironment = std::getenv("NONOGRAM_JSON_BENCH_DATA"))
        folder = fromEnvironment;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        // The prefix is 7 characters long, so "--data=/tmp/x" yields "/tmp/x". The argument is
        // kept out of rest because the benchmark library does not know it.
        if (std::strncmp(argv[i], "--data=", 7) == 0) {
            folder = argv[i] + 7;
        } else {
            rest.push_back(argv[i]);
        }
    }
    // Registered benchmarks keep pointers into this vector, so it must not grow or be changed once
    // the registration loop below has started.
    static std::vector<std::string> texts;
    const char* files[] = {"twitter.json", "canada.json", "citm_catalog.json"};
    texts.reserve(3);
    for (const char* file : files) texts.push_back(ReadFile(folder + "/" + file));
    for (size_t i = 0; i < texts.size(); ++i) {
        std::string name = files[i];
        // Drops the 5 characters of ".json": "canada.json" becomes "canada", giving names such as
        // "parse/canada/ours".
        name = name.substr(0, name.size() - 5);
        const std::string* text = &texts[i];
        benchmark::RegisterBenchmark(("parse/" + name + "/ours").c_str(), OursParse, text);
        benchmark::RegisterBenchmark(("parse/" + name + "/rapidjson").c_str(), RapidParse, text);
        benchmark::RegisterBenchmark(("parse/" + name + "/nlohmann").c_str(), NlohmannParse, text);
        benchmark::RegisterBenchmark(("print/" + name + "/ours").c_str(), OursPrint, text);
        benchmark::RegisterBenchmark(("print/" + name + "/rapidjson").c_str(), RapidPrint, text);
        benchmark::RegisterBenchmark(("print/" + name + "/nlohmann").c_str(), NlohmannPrint, text);
    }
    int count = static_cast<int>(rest.size());
    // The list still begins with argv[0], which Initialize expects as the program name; it removes
    // the flags it recognises and lowers count to match.
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

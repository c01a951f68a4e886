// jsonfmt: reads JSON text on standard input and writes it back compact (default) or pretty.
//   jsonfmt [--pretty] < in.json > out.json
// Blank input writes nothing. A JSON error writes its message as the last line of standard
// error and exits 1.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "json/JToken.h"

int main(int argc, char** argv) {
    bool pretty = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pretty") == 0) {
            pretty = true;
        } else {
            std::cerr << "usage: jsonfmt [--pretty] < input.json\n";
            return 2;
        }
    }
    std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    try {
        json::JToken token = json::JToken::Parse(input);
        if (token.IsAbsent()) return 0;
        std::string output = pretty ? token.ToFormatString() : token.ToString();
        std::fwrite(output.data(), 1, output.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const json::JsonException& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}

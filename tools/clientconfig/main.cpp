// Writes the packaged configuration asset: the JSON text ciphered with the installation's
// DES key pair and written as Base64. The cipher has no random part, so the same input and
// key always give the same asset.
//
//   clientconfig <plain.json> <DESKey.json> <out>      (out: assets/ClientConfig.txt)
#include <fstream>
#include <iostream>
#include <sstream>

#include "client/ConfigCipher.h"
#include "json/JToken.h"

namespace {
bool ReadFile(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: clientconfig <plain.json> <DESKey.json> <out>\n";
        return 2;
    }
    std::string plain, keyText;
    if (!ReadFile(argv[1], plain) || !ReadFile(argv[2], keyText)) {
        std::cerr << "clientconfig: cannot read the input files\n";
        return 1;
    }
    const json::JObject config = json::JObject::OptParse(plain, json::JObject(nullptr));
    const json::JObject key = json::JObject::OptParse(keyText, json::JObject(nullptr));
    if (config.IsAbsent() || key.IsAbsent() || !key["key"].IsString() || !key["iv"].IsString()) {
        std::cerr << "clientconfig: the configuration or the key file is not valid\n";
        return 1;
    }
    const auto asset = client::ConfigCipher::Encipher(config.ToString(), key["key"].AsString(),
                                                      key["iv"].AsString());
    if (!asset) {
        std::cerr << "clientconfig: the key or iv is not 8 bytes\n";
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << *asset << "\n";
    return out ? 0 : 1;
}

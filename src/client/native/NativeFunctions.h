// The fixed table from shell function name to function id. Every bridge call goes through it;
// the shell turns the id back into the name of its own operation.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace client {

const std::map<std::string, int32_t, std::less<>>& funcIdMap();

}  // namespace client

// The error of the state-machine framework; its messages are fixed texts with "{0}" fields.
#pragma once

#include <stdexcept>

namespace foundation {

class BrambleException : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace foundation

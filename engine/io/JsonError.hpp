#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Raised by the JSON record serializer: malformed text, a member of the wrong type or out of range,
// or a value that JSON cannot hold. The message names the member path where it is known.
class JsonError : public std::runtime_error {
  public:
    explicit JsonError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine

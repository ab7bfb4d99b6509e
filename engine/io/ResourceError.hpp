#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A content asset that is missing, unreadable or damaged; the message names the file (and the member).
class ResourceError : public std::runtime_error {
  public:
    explicit ResourceError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine

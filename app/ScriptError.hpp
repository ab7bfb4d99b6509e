#pragma once

#include <stdexcept>
#include <string>

namespace glasswalk {

// A script that cannot run: what() reads "script:LINE: what is wrong".
class ScriptError : public std::runtime_error {
  public:
    ScriptError(int line, const std::string& message)
        : std::runtime_error("script:" + std::to_string(line) + ": " + message),
          line_(line),
          message_(message) {}
    int line() const { return line_; }
    const std::string& message() const { return message_; }

  private:
    int line_;
    std::string message_;
};

}  // namespace glasswalk

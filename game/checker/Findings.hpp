#pragma once

#include <string>
#include <string_view>
#include <vector>

// Problems found in the content, each as "file:field: problem". Fields are written as paths in
// the file ("sections[3].z"); "$" is the file as a whole.
class Findings {
  public:
    void Add(std::string_view file, std::string_view field, std::string_view problem);
    const std::vector<std::string>& Lines() const { return lines_; }
    std::size_t Count() const { return lines_.size(); }
    bool Empty() const { return lines_.empty(); }

    static std::string Member(std::string_view parent, std::string_view member);
    static std::string Index(std::string_view parent, std::size_t index);

    // How a problem writes a text it names ("\"Hips\"") and a number (four significant digits).
    static std::string Quoted(std::string_view text);
    static std::string Number(double value);

  private:
    std::vector<std::string> lines_;
};

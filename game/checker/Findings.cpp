/*
 * Keeps the findings as finished text lines in the order they are added, and supplies the static
 * helpers with which checks compose field paths and the values named in a message.
 */
#include "checker/Findings.hpp"

#include <iomanip>
#include <sstream>

void Findings::Add(std::string_view file, std::string_view field, std::string_view problem) {
    std::string line(file);
    line += ':';
    line += field.empty() ? std::string_view("$") : field;
    line += ": ";
    line += problem;
    lines_.push_back(std::move(line));
}

std::string Findings::Member(std::string_view parent, std::string_view member) {
    // An empty or "$" parent adds no prefix: Member("$", "theme") is theme, while
    // Member("allMap[2]", "theme") is allMap[2].theme.
    if (parent.empty() || parent == "$") return std::string(member);
    std::string out(parent);
    out += '.';
    out += member;
    return out;
}

std::string Findings::Index(std::string_view parent, std::size_t index) {
    std::string out(parent.empty() || parent == "$" ? std::string_view() : parent);
    out += '[';
    out += std::to_string(index);
    out += ']';
    return out;
}

std::string Findings::Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string Findings::Number(double value) {
    std::ostringstream s;
    // Without std::fixed the precision counts significant digits: 1.23456 becomes 1.235 and 12346
    // becomes 1.235e+04.
    s << std::setprecision(4) << value;
    return s.str();
}

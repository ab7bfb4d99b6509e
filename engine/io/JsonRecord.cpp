/*
 * Holds the non-template half of the record serializer: number and string output, the parse step,
 * and error reporting. Failures leave as JsonError, and the Path passed down by the templates is
 * turned into text only when one is raised.
 */
#include "engine/io/JsonRecord.hpp"

namespace engine::json_detail {

namespace {

template <typename F>
void writeShortest(std::string& out, F value, const Path& at) {
    if (!std::isfinite(value)) fail(at, "JSON cannot hold the number " + std::to_string(value));
    // "-0" would read back as the integer 0 and lose its sign.
    if (value == 0 && std::signbit(value)) {
        out += "-0.0";
        return;
    }
    char buf[32];
    // The shortest round-trip form of a double needs at most 24 characters, as in
    // "-1.7976931348623157e+308", so the buffer cannot overflow.
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    out.append(buf, end);
}

}  // namespace

// Walks up to the root first, then appends its own part: root, member "allSkin", index 2 and
// member "isUnlock" give "allSkin[2].isUnlock". The root itself gives empty text.
std::string Path::text() const {
    std::string head = parent ? parent->text() : std::string{};
    if (index != npos) return head + "[" + std::to_string(index) + "]";
    if (member.empty()) return head;
    return head.empty() ? std::string(member) : head + "." + std::string(member);
}

void fail(const Path& at, const std::string& what) {
    const std::string where = at.text();
    throw JsonError(where.empty() ? what : "member '" + where + "': " + what);
}

std::string describe(const nlohmann::json& value) {
    if (value.is_null()) return "null";
    const std::string name = value.type_name();
    return (name.front() == 'a' || name.front() == 'o' ? "an " : "a ") + name;
}

void wrongType(const Path& at, std::string_view expected, const nlohmann::json& found) {
    fail(at, "expected " + std::string(expected) + ", found " + describe(found));
}

void writeString(std::string& out, const std::string& value, const Path& at) {
    try {
        // dump() escapes and quotes the text, and by default throws on invalid UTF-8.
        out += nlohmann::json(value).dump();
    } catch (const nlohmann::json::exception&) {
        fail(at, "text is not valid UTF-8");
    }
}

void writeFloat(std::string& out, float value, const Path& at) {
    writeShortest(out, value, at);
}
void writeFloat(std::string& out, double value, const Path& at) {
    writeShortest(out, value, at);
}

nlohmann::json parse(std::string_view text) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // parse errors, and number overflow (out_of_range)
        // Keep the parser's own words but drop its "[json.exception...]" tag.
        std::string why = e.what();
        if (const auto tag = why.find("] "); tag != std::string::npos) why.erase(0, tag + 2);
        throw JsonError("malformed JSON: " + why);
    }
    // Valid JSON such as "[1]" or "5" parses but is refused here, so callers can rely on an
    // object.
    if (!doc.is_object()) throw JsonError("expected a JSON object, found " + describe(doc));
    return doc;
}

}  // namespace engine::json_detail

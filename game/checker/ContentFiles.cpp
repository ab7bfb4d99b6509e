// Reading content files and reporting why one cannot be read.

#include "checker/ContentFiles.hpp"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Resources.hpp"

ContentFiles::ContentFiles(std::filesystem::path root, Findings& findings)
    : root_(std::move(root)), findings_(findings) {}

std::string ContentFiles::File(std::string_view path) {
    return std::string(path) + ".json";
}

// A folder of that name does not count, and a failing lookup gives false rather than an exception.
bool ContentFiles::Exists(const std::string& relative) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / relative, ec);
}

// True only for the first call with a given key, as a set refuses a second insert.
bool ContentFiles::FirstTime(const std::string& key) {
    return seen_.insert(key).second;
}

std::optional<std::string> ContentFiles::ReadText(const std::string& path, std::string_view fromFile,
                                                  std::string_view fromField) {
    const std::string file = File(path);
    // Tested before the disk is touched, so a path that fails it is never looked up.
    if (!engine::Resources::isContentPath(path)) {
        findings_.Add(fromFile, fromField,
                      Findings::Quoted(path) + " is not a path inside the content folder");
        return std::nullopt;
    }
    if (!Exists(file)) {
        // With no referring file the missing file itself is blamed; otherwise the finding goes to
        // the field that names it, where the wrong path would be corrected.
        if (fromFile.empty()) {
            findings_.Add(file, "$", "missing");
        } else {
            findings_.Add(fromFile, fromField, Findings::Quoted(path) + " names no file (" + file + ")");
        }
        return std::nullopt;
    }
    std::ifstream in(root_ / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file is no failure here: it returns an empty string, which ParseJson then reports
    // as invalid JSON.
    if (!in.good() && !in.eof()) {
        findings_.Add(file, "$", "cannot be read");
        return std::nullopt;
    }
    return text.str();
}

namespace {

// Follows the parser through a text to name the member or element it is at, so a number the
// parser refuses can be reported against its field.
class FieldTracker : public nlohmann::json_sax<nlohmann::json> {
  public:
    // Joins the open levels from the outside in. For {"parts":[{"color":[1,1e999]}]} they hold
    // parts, 0, color and 1 when the number is refused.
    std::string Field() const {
        std::string at = "$";
        for (const Level& l : levels_)
            at = l.array ? Findings::Index(at, l.index) : Findings::Member(at, l.key);
        return at;
    }
    std::string number;  // the refused number, as written

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        levels_.push_back({false, 0, {}});
        return true;
    }
    bool key(string_t& name) override {
        levels_.back().key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        levels_.push_back({true, 0, {}});
        return true;
    }
    bool end_array() override { return Close(); }
    // Returning false stops the parser, which leaves levels_ as it stood at the refused number for
    // Field to read.
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception&) override {
        number = token;
        return false;
    }

  private:
    // An array level uses `index` and an object level uses `key`; the other member stays at its
    // initial value.
    struct Level {
        bool array;
        std::size_t index;
        std::string key;
    };
    // A finished value moves the enclosing array on to its next element. In an object nothing
    // moves, since the next key overwrites the last.
    bool Value() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
        return true;
    }
    // The level is removed first, so that the closed array or object counts as one value of its
    // parent. At the root no level is left, which Value allows for.
    bool Close() {
        levels_.pop_back();
        return Value();
    }
    std::vector<Level> levels_;
};

}  // namespace

// The exception for a number such as 1e999 does not tell which field holds it, so only then is the
// text parsed a second time, with the tracker. Either kind of failure adds one finding and returns
// nullopt.
std::optional<nlohmann::json> ContentFiles::ParseJson(const std::string& text, const std::string& file) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range&) {
        FieldTracker tracker;
        nlohmann::json::sax_parse(text, &tracker);
        findings_.Add(file, tracker.Field(), "the number " + tracker.number + " does not fit in a double");
    } catch (const nlohmann::json::parse_error& e) {
        findings_.Add(file, "$", std::string("not valid JSON: ") + e.what());
    }
    return std::nullopt;
}

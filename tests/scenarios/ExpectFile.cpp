/*
 * Turns the text of an expectation file into lists of requirements and compares them with what a
 * run left behind. `parse` fills the lists and tags most entries with their line number, so that a
 * failure can point back to it. `check` then holds the exit code, standard error and trace against
 * them, and `checkFiles` does the same for data files through a reader the caller supplies. A
 * mismatch becomes a message in the returned list rather than an exception, so one run can report
 * several.
 */
#include "ExpectFile.hpp"

#include <charconv>
#include <sstream>
#include <stdexcept>

namespace scenarios {

namespace {

// The result is a view into the caller's buffer and lives no longer than it. '\r' goes only from
// the end, which lets CRLF files parse like LF ones.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The directive word and the rest of the line, when the line starts with `word` and a space.
std::optional<std::string_view> after(std::string_view line, std::string_view word) {
    // The space must follow the word at once, so "exits 3" is no `exit` line. `parse` passes
    // trimmed lines, so a match leaves a non-empty rest; a bare "args" does not match and ends up
    // as a piece of text to find in the trace.
    if (line.size() <= word.size() || line.substr(0, word.size()) != word || line[word.size()] != ' ')
        return std::nullopt;
    return trim(line.substr(word.size()));
}

// The JSON subset a `never` or `once` line names, or none for a piece of text.
template <typename Fail>
std::optional<nlohmann::json> subsetOf(std::string_view text, const Fail& fail) {
    // Reading front() relies on `after` having returned a non-empty rest.
    if (text.front() != '{') return std::nullopt;
    // With exceptions off, bad JSON comes back as a discarded value, so `fail` can report it with
    // the line number.
    nlohmann::json subset = nlohmann::json::parse(text, nullptr, false);
    if (subset.is_discarded() || !subset.is_object()) fail("not a JSON object: " + std::string(text));
    return subset;
}

}  // namespace

ExpectFile ExpectFile::parse(std::string_view text) {
    ExpectFile e;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        // A last line without '\n' ends at the end of the text; pos then becomes size + 1, which
        // stops the loop.
        if (nl == std::string_view::npos) nl = text.size();
        // Counted before blank and comment lines are skipped, so reported numbers match the file.
        ++lineNo;
        const std::string_view line = trim(text.substr(pos, nl - pos));
        pos = nl + 1;
        if (line.empty() || line.front() == '#') continue;
        auto fail = [&](const std::string& what) {
            throw std::runtime_error("expect:" + std::to_string(lineNo) + ": " + what);
        };
        if (auto rest = after(line, "args")) {
            std::istringstream words{std::string(*rest)};
            for (std::string w; words >> w;)
                e.args_.push_back(w);
        } else if (auto code = after(line, "exit")) {
            // from_chars stops at the first character it cannot use, so "three" fails through ec,
            // while "3x" is caught only by the ptr check.
            auto [ptr, ec] = std::from_chars(code->data(), code->data() + code->size(), e.exit_);
            if (ec != std::errc() || ptr != code->data() + code->size()) fail("exit takes a whole number");
        } else if (auto piece = after(line, "stderr")) {
            e.stderr_.emplace_back(*piece);
        } else if (auto seed = after(line, "data")) {
            // Splits at the first space: "data a.txt  hi there" gives the name "a.txt" and the
            // text "hi there". A name therefore cannot hold a space.
            const auto space = seed->find(' ');
            if (space == std::string_view::npos) fail("data takes a file name and its text");
            e.seeded_.push_back(
                {lineNo, std::string(seed->substr(0, space)), std::string(trim(seed->substr(space + 1)))});
        } else if (auto result = after(line, "file")) {
            const auto space = result->find(' ');
            if (space == std::string_view::npos) fail("file takes a file name and its text");
            e.results_.push_back({lineNo, std::string(result->substr(0, space)),
                                  std::string(trim(result->substr(space + 1)))});
        } else if (auto name = after(line, "nofile")) {
            e.results_.push_back({lineNo, std::string(*name), std::nullopt});
        } else if (auto banned = after(line, "never")) {
            e.never_.push_back({lineNo, std::string(*banned), subsetOf(*banned, fail)});
        } else if (auto single = after(line, "once")) {
            e.once_.push_back({lineNo, std::string(*single), subsetOf(*single, fail)});
        } else if (line.front() == '{') {
            nlohmann::json subset = nlohmann::json::parse(line, nullptr, false);
            if (subset.is_discarded() || !subset.is_object()) fail("not a JSON object: " + std::string(line));
            e.records_.push_back({lineNo, std::string(line), std::move(subset)});
        } else {
            e.records_.push_back({lineNo, std::string(line), std::nullopt});
        }
    }
    return e;
}

bool ExpectFile::containsSubset(const nlohmann::json& actual, const nlohmann::json& expected) {
    // Arrays and scalars must be equal as a whole, so [1] does not match [1,2]. Only objects may
    // hold extra members, and an empty expected object matches every object.
    if (!expected.is_object()) return actual == expected;
    if (!actual.is_object()) return false;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        auto found = actual.find(it.key());
        if (found == actual.end() || !containsSubset(*found, it.value())) return false;
    }
    return true;
}

std::vector<std::string> ExpectFile::check(int exitCode, std::string_view trace,
                                           std::string_view stderrText) const {
    std::vector<std::string> failures;
    if (exitCode != exit_)
        failures.push_back("exit code " + std::to_string(exitCode) + ", expected " + std::to_string(exit_));
    for (const auto& piece : stderr_)
        if (stderrText.find(piece) == std::string_view::npos)
            failures.push_back("standard error lacks: " + piece);

    std::vector<std::string> lines;
    std::vector<nlohmann::json> records;
    std::istringstream in{std::string(trace)};
    for (std::string l; std::getline(in, l);) {
        // A line that is not JSON still gets an entry, which keeps records[i] and lines[i] on the
        // same line. No subset matches a discarded value, but a text piece can still match its
        // line.
        records.push_back(nlohmann::json::parse(l, nullptr, false));
        lines.push_back(std::move(l));
    }
    auto matches = [&](const Expected& want, std::size_t i) {
        return want.subset ? containsSubset(records[i], *want.subset)
                           : lines[i].find(want.text) != std::string::npos;
    };
    std::size_t next = 0;
    // Taking the earliest match leaves the most lines for later expectations, so no backtracking
    // is needed. If the trace shows start, log, end, then expecting log and start fails: log
    // matches index 1, next becomes 2, and start is not found from there.
    for (const auto& want : records_) {
        std::size_t i = next;
        while (i < lines.size() && !matches(want, i))
            ++i;
        if (i == lines.size()) {
            // `next` is the index to search from and also the 1-based number of the last matched
            // line, so it is printed as it is.
            failures.push_back("expect:" + std::to_string(want.line) + ": no trace line " +
                               (next ? "after line " + std::to_string(next) + " " : "") + "matches " +
                               want.text);
            break;  // later lines are ordered after this one; their misses would say nothing new
        }
        next = i + 1;
    }
    // The whole trace is searched, whatever the ordered matches used up, and the first hit is
    // enough for one message.
    for (const auto& banned : never_)
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (matches(banned, i)) {
                failures.push_back("expect:" + std::to_string(banned.line) + ": trace line " +
                                   std::to_string(i + 1) + " matches what must never show: " + banned.text);
                break;
            }
    for (const auto& single : once_) {
        std::vector<std::size_t> hits;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (matches(single, i)) hits.push_back(i + 1);
        if (hits.size() == 1) continue;
        std::string where = hits.empty() ? "no trace line" : "trace lines";
        for (std::size_t k = 0; k < hits.size(); ++k)
            where += (k ? ", " : " ") + std::to_string(hits[k]);
        failures.push_back("expect:" + std::to_string(single.line) + ": " + where + " match" +
                           (hits.size() > 1 ? "" : "es") + " what must show exactly once: " + single.text);
    }
    return failures;
}

std::vector<std::string> ExpectFile::checkFiles(
    const std::function<std::optional<std::string>(const std::string&)>& read) const {
    std::vector<std::string> failures;
    for (const auto& want : results_) {
        const std::optional<std::string> text = read(want.name);
        const std::string where = "expect:" + std::to_string(want.line) + ": " + want.name;
        if (!want.text && text) failures.push_back(where + " exists; it must not");
        if (want.text && !text) failures.push_back(where + " is missing");
        // The comparison is exact and the expected text was trimmed, so a file ending in a newline
        // differs.
        if (want.text && text && *text != *want.text)
            failures.push_back(where + " holds " + *text + ", expected " + *want.text);
    }
    return failures;
}

}  // namespace scenarios

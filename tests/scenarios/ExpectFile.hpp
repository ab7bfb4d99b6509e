#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenarios {

// What a scenario's run must show (format in tests/scenarios/README.md): its exit code, text its
// standard error contains, and trace lines that must appear in this order, each matched as a JSON
// subset of a record or as an exact piece of a line.
class ExpectFile {
  public:
    // Throws std::runtime_error "expect:LINE: what is wrong".
    static ExpectFile parse(std::string_view text);

    // A file the data folder holds before the run, or must hold (or not) after it.
    struct DataFile {
        int line;
        std::string name;
        std::optional<std::string> text;  // none: the file must not exist (after the run)
    };

    const std::vector<std::string>& extraArgs() const { return args_; }
    const std::vector<DataFile>& seededFiles() const { return seeded_; }
    const std::vector<DataFile>& resultFiles() const { return results_; }
    int exitCode() const { return exit_; }
    // One message per unmet expectation; empty when the run shows everything expected.
    std::vector<std::string> check(int exitCode, std::string_view trace, std::string_view stderrText) const;
    // One message per result file whose content is not as expected; `read` gives a data file's text.
    std::vector<std::string> checkFiles(
        const std::function<std::optional<std::string>(const std::string&)>& read) const;

    // True when `actual` holds every member of `expected` with an equal value (objects recursively).
    static bool containsSubset(const nlohmann::json& actual, const nlohmann::json& expected);

  private:
    struct Expected {
        int line;
        std::string text;
        std::optional<nlohmann::json> subset;
    };
    std::vector<std::string> args_;
    int exit_ = 0;
    std::vector<std::string> stderr_;
    std::vector<Expected> records_;
    std::vector<Expected> never_;
    std::vector<Expected> once_;
    std::vector<DataFile> seeded_;
    std::vector<DataFile> results_;
};

}  // namespace scenarios

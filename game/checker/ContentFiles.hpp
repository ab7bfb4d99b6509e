#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "checker/Findings.hpp"
#include "checker/JsonSchema.hpp"
#include "engine/io/JsonRecord.hpp"

// The content folder as the checks read it: a file is named by its path relative to the folder
// ("tracks/MapSO_01", read from tracks/MapSO_01.json), and every problem in reading one goes to the
// findings, against the file and field that named it (an empty `fromFile`: nothing names it).
class ContentFiles {
  public:
    ContentFiles(std::filesystem::path root, Findings& findings);

    const std::filesystem::path& Root() const { return root_; }
    Findings& Out() { return findings_; }

    // The JSON file of a path.
    static std::string File(std::string_view path);
    bool Exists(const std::string& relative) const;
    // Whether `key` comes up for the first time: what several places name is checked once.
    bool FirstTime(const std::string& key);

    std::optional<std::string> ReadText(const std::string& path, std::string_view fromFile,
                                        std::string_view fromField);
    // The JSON of a file's text, or nothing when it is not JSON or holds a number too large for a
    // double (the parser gives up on those; the finding names the number's field).
    std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& file);

    // The record in a path's file, or nothing when the file is missing, malformed or strays from
    // the record's schema.
    template <engine::JsonRecord T>
    std::optional<T> LoadRecord(const std::string& path, std::string_view fromFile,
                                std::string_view fromField) {
        const auto text = ReadText(path, fromFile, fromField);
        if (!text) return std::nullopt;
        const std::string file = File(path);
        const auto json = ParseJson(*text, file);
        if (!json) return std::nullopt;
        const std::size_t before = findings_.Count();
        JsonSchema::Check<T>(*json, file, findings_);
        if (findings_.Count() != before) return std::nullopt;
        try {
            return engine::fromJson<T>(*text);
        } catch (const engine::JsonError& e) {
            findings_.Add(file, "$", e.what());
            return std::nullopt;
        }
    }

  private:
    std::filesystem::path root_;
    Findings& findings_;
    std::set<std::string> seen_;
};

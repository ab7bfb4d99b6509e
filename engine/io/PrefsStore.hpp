#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class DataFolder;

// The key-value preferences store (ints, floats and texts), kept as "prefs.json" in the data folder.
// Loaded when made; changes stay in memory until save(), which the engine calls at the end of every
// frame and at shutdown and which writes only when something changed.
class PrefsStore {
  public:
    static constexpr std::string_view kFileName = "prefs.json";
    // Where a damaged prefs file is moved so that nothing in it is lost (prefs.json.bad.1, .2 ... when
    // older copies are there).
    static constexpr std::string_view kDamagedFileName = "prefs.json.bad";

    explicit PrefsStore(DataFolder& folder);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // A key missing or holding another type gives the default.
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string def = {}) const;

    // Setting a key replaces its value whatever type it held.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);

    // Writes pending changes to disk; true when nothing is pending afterwards. A failed write keeps the
    // changes pending and is retried with the next change (not every frame, which would flood the log),
    // or at once when `retryFailed` is set (the engine does so at shutdown, the last chance to keep them).
    bool save(bool retryFailed = false);
    bool hasUnsavedChanges() const { return dirty_; }

  private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    // Reads the file's object into values; returns what is wrong with it, empty when all is well.
    static std::string parse(const std::string& text, Values& values);
    void load();
    void put(std::string_view key, Value value);
    template <typename T>
    const T* find(std::string_view key) const;

    DataFolder& folder_;
    Values values_;
    bool dirty_ = false;
    bool retryBlocked_ = false;
    // Set when the file on disk could not be read or moved aside; saving would overwrite it.
    bool protectFile_ = false;
};

}  // namespace engine

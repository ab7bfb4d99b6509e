/*
 * Checks the typed key-value store kept in prefs.json: values live in memory, a change marks the
 * store as unsaved, and save writes the whole JSON object through a DataFolder. Tests count
 * announced writes to show when saving is skipped, and open a second DataFolder on the same path
 * to act as a restart. Some run a whole Engine, which saves at the end of a frame and again on
 * shutdown. Files that are damaged or not plain files are moved aside, and the store then starts
 * empty and can still save.
 */
#include "engine/io/PrefsStore.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <iterator>

#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/DataFolder.hpp"

using engine::DataFolder;
using engine::LogCapture;
using engine::LogLevel;
using engine::PrefsStore;
using testing_support::TempFolder;

namespace {

// Counts writes of prefs.json made through the fixture's own `folder`; a test that runs an Engine
// has to listen to the engine's separate DataFolder as well.
class PrefsStoreTest : public ::testing::Test {
  protected:
    PrefsStoreTest() {
        folder.fileWritten.add([this](const std::string& name, const std::string&) {
            if (name == "prefs.json") ++writes;
        });
    }
    TempFolder tmp;
    DataFolder folder{tmp.path()};
    int writes = 0;
    LogCapture log;
};

}  // namespace

TEST_F(PrefsStoreTest, ValuesComeBackOnlyAsTheTypeTheyWereStoredAs) {
    PrefsStore prefs(folder);
    prefs.setInt("start_game", 1);
    prefs.setString("remote_check_qc", "on");
    prefs.setFloat("volume", 0.25f);

    EXPECT_EQ(prefs.getInt("start_game", 0), 1);
    EXPECT_EQ(prefs.getString("remote_check_qc", "def"), "on");
    EXPECT_EQ(prefs.getFloat("volume", 1.0f), 0.25f);

    // Asking for another type gives the caller's default and no conversion, not even from the
    // integer 1 to a float.
    EXPECT_EQ(prefs.getString("start_game", "def"), "def");
    EXPECT_EQ(prefs.getFloat("start_game", 9.0f), 9.0f);
    EXPECT_EQ(prefs.getInt("remote_check_qc", 7), 7);
    EXPECT_EQ(prefs.getInt("volume", 7), 7);
    EXPECT_EQ(prefs.getInt("missing", -1), -1);
    EXPECT_FALSE(prefs.hasKey("missing"));

    prefs.setString("start_game", "1");  // a set replaces the type too
    EXPECT_EQ(prefs.getInt("start_game", -1), -1);
    EXPECT_EQ(prefs.getString("start_game"), "1");

    // The refused value leaves the earlier 0.25 in place, and the log names the key.
    prefs.setFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(prefs.getFloat("volume"), 0.25f) << "a NaN is refused, JSON could not hold it";
    EXPECT_TRUE(log.contains("volume"));
}

TEST_F(PrefsStoreTest, ValuesSurviveARestart) {
    {
        PrefsStore prefs(folder);
        prefs.setInt("min", INT_MIN);
        prefs.setInt("max", INT_MAX);
        // 0.1f has no exact binary form, so the exact comparison after the reload shows that the
        // file keeps enough digits.
        prefs.setFloat("tenth", 0.1f);
        // A whole float has to be written so that it does not read back as an integer, since the
        // type is part of the stored value.
        prefs.setFloat("whole", 2.0f);
        prefs.setString("text", "caf\xC3\xA9 \"quoted\"\n");
        prefs.setString("", "empty key");
        ASSERT_TRUE(prefs.save());
    }
    DataFolder again(tmp.path());
    PrefsStore prefs(again);
    EXPECT_EQ(prefs.getInt("min"), INT_MIN);
    EXPECT_EQ(prefs.getInt("max"), INT_MAX);
    EXPECT_EQ(prefs.getFloat("tenth"), 0.1f);
    EXPECT_EQ(prefs.getFloat("whole"), 2.0f);
    EXPECT_EQ(prefs.getInt("whole", -1), -1) << "a whole float stays a float";
    EXPECT_EQ(prefs.getString("text"), "caf\xC3\xA9 \"quoted\"\n");
    EXPECT_EQ(prefs.getString(""), "empty key");
    EXPECT_FALSE(prefs.hasUnsavedChanges());
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(PrefsStoreTest, SaveWritesOnlyWhenSomethingChanged) {
    PrefsStore prefs(folder);
    prefs.save();
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(folder.exists("prefs.json")) << "a store never changed leaves no file";

    prefs.setInt("a", 1);
    prefs.setInt("b", 2);
    prefs.save();
    prefs.save();
    EXPECT_EQ(writes, 1);

    // Setting an equal value or deleting an absent key leaves the store unchanged, so the next
    // save writes nothing.
    prefs.setInt("a", 1);  // same value
    prefs.deleteKey("missing");
    prefs.save();
    EXPECT_EQ(writes, 1);

    prefs.deleteKey("a");
    prefs.save();
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(tmp.get("prefs.json"), "{\"b\":2}");

    // The first deleteAll removes "b" and causes the third write; the second finds an empty store
    // and causes none.
    prefs.deleteAll();
    prefs.save();
    prefs.deleteAll();
    prefs.save();
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(tmp.get("prefs.json"), "{}");
    EXPECT_FALSE(prefs.hasKey("b"));
}

TEST_F(PrefsStoreTest, TheEngineSavesChangesAtTheEndOfTheFrame) {
    engine::EngineOptions options;
    options.dataDir = tmp.path();
    {
        engine::Engine e(options);
        // The engine has its own DataFolder on the same path, so the fixture's listener would miss
        // these writes.
        e.dataFolder().fileWritten.add([this](const std::string& name, const std::string&) {
            if (name == "prefs.json") ++writes;
        });
        e.prefs().setInt("start_game", 1);
        EXPECT_EQ(writes, 0);
        e.frame(1.0 / 60);
        EXPECT_EQ(writes, 1);
        e.frame(1.0 / 60);
        EXPECT_EQ(writes, 1);
        // No frame follows this change, so only the engine's destructor can save it, which makes
        // the second write.
        e.prefs().setString("IS_NEW_USER", "no");
    }
    EXPECT_EQ(writes, 2) << "shutdown saves what the last frame left";
    DataFolder again(tmp.path());
    EXPECT_EQ(PrefsStore(again).getString("IS_NEW_USER"), "no");
}

TEST_F(PrefsStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        std::string text;
        std::string problem;
    };
    // 1e400 is too large for a double, and the two integers lie one past INT_MAX and one below
    // INT_MIN. In the boolean case "a" is valid, yet one bad key discards the whole file, so no
    // key "a" may be found.
    const Case cases[] = {
        {"{\"a\":1", "not valid JSON"},
        {"", "not valid JSON"},
        {"{\"f\":1e400}", "not valid JSON"},
        {"[1,2]", "not a JSON object"},
        {"{\"a\":1,\"b\":true}", "key 'b' holds a boolean"},
        {"{\"big\":2147483648}", "key 'big' holds an integer out of range"},
        {"{\"neg\":-2147483649}", "key 'neg' holds an integer out of range"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text);
        log.clear();
        tmp.put("prefs.json", c.text);
        PrefsStore prefs(folder);
        EXPECT_FALSE(prefs.hasKey("a"));
        EXPECT_EQ(log.count(LogLevel::Warning), 1u);
        // The closing bracket is left out of the expected text because further detail may follow
        // the problem.
        EXPECT_TRUE(log.contains("prefs.json is damaged (" + c.problem));
        // Each newer damaged file goes beside the older ones, never over them.
        const std::string bad = i == 0 ? "prefs.json.bad" : "prefs.json.bad." + std::to_string(i);
        EXPECT_TRUE(log.contains("moved aside to " + bad));
        EXPECT_EQ(tmp.get(bad), c.text) << "the damaged bytes are kept";
        EXPECT_EQ(tmp.get("prefs.json.bad"), cases[0].text);
        EXPECT_FALSE(folder.exists("prefs.json"));

        prefs.setInt("fresh", 1);
        EXPECT_TRUE(prefs.save());
        EXPECT_EQ(tmp.get("prefs.json"), "{\"fresh\":1}");
    }
}

TEST_F(PrefsStoreTest, FailedSaveKeepsChangesAndRetriesWithTheNextChange) {
    PrefsStore prefs(folder);
    // The folder is made after the store has loaded; made earlier, it would have been moved aside
    // and the save would succeed.
    std::filesystem::create_directories(tmp.path() / "prefs.json");  // blocks the rename
    prefs.setInt("a", 1);
    EXPECT_FALSE(prefs.save());
    // After a failure, save returns false without trying again until a value changes, which keeps
    // a save in each frame from flooding the log.
    EXPECT_FALSE(prefs.save());
    EXPECT_EQ(log.count(LogLevel::Error), 1u) << "no retry, and no new error, every frame";
    EXPECT_TRUE(prefs.hasUnsavedChanges());

    std::filesystem::remove(tmp.path() / "prefs.json");
    // This change allows a new attempt, and it writes "a" from the failed save together with "b".
    prefs.setInt("b", 2);
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(tmp.get("prefs.json"), "{\"a\":1,\"b\":2}");
}

TEST_F(PrefsStoreTest, ShutdownRetriesAFailedSave) {
    engine::EngineOptions options;
    options.dataDir = tmp.path();
    // Declared outside the engine's scope because the hook still reads it while the engine shuts
    // down.
    bool diskOk = false;
    {
        engine::Engine e(options);
        e.dataFolder().setBeforeReplace([&](const std::filesystem::path&) { return diskOk; });
        e.prefs().setInt("coins", 250);
        e.frame(1.0 / 60);  // the end-of-frame save fails
        diskOk = true;      // the disk is fine again when the player quits
    }
    // No value changed after the failed save, so shutdown has to retry where a plain save would
    // not.
    EXPECT_EQ(tmp.get("prefs.json"), "{\"coins\":250}");
}

TEST_F(PrefsStoreTest, WhatIsNotAPlainFileAtItsNameIsMovedAsideWholeAndSavingGoesOn) {
    const TempFolder outside("outside");
    outside.put("target", "{\"a\":1}");
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    // The linked file holds valid preferences with a key "a", so reading through the link would
    // succeed and be noticed; the folder has a child, so it cannot simply be deleted as empty.
    const Case cases[] = {
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "x"); }},
        {"a link to a good file outside",
         [&](const std::filesystem::path& p) {
             std::filesystem::create_symlink(outside.path() / "target", p);
         }},
        {"a link to itself",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("prefs.json", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from an empty folder frees the ".bad" name for each round. remove_all deletes
        // links without following them, so the outside file is untouched.
        std::filesystem::remove_all(tmp.path());
        std::filesystem::create_directories(tmp.path());
        c.make(tmp.path() / "prefs.json");
        log.clear();
        PrefsStore prefs(folder);
        EXPECT_FALSE(prefs.hasKey("a")) << "never read through";
        EXPECT_TRUE(log.contains("moved aside to prefs.json.bad"));
        prefs.setInt("b", 2);
        EXPECT_TRUE(prefs.save());
        EXPECT_EQ(tmp.get("prefs.json"), "{\"b\":2}");
        EXPECT_EQ(outside.get("target"), "{\"a\":1}");
    }
}

// The engine makes its preferences before anyone records the run: the warning about a damaged file
// must still reach a sink attached afterwards (the trace), once.
TEST_F(PrefsStoreTest, DamageFoundWhileTheEngineIsMadeReachesSinksAttachedBeforeItsFirstFrame) {
    // The damaged file has to be there before the engine is constructed, since the store loads at
    // that point.
    tmp.put("prefs.json", "{\"a\":");
    engine::EngineOptions options;
    options.dataDir = tmp.path();
    engine::Engine e(options);
    EXPECT_EQ(log.lines().size(), 0u) << "held back until the first frame";
    LogCapture trace;
    // The first frame delivers the held-back warning to both captures, and the second must not
    // repeat it.
    e.frame(1.0 / 60);
    e.frame(1.0 / 60);
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_EQ(trace.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(trace.contains("prefs.json is damaged"));
    EXPECT_EQ(log.lines().size(), 1u);
}

/*
 * Checks how content files are found below a root, read as text and parsed into typed objects. An
 * asset type lists its JSON names and members in jsonFields; load returns null on failure, while
 * require throws a ResourceError. Parsed objects are cached by type and file and shared among
 * callers until the root is set again. Paths that are not relative and inside the root are refused
 * before anything is read.
 */
#include "engine/io/Resources.hpp"

#include <gtest/gtest.h>

#include "common/TempFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/ContentFolder.hpp"

using engine::jsonField;
using engine::LogCapture;
using engine::LogLevel;
using engine::ResourceError;
using engine::Resources;
using testing_support::TempFolder;

namespace {

// A row as stored in the file. The enum is read from its integer value, so "Type":0 gives Number,
// and a string in that place is an error.
struct ConfigRow {
    enum class DataType : std::int32_t { Number, Boolean, String };
    std::string variableName;
    DataType type{};
    std::string defaultValue;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("VariableName", &ConfigRow::variableName),
                          jsonField("Type", &ConfigRow::type),
                          jsonField("DefaultValue", &ConfigRow::defaultValue)};
    }
};

struct ConfigTable {
    std::vector<ConfigRow> data;
    static constexpr auto jsonFields() { return std::tuple{jsonField("_data", &ConfigTable::data)}; }
};

// Another asset type reading the same file gets its own object.
struct Names {
    std::vector<ConfigRow> data;
    static constexpr auto jsonFields() { return std::tuple{jsonField("_data", &Names::data)}; }
};

// Runs the callable and returns the text of its ResourceError, or a fixed marker if nothing was
// thrown. Any other exception passes through and fails the test.
std::string errorOf(auto&& f) {
    try {
        f();
    } catch (const ResourceError& e) {
        return e.what();
    }
    return "(no error)";
}

class ResourcesTest : public ::testing::Test {
  protected:
    // Files are put in place after `resources` is constructed, which works because content is
    // looked up when asked for and not at construction.
    ResourcesTest() {
        content.put("RemoteConfig/RemoteConfigData.json",
                    R"({"_data":[{"VariableName":"inter_capping_time","Type":0,"DefaultValue":"30"}]})");
        content.put("Texts/notes.txt", "plain text");
    }
    TempFolder content;
    Resources resources{content.path()};
    LogCapture log;
};

}  // namespace

TEST(ResourcesRoot, DefaultsToTheContentBesideTheExecutable) {
    EXPECT_EQ(Resources().root(), engine::ContentFolder::besideExecutable());
}

TEST_F(ResourcesTest, TextIsFoundAsNamedOrWithJsonAdded) {
    EXPECT_EQ(resources.loadText("Texts/notes.txt"), "plain text");
    EXPECT_EQ(resources.loadText("RemoteConfig/RemoteConfigData"),
              resources.loadText("RemoteConfig/RemoteConfigData.json"));
    EXPECT_NE(resources.loadText("RemoteConfig/RemoteConfigData")->find("inter_capping_time"),
              std::string::npos);
    // Only ".json" is tried as an added ending, so the existing notes.txt is not found without its
    // own.
    EXPECT_EQ(resources.loadText("Texts/notes"), std::nullopt);
    EXPECT_EQ(resources.loadText("RemoteConfig"), std::nullopt) << "a folder is not an asset";
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(ResourcesTest, DataAssetIsParsedOnceAndShared) {
    const auto table = resources.load<ConfigTable>("RemoteConfig/RemoteConfigData");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->data.size(), 1u);
    EXPECT_EQ(table->data[0].variableName, "inter_capping_time");
    EXPECT_EQ(table->data[0].type, ConfigRow::DataType::Number);
    EXPECT_EQ(table->data[0].defaultValue, "30");

    EXPECT_EQ(resources.load<ConfigTable>("RemoteConfig/./RemoteConfigData.json"), table)
        << "two spellings of one file give the same object";
    table->data[0].defaultValue = "45";  // live state, seen by every holder
    EXPECT_EQ(resources.require<ConfigTable>("RemoteConfig/RemoteConfigData")->data[0].defaultValue, "45");

    // Names is parsed from the file again, so it shows the stored "30" and not the 45 set in the
    // ConfigTable object.
    const auto names = resources.load<Names>("RemoteConfig/RemoteConfigData");
    ASSERT_TRUE(names);
    EXPECT_EQ(names->data[0].defaultValue, "30");

    // Setting the same root again still empties the cache, so the next load parses a new object.
    resources.setRoot(content.path());
    EXPECT_NE(resources.load<ConfigTable>("RemoteConfig/RemoteConfigData"), table)
        << "a new root drops the cache";
}

TEST_F(ResourcesTest, MissingAssetIsNullForLoadAndAnErrorForRequire) {
    EXPECT_EQ(resources.load<ConfigTable>("MapSO_New"), nullptr);
    EXPECT_EQ(log.lines().size(), 0u) << "the caller decides whether a missing asset matters";

    const std::string message = errorOf([&] { resources.require<ConfigTable>("MapSO_New"); });
    // The message gives the full path as asked for, without an added ".json".
    EXPECT_NE(message.find((content.path() / "MapSO_New").string()), std::string::npos) << message;
    EXPECT_NE(message.find("not found"), std::string::npos) << message;

    content.put("MapSO_New.json", R"({"_data":[]})");
    EXPECT_TRUE(resources.load<ConfigTable>("MapSO_New")) << "a missing asset is not remembered as missing";
}

TEST_F(ResourcesTest, DamagedAssetNamesTheFileAndTheMember) {
    content.put("MapSO.json", R"({"_data":[{"VariableName":"a","Type":"NUMBER"}]})");
    const std::string file = (content.path() / "MapSO.json").string();

    // load logs the damage and returns null; the require below gives the same reason in its
    // exception. The member path counts rows from 0.
    EXPECT_EQ(resources.load<ConfigTable>("MapSO"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains(file));
    EXPECT_TRUE(log.contains("member '_data[0].Type': expected an integer, found a string"));

    EXPECT_EQ(
        errorOf([&] { resources.require<ConfigTable>("MapSO"); }),
        "Content file " + file + " is damaged: member '_data[0].Type': expected an integer, found a string");

    // The new error shows that the file was read again: a failed parse is not cached.
    content.put("MapSO.json", "{\"_data\":");
    EXPECT_NE(errorOf([&] { resources.require<ConfigTable>("MapSO"); }).find("is damaged: malformed JSON"),
              std::string::npos);
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootAreRefused) {
    // This path leaves the root and comes back to a file that exists inside it. It is refused all
    // the same, so the rule goes by the path's spelling and not by where it ends.
    const std::string escape = "../" + content.path().filename().string() + "/Texts/notes.txt";
    for (const std::string& path :
         {std::string("/etc/hostname"), std::string("../x"), std::string("Texts/../../x"), escape,
          std::string(""), std::string("Texts\\notes.txt")}) {
        SCOPED_TRACE(path);
        log.clear();
        EXPECT_FALSE(Resources::isContentPath(path));
        EXPECT_EQ(resources.loadText(path), std::nullopt);
        EXPECT_EQ(resources.load<ConfigTable>(path), nullptr);
        // One error each from loadText and load; the check by isContentPath alone logs nothing.
        EXPECT_EQ(log.count(LogLevel::Error), 2u);
        EXPECT_TRUE(log.contains("must be relative and stay inside"));
    }
    EXPECT_TRUE(Resources::isContentPath("Texts/./notes.txt"));
}

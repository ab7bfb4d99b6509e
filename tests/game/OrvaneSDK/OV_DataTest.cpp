/*
 * Reads settings by key through OV_Data and checks where each value comes from. A key has to be
 * listed in the table FirebaseManager loads in its first frame; after that a value stored in the
 * preferences wins over the table's default text. A World is an engine on a given data folder with
 * that first frame already run, so opening a second World on the same folder acts as a restart.
 * The captured log shows whether a read found its key, since a missing one costs a warning.
 */
#include "OrvaneSDK/Scripts/OV_Data.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "OrvaneSDK/Scripts/OV_RemoteConfig.hpp"
#include "OrvaneSDK/Scripts/OV_Utils.hpp"
#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/PrefsStore.hpp"
#include "engine/io/Resources.hpp"

using OrvaneSDK::FirebaseManager;
using OrvaneSDK::OV_Data;
using OrvaneSDK::RemoteConfigData;
using Type = RemoteConfigData::DATA_TYPE;

namespace {

// A world on a data folder of its own whose analytics manager has loaded its key table.
struct World {
    explicit World(const std::filesystem::path& dataDir, const std::filesystem::path& content = {})
        : eng(engine::EngineOptions{dataDir}) {
        FirebaseManager& m = *OrvaneSDK::OV_Singleton<FirebaseManager>::Instance(eng);
        // The root must be changed after the manager exists but before the frame below, because
        // that frame is when the table gets read. An empty path leaves the usual content root in
        // place.
        if (!content.empty()) m.resources.setRoot(content);
        backend.runFrame();
    }
    engine::Engine eng;
    // Declared after the engine it refers to, so it is built later and destroyed first.
    engine::HeadlessBackend backend{eng};
};

class OV_DataTest : public ::testing::Test {
  protected:
    // Belongs to the fixture and not to World, so the stored preferences outlive a World and the
    // next one can read them.
    testing_support::TempFolder data;
    engine::LogCapture log;
};

}  // namespace

TEST_F(OV_DataTest, AFreshInstallReadsEveryKeyAsTheTableDefault) {
    World w(data.path());
    engine::Resources content;
    const auto table = content.require<OrvaneSDK::OV_RemoteConfig>("RemoteConfig/RemoteConfigData");
    // An empty table would let the loop pass without checking a single key.
    ASSERT_FALSE(table->Data().empty());
    for (const RemoteConfigData& row : table->Data()) {
        SCOPED_TRACE(row.VariableName);
        switch (row.Type) {
            case Type::NUMBER:
                // std::stoi throws on a default that doesn't begin with a number, so such a row in
                // the shipped table fails the test as well.
                EXPECT_EQ(OV_Data::GetIntData(w.eng, row.VariableName), std::stoi(row.DefaultValue));
                break;
            case Type::BOOLEAN:
                EXPECT_EQ(OV_Data::GetBoolData(w.eng, row.VariableName), row.DefaultValue == "true");
                break;
            case Type::STRING:
                EXPECT_EQ(OV_Data::GetStringData(w.eng, row.VariableName), row.DefaultValue);
                break;
        }
    }
    // A key the lookup failed to find would have warned, so zero warnings means every row was
    // really found.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
}

TEST_F(OV_DataTest, AStoredValueWinsOverTheDefaultAtOnceAndAfterARestart) {
    {
        World w(data.path());
        ASSERT_TRUE(OV_Data::GetBoolData(w.eng, "show_mrec")) << "the shipped default is true";
        // Booleans are stored as integers. The 0 is chosen because it differs from the default of
        // true, so the reads below can't pass by falling back to the table.
        w.eng.prefs().setInt("show_mrec", 0);
        w.eng.prefs().setInt("Ads_Interval", 45);
        w.eng.prefs().setString("rating_location", "shop");
        EXPECT_FALSE(OV_Data::GetBoolData(w.eng, "show_mrec")) << "nothing is cached";
    }
    // The first world ended with its scope, so these values can only come from what it left in the
    // data folder.
    World w(data.path());
    EXPECT_FALSE(OV_Data::GetBoolData(w.eng, "show_mrec"));
    EXPECT_EQ(OV_Data::GetIntData(w.eng, "Ads_Interval"), 45);
    EXPECT_EQ(OV_Data::GetStringData(w.eng, "rating_location"), "shop");
}

TEST_F(OV_DataTest, ABoolReadsTrueOnlyForAStoredOne) {
    World w(data.path());
    // The stored number is compared with 1 and not merely tested for being non-zero, so 2 and -1
    // read as false.
    for (const auto& [stored, want] :
         std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
        w.eng.prefs().setInt("new_level", stored);
        EXPECT_EQ(OV_Data::GetBoolData(w.eng, "new_level"), want) << stored;
    }
}

TEST_F(OV_DataTest, AKeyMissingFromTheTableGivesNothingAndExactlyOneWarning) {
    World w(data.path());
    // Drops whatever the start of the world logged, so the exact counts below cover these reads
    // alone.
    log.clear();
    EXPECT_EQ(OV_Data::GetIntData(w.eng, "no_such_key"), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text,
              "====> Orvane SDK: Fetching Remote Config Data Key no_such_key not found!");

    w.eng.prefs().setInt("stored_but_unlisted", 1);
    EXPECT_FALSE(OV_Data::GetBoolData(w.eng, "stored_but_unlisted")) << "only keys of the table are read";
    EXPECT_EQ(OV_Data::GetStringData(w.eng, "SHOW_MREC"), std::nullopt) << "keys match exactly";
    // One warning for each of the three lookups: the unknown key, the stored but unlisted one and
    // the one in the wrong letter case.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 3u);
}

TEST_F(OV_DataTest, WithoutAKeyTableEveryReadIsAMissingKey) {
    testing_support::TempFolder emptyContent("content");
    World w(data.path(), emptyContent.path());
    EXPECT_TRUE(log.contains("====> Orvane SDK: Remote Config not set"));
    log.clear();
    EXPECT_FALSE(OV_Data::GetBoolData(w.eng, "show_mrec"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Fetching Remote Config Data Key show_mrec not found!"));
}

TEST_F(OV_DataTest, AReadBeforeTheManagersFirstFrameFindsNoTableYet) {
    // The engine is built by hand because World would already run the frame. The first read gets 0
    // and a warning, and after one frame the same call gives 30, so a caller that reads too early
    // has to read again.
    engine::Engine eng{engine::EngineOptions{data.path()}};
    EXPECT_EQ(OV_Data::GetIntData(eng, "Ads_Interval"), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
    engine::HeadlessBackend(eng).runFrame();
    EXPECT_EQ(OV_Data::GetIntData(eng, "Ads_Interval"), 30) << "the shipped default, once loaded";
}

TEST_F(OV_DataTest, ANumberDefaultThatIsNotAnIntegerReadsAsZeroWithAWarning) {
    testing_support::TempFolder content("content");
    // The default has to be an integer as a whole: "30s" isn't cut down to 30 but gives 0.
    content.put("RemoteConfig/RemoteConfigData.json",
                R"({"_data":[{"VariableName":"Ads_Interval","Type":0,"DefaultValue":"30s"}]})");
    World w(data.path(), content.path());
    log.clear();
    EXPECT_EQ(OV_Data::GetIntData(w.eng, "Ads_Interval"), 0);
    EXPECT_TRUE(log.contains("====> Orvane SDK: Remote config key Ads_Interval: the default '30s' is not"));
    w.eng.prefs().setInt("Ads_Interval", 45);
    EXPECT_EQ(OV_Data::GetIntData(w.eng, "Ads_Interval"), 45) << "a stored value still wins";
}

TEST_F(OV_DataTest, TheLayersOwnPreferencesHaveTheirDefaultsAndStoreWhatIsSet) {
    World w(data.path());
    EXPECT_EQ(OV_Data::AFInterDisplayedTime(w.eng), 0);
    EXPECT_TRUE(OV_Data::MediationEnableAd(w.eng));
    OV_Data::SetAFInterDisplayedTime(w.eng, 4);
    OV_Data::SetMediationEnableAd(w.eng, false);
    // The fallback of -1 separates a stored value from an absent one; with 0 as fallback the
    // second check would pass even if nothing had been written.
    EXPECT_EQ(w.eng.prefs().getInt("af_inters_displayed_times", -1), 4);
    EXPECT_EQ(w.eng.prefs().getInt("mediation_enable_ad", -1), 0);
    EXPECT_FALSE(OV_Data::MediationEnableAd(w.eng));
    w.eng.prefs().setInt("mediation_enable_ad", 2);
    EXPECT_FALSE(OV_Data::MediationEnableAd(w.eng)) << "true only for 1";
    OV_Data::SetMediationEnableAd(w.eng, true);
    EXPECT_EQ(w.eng.prefs().getInt("mediation_enable_ad", -1), 1);
}

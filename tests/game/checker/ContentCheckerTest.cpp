/*
 * Checks the content checker against the shipped content, which must give no lines, and against
 * damaged copies, which must give lines naming the file, the field and the problem. A case makes
 * its own BrokenContent, damages it, and only then points a ContentChecker at that folder, so the
 * shipped files are just read. One suite runs a hand-written table of damages with their expected
 * lines; the other puts an oversized number into the JSON files found on disk. Matching looks for
 * one line among the reported ones, so further lines caused by the same damage do not fail a case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "checker/ContentChecker.hpp"
#include "common/TempFolder.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Serves the failure messages: one problem per row, and an empty string when nothing was reported.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

// Matches a substring, so an expected text may leave out the end of a line, as
// "looks/Skin_05.json" does. No lines at all gives false.
bool HasLine(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

// A copy of the shipped content in a temp folder, to break one thing at a time.
class BrokenContent {
  public:
    // Copying a directory creates the target "content" itself. Without the recursive option the
    // files in subfolders such as tracks/ and audio/ would be left behind.
    BrokenContent() { fs::copy(GLASSWALK_CONTENT_DIR, dir(), fs::copy_options::recursive); }
    fs::path dir() const { return folder_.path() / "content"; }

    // Parses the file, lets the callback change the tree in place and writes the whole tree back.
    // A file that is absent or not JSON makes the parse throw, so a mistyped name fails here
    // instead of creating a new file. Const because the change happens on disk, not in this
    // object.
    void Edit(const std::string& file, const std::function<void(json&)>& change) const {
        json j;
        {
            // The inner block closes the input before the same file is truncated for writing.
            std::ifstream in(dir() / file);
            in >> j;
        }
        change(j);
        // The temporary stream is flushed and closed at the end of this statement, so a checker
        // started afterwards reads the complete file.
        std::ofstream(dir() / file) << j.dump(2);
    }
    // Replaces the file with raw text that is not parsed, which allows content the json type
    // cannot hold or produce: cut-off JSON, a number like 1e999, or a damaged WAV.
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(dir() / file) << text;
    }
    // A name that does not exist is no error for fs::remove; the case then shows it only by the
    // expected line not turning up.
    void Remove(const std::string& file) const { fs::remove(dir() / file); }

  private:
    // As a member it is built before the constructor body runs, which already needs its path for
    // the copy.
    testing_support::TempFolder folder_;
};

TEST(ContentChecker, ShippedContentHasNoProblems) {
    // The path comes from the build as a macro; the reported lines go into the failure message so
    // the offending field can be read there.
    const auto lines = ContentChecker(GLASSWALK_CONTENT_DIR).Check();
    EXPECT_TRUE(lines.empty()) << Joined(lines);
}

// The return value works as an exit status: 0 for clean content and 1 for problems, not their
// number. Two files are removed to show that the run goes on after the first problem.
TEST(ContentChecker, RunPrintsEveryProblemAndFailsOnAny) {
    std::ostringstream good;
    EXPECT_EQ(ContentChecker::Run(GLASSWALK_CONTENT_DIR, good), 0);
    EXPECT_NE(good.str().find("no problems"), std::string::npos);

    BrokenContent broken;
    broken.Remove("SoundSO.json");
    broken.Remove("TrackLook.json");
    std::ostringstream bad;
    EXPECT_EQ(ContentChecker::Run(broken.dir(), bad), 1);
    EXPECT_NE(bad.str().find("SoundSO.json:$: missing\n"), std::string::npos) << bad.str();
    EXPECT_NE(bad.str().find("TrackLook.json:$: missing\n"), std::string::npos) << bad.str();
    // The exact count also shows that neither missing file brings follow-up problems with it. The
    // leading colon and space keep a count such as 12 from matching.
    EXPECT_NE(bad.str().find(": 2 problems"), std::string::npos) << bad.str();
}

// One row of the table below: how to damage the copy, and what the checker must then say.
struct Breakage {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // Takes the copy by const reference, which is enough because Edit, Write and Remove are const.
    std::function<void(const BrokenContent&)> breakIt;
    const char* expected;  // a fragment of one reported line
};

class ContentCheckerBreakage : public ::testing::TestWithParam<Breakage> {};

TEST_P(ContentCheckerBreakage, ReportsTheFileFieldAndProblem) {
    BrokenContent content;
    // The damage comes before the checker is constructed, so it does not matter whether the files
    // are read by the constructor or by Check.
    GetParam().breakIt(content);
    const auto lines = ContentChecker(content.dir()).Check();
    EXPECT_TRUE(HasLine(lines, GetParam().expected)) << "wanted: " << GetParam().expected << "\ngot:\n"
                                                     << Joined(lines);
}

// The rows depend on the shipped data: an index must still point at the entry the expected text
// names. Indices count from zero and refer to the file after the damage. When content is reordered
// or extended, both the edit and the expected line of a row may need to follow.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentCheckerBreakage,
    ::testing::Values(
        Breakage{"MissingClip", [](const BrokenContent& c) { c.Remove("audio/hit_02.wav"); },
                 "SoundSO.json:listOfSound[17].clip: no audio file audio/hit_02.wav"},
        Breakage{"DamagedClip", [](const BrokenContent& c) { c.Write("audio/pop_1.wav", "RIFF"); },
                 "SoundSO.json:listOfSound[23].clip: audio/pop_1.wav cannot be played"},
        Breakage{"SoundWithoutEntry",
                 [](const BrokenContent& c) {
                     // Erasing by index closes the gap, so no index is left to blame and the
                     // report names the list and the missing sound.
                     c.Edit("SoundSO.json", [](json& j) { j["listOfSound"].erase(5); });
                 },
                 "SoundSO.json:listOfSound: no entry for Brilliant"},
        Breakage{"TwoMapsSwapped",
                 [](const BrokenContent& c) {
                     c.Edit("MapSO.json", [](json& j) {
                         // After the swap, index 1 holds Level_03. Levels are numbered from 1 and
                         // the list from 0, so Level_02 belongs there.
                         std::swap(j["allMap"][0]["listMap"][1], j["allMap"][0]["listMap"][2]);
                     });
                 },
                 "MapSO.json:allMap[0].listMap[1].level: Level_03 where Level_02 belongs"},
        Breakage{"SectionNineUnitsOn",
                 [](const BrokenContent& c) {
                     // The section before stands at 20, so 29 leaves a distance of 9.
                     c.Edit("tracks/MapSO_02.json", [](json& j) { j["sections"][2]["z"] = 29; });
                 },
                 "tracks/MapSO_02.json:sections[2].z: 29 is 9 after the section before it (20)"},
        Breakage{"WoodNoPoseClears",
                 [](const BrokenContent& c) {
                     c.Edit("tracks/MapSO_05.json", [](json& j) {
                         // One box in the middle, at x 0 and height 1.2, blocks the pose at each
                         // of its points, so the wall could not be passed.
                         j["sections"][1]["boxes"] =
                             json::parse(R"([{"center": [0, 1.2, 0], "size": [0.6, 0.6, 0.2]}])");
                     });
                 },
                 "tracks/MapSO_05.json:sections[1].boxes: no point of Pose_02 clears it"},
        Breakage{"WoodEveryPoseClears",
                 [](const BrokenContent& c) {
                     c.Edit("tracks/MapSO_05.json", [](json& j) {
                         // The opposite of the row before: a small box off to the side at x 1.4
                         // touches the pose at none of its points, so the wall would ask nothing
                         // of the player. A wall needs points that clear it and points that do
                         // not.
                         j["sections"][1]["boxes"] =
                             json::parse(R"([{"center": [1.4, 0.3, 0], "size": [0.2, 0.2, 0.2]}])");
                     });
                 },
                 "tracks/MapSO_05.json:sections[1].boxes: every point of Pose_02 clears it"},
        Breakage{"WoodValueNotClear",
                 [](const BrokenContent& c) {
                     // The boxes stay as shipped, so some point still clears the wall; only the
                     // value stored for it no longer does.
                     c.Edit("tracks/MapSO_05.json", [](json& j) { j["sections"][1]["value"] = 0.9; });
                 },
                 "tracks/MapSO_05.json:sections[1].value: the level's value 0.9 does not clear it"},
        Breakage{"PoseStopsMovingHalfWay",
                 [](const BrokenContent& c) {
                     c.Edit("animations/Pose_01.json", [](json& j) {
                         // Copying the second key's rotation onto the third keeps each bone still
                         // between the two. It has to be done for all tracks, since one bone still
                         // moving could make the two drag values look different.
                         for (json& track : j["tracks"])
                             track["rotation"][2]["euler"] = track["rotation"][1]["euler"];
                     });
                 },
                 "animations/Pose_01.json:tracks: drag values 0.48 and 0.58 look alike"},
        Breakage{
            "StartPointNotNatural",
            [](const BrokenContent& c) {
                c.Edit("animations/Pose_03.json", [](json& j) {
                    // Only the left upper arm is turned; the other bones keep their keys, so the
                    // raised hand comes from this one change.
                    for (json& track : j["tracks"])
                        if (track["bone"] == "UpperArm_L")
                            track["rotation"][1]["euler"] = json::parse("[0, 0, -150]");
                });
            },
            "animations/Pose_03.json:tracks: the start point 0.4 is not a natural stance: a hand is raised"},
        Breakage{
            "LessonRangesMissHits",
            [](const BrokenContent& c) {
                c.Edit("tracks/MapSO_01.json", [](json& j) {
                    // These ranges leave a gap from 0.3 to 0.55, and the wall's value 0.5 lies in
                    // it. The reported 0.305 is just past the end of the first range: it hits the
                    // wall, yet no range covers it.
                    j["sections"][1]["listOfArea"] = json::parse("[[0, 0.3], [0.55, 1]]");
                });
            },
            "tracks/MapSO_01.json:sections[1].listOfArea: drag value 0.305 would hit the wall (value 0.5) "
            "without the lesson stopping the track"},
        Breakage{
            "LessonGuardsAnotherWall",
            [](const BrokenContent& c) {
                c.Edit("tracks/MapSO_01.json", [](json& j) { j["sections"][1]["obstacleNumber"] = 3; });
            },
            "tracks/MapSO_01.json:sections[1].obstacleNumber: 3 is not the number of the wall it guards (2)"},
        Breakage{"NoPose01Entry",
                 [](const BrokenContent& c) {
                     // Here the table itself is blamed for the missing Pose_01; the next row loses
                     // Pose_04 and is reported at a map that uses it.
                     c.Edit("UserSO.json", [](json& j) { j["animationList"].erase(3); });
                 },
                 "UserSO.json:animationList: no entry for Pose_01"},
        Breakage{
            "MapAnimationWithoutEntry",
            [](const BrokenContent& c) {
                c.Edit("UserSO.json", [](json& j) { j["animationList"].erase(6); });
            },
            "MapSO.json:allMap[1].listMap[3].animationName: Pose_04 has no entry in the animation table"},
        Breakage{"TypoInAMember",
                 [](const BrokenContent& c) {
                     c.Edit("tracks/MapSO_03.json", [](json& j) {
                         // The value is copied before the correct name is erased. In the other
                         // order, operator[] would insert a null under the correct name and bring
                         // it back.
                         j["sections"][0]["idObstacel"] = j["sections"][0]["idObstacle"];
                         j["sections"][0].erase("idObstacle");
                     });
                 },
                 "tracks/MapSO_03.json:sections[0].idObstacel: unknown member"},
        Breakage{"EnumNumberOutOfRange",
                 [](const BrokenContent& c) {
                     // The enum is stored as a number, and 9 lies past its last value 7.
                     c.Edit("MapSO_New.json",
                            [](json& j) { j["allMap"][2]["listMap"][0]["animationName"] = 9; });
                 },
                 "MapSO_New.json:allMap[2].listMap[0].animationName: 9 is not one of the AnimationName "
                 "values (0 to 7)"},
        Breakage{"NumberTooLargeNamesItsField",
                 [](const BrokenContent& c) {
                     // Written as text because the JSON parser refuses 1e999, so Edit could not
                     // carry it. The expected path follows the nesting: second section, first box,
                     // second element of size.
                     c.Write("tracks/MapSO_02.json",
                             R"({"sections": [{"z": 10}, {"z": 20, "boxes": [{"size": [1, 1e999, 1]}]}]})");
                 },
                 "tracks/MapSO_02.json:sections[1].boxes[0].size[1]: the number 1e999 does not fit in a "
                 "double"},
        Breakage{"NotJson",
                 [](const BrokenContent& c) { c.Write("SettingSO.json", "{\"listButtonSetting\": ["); },
                 "SettingSO.json:$: not valid JSON"},
        Breakage{"SkinsOutOfOrder",
                 [](const BrokenContent& c) {
                     c.Edit("ShopSO.json",
                            [](json& j) { std::swap(j["listOfSkin"][1], j["listOfSkin"][2]); });
                 },
                 "ShopSO.json:listOfSkin[1].idSkin: Skin_03 where Skin_02 belongs"},
        Breakage{"SwitchMissing",
                 [](const BrokenContent& c) {
                     // Removing one of three switches leaves 2, and the message gives both
                     // numbers.
                     c.Edit("SettingSO.json", [](json& j) { j["listButtonSetting"].erase(2); });
                 },
                 "SettingSO.json:listButtonSetting: 2 switches; one per SettingButtonName (3)"},
        Breakage{"RemoteKeyMissing",
                 [](const BrokenContent& c) {
                     c.Edit("RemoteConfig/RemoteConfigData.json", [](json& j) { j["_data"].erase(10); });
                 },
                 "RemoteConfig/RemoteConfigData.json:_data: no row for \"draw_theme\""},
        Breakage{"RemoteBooleanAsNumber",
                 [](const BrokenContent& c) {
                     c.Edit("RemoteConfig/RemoteConfigData.json",
                            [](json& j) { j["_data"][9]["DefaultValue"] = "1"; });
                 },
                 "RemoteConfig/RemoteConfigData.json:_data[9].DefaultValue: \"1\" reads as false"},
        Breakage{"RemoteNumberNotAnInteger",
                 [](const BrokenContent& c) {
                     c.Edit("RemoteConfig/RemoteConfigData.json",
                            [](json& j) { j["_data"][0]["DefaultValue"] = "30s"; });
                 },
                 "RemoteConfig/RemoteConfigData.json:_data[0].DefaultValue: \"30s\" is not a decimal 32-bit "
                 "integer"},
        Breakage{"RemoteNumberOutOfRange",
                 [](const BrokenContent& c) {
                     c.Edit("RemoteConfig/RemoteConfigData.json",
                            [](json& j) { j["_data"][4]["DefaultValue"] = "3000000000"; });
                 },
                 "RemoteConfig/RemoteConfigData.json:_data[4].DefaultValue: \"3000000000\" is not a decimal "
                 "32-bit integer"},
        Breakage{"SecondLayoutReusesATrack",
                 [](const BrokenContent& c) {
                     c.Edit("MapSO_New.json",
                            [](json& j) { j["allMap"][0]["listMap"][1]["data"] = "tracks/MapSO_03"; });
                 },
                 "MapSO_New.json:allMap: shares the track \"tracks/MapSO_03\" with MapSO.json"},
        Breakage{
            "MapHarderThanALaterThemesMap",
            [](const BrokenContent& c) { c.Edit("tracks/MapSO_04.json", [](json& j) { j["speed"] = 4.5; }); },
            "MapSO.json:allMap[0].listMap[3].data: harder than allMap[1].listMap["},
        Breakage{"ThemeNoHarderThanTheOneBefore",
                 [](const BrokenContent& c) {
                     // Slows the five tracks 16 to 20, which the report places in the theme at
                     // index 3. The comparison is between whole themes, so changing a single map
                     // might not be enough.
                     for (int map = 16; map <= 20; ++map)
                         c.Edit("tracks/MapSO_New_" + std::to_string(map) + ".json",
                                [](json& j) { j["speed"] = 2.0; });
                 },
                 "MapSO_New.json:allMap[3]: no harder than the theme before it"},
        Breakage{"PropOnTheRunway",
                 [](const BrokenContent& c) {
                     // Moves the prop's first coordinate to 1.0. The report names a part, because
                     // the parts are what reach into the track.
                     c.Edit("sceneries/Theme_02.json", [](json& j) { j["props"][0]["start"][0] = 1.0; });
                 },
                 "sceneries/Theme_02.json:props[0].parts[0]: stands in the track's way"},
        Breakage{"LookMissing", [](const BrokenContent& c) { c.Remove("looks/Skin_05.json"); },
                 "looks/Skin_05.json"},
        Breakage{"LookPartOnNoBone",
                 [](const BrokenContent& c) {
                     c.Edit("looks/Skin_04.json",
                            [](json& j) { j["parts"][1]["limbs"][0]["bone"] = "Tail"; });
                 },
                 "looks/Skin_04.json:parts[1].limbs[0].bone: no bone \"Tail\""},
        Breakage{"LookHairColour",
                 [](const BrokenContent& c) {
                     c.Edit("looks/Skin_02.json", [](json& j) { j["hair"] = "brown"; });
                 },
                 "looks/Skin_02.json:hair"},
        Breakage{"FacePartWithoutMaterial",
                 [](const BrokenContent& c) {
                     c.Edit("characters/Model_01.json",
                            [](json& j) { j["parts"][1]["material"] = "materials/NoSuchInk"; });
                 },
                 "characters/Model_01.json:parts[1].material"},
        Breakage{"SceneryOutlineColour",
                 [](const BrokenContent& c) {
                     // Four hex digits: the leading # alone does not make a colour, the length
                     // counts too.
                     c.Edit("sceneries/Theme_04.json", [](json& j) { j["outline"] = "#ffe6"; });
                 },
                 "sceneries/Theme_04.json:outline"},
        Breakage{"SceneryRimColour",
                 [](const BrokenContent& c) {
                     c.Edit("sceneries/Theme_04.json", [](json& j) { j["rim"] = "pink"; });
                 },
                 "sceneries/Theme_04.json:rim"}),
    [](const ::testing::TestParamInfo<Breakage>& p) { return std::string(p.param.name); });

// Every JSON file of the content (sprites/slices.json only documents the sprites' borders; nothing
// reads it).
std::vector<std::string> ContentJsonFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(GLASSWALK_CONTENT_DIR))
        if (entry.path().extension() == ".json") {
            // Gives for example tracks/MapSO_01.json, with forward slashes on every platform,
            // which is the form the checker's lines begin with.
            const std::string file = entry.path().lexically_relative(GLASSWALK_CONTENT_DIR).generic_string();
            // A bad number in the skipped file would go unreported, so its case could not pass.
            if (file != "sprites/slices.json") files.push_back(file);
        }
    // Directory iteration has no defined order; sorting keeps the order of the cases the same
    // between machines.
    std::sort(files.begin(), files.end());
    return files;
}

// The parameter is a file's path relative to the content folder.
class ContentCheckerOverflow : public ::testing::TestWithParam<std::string> {};

// The parser refuses a number beyond a double's range; the checker reports it like any other
// problem of the file, and goes on with the rest.
TEST_P(ContentCheckerOverflow, ANumberTooLargeIsAProblemOfItsFile) {
    BrokenContent content;
    const std::string& file = GetParam();
    std::string text = testing_support::TempFolder::readFile(content.dir() / file);
    // The file's first number, or a member of its own where it has none.
    static const std::regex number(R"((:\s*|\[\s*)-?[0-9][0-9.]*)");
    std::smatch m;
    // The pattern wants a colon or an opening bracket before the digits, so digits inside a name
    // such as MapSO_02 are not taken.
    if (std::regex_search(text, m, number)) {
        // Group 1 keeps the colon or bracket with its spaces: ": 4.5," becomes ": 1e999,". The new
        // string is complete before it is assigned, which matters because m points into the old
        // text.
        text = m.prefix().str() + m[1].str() + "1e999" + m.suffix().str();
    } else {
        // Becomes the first member of the first object. The trailing comma means that object must
        // already have a member.
        text.insert(text.find('{') + 1, "\"overflow\": 1e999, ");
    }
    content.Write(file, text);

    std::vector<std::string> lines;
    // Reaching the next line proves that the parser's refusal did not escape as an exception;
    // otherwise there would be no lines worth searching.
    ASSERT_NO_THROW(lines = ContentChecker(content.dir()).Check());
    // The start of the line fixes the file and its end the reason. The field between them is left
    // open because it differs from file to file.
    const bool reported = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.starts_with(file + ":") && l.ends_with(": the number 1e999 does not fit in a double");
    });
    EXPECT_TRUE(reported) << Joined(lines);
}

// The folder is listed when googletest registers the tests, so a new JSON file gets its case
// without an edit here.
INSTANTIATE_TEST_SUITE_P(EveryFile, ContentCheckerOverflow, ::testing::ValuesIn(ContentJsonFiles()),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                             // Drops the five characters of ".json", so tracks/MapSO_01.json
                             // becomes tracks_MapSO_01. Paths that differ only in punctuation
                             // would end up with the same name, and test names must be unique.
                             std::string name = p.param.substr(0, p.param.size() - 5);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace

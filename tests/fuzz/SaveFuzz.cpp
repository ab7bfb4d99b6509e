// A deterministic fuzzing round of the save files: each round fills a fresh data folder with the four
// save files, the preferences and sometimes a journal of a change cut short, every one of them valid,
// mutated byte by byte, of the wrong type, out of range, or not a file at all (folder, link loop,
// dangling link, link to a file outside, pipe, unreadable file), then launches the save manager on
// it and checks against a model of the formats written here, apart from the game's code:
//   - every valid file is applied and stays where it is;
//   - every damaged or hostile entry is moved aside whole to a fresh NAME.bad[.N], older ones kept,
//     and its values are not applied;
//   - the saves that follow write plain files only, nothing outside the folder changes, and a second
//     launch finds no damage and the values saved.
//
//   glasswalk_save_fuzz [--seed S] [--rounds N | --seconds T] [--dir FOLDER] [--verbose]
//
// Prints the figures and exits 1 on the first broken expectation (with the round's seed), 0 otherwise.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/SettingSO.hpp"
#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/System/SaveLimits.hpp"
#include "Scripts/System/SaveLoad.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/DataFolder.hpp"
#include "engine/io/PrefsStore.hpp"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Plants a mix of good and damaged saves in a folder and checks how the save manager copes with
// them. Each round runs on one seed: Maker draws the contents from it, Plant puts them on disk and
// notes in a Planted record what went where, and Launch builds a small world that loads the
// folder. Round then compares the folder and the values in memory with what the Model functions
// say of the same texts. After that it plays a few saves, ends that launch and starts a second one
// on the result. main repeats this with derived seeds until a round fails or the rounds or seconds
// run out.
const char* const kUser = "User_Data.json";
const char* const kMap = "Map_Data.json";
const char* const kShop = "Shop_Data.json";
const char* const kSetting = "Setting_Data.json";
const char* const kPrefs = "prefs.json";
const char* const kJournal = "Save_Journal.json";
const std::vector<std::string> kSaves{kUser, kMap, kShop, kSetting};
// Both the number of skins Launch creates and the first skinId that ModelUser refuses, so ids run
// from 0 to 8.
constexpr int kSkins = 9;
// CheckValues reads this many entries of the settings list, which Launch fills from the
// SettingButtonName enum, so the enum must have at least this many values.
constexpr int kSwitches = 3;

// Links are followed, and a file that cannot be opened reads as an empty text, so a missing file
// shows up in the callers as a text that differs.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// ---------------------------------------------------------------- the model of the formats

// The values of a file the model accepts; none when the model calls the text damaged.
struct UserValues {
    // All int64, so that a number too large for the game's int32 fields can be held and compared
    // before it is refused.
    std::int64_t skin = 0, money = 0, level = 0, prize = 0;
};
struct MapValues {
    std::int64_t theme = 0, level = 0;
};
using Flags = std::vector<std::optional<bool>>;  // by position; none: the entry has no flag member

// Any JSON error counts as damage, including an empty text and a number too large for a double
// such as 1e400, which the library reports as an out of range exception. A well-formed array or
// bare value is damage too, because all these formats start with an object.
std::optional<json> ParseObject(const std::string& text) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception&) {
        return std::nullopt;
    }
    if (!doc.is_object()) return std::nullopt;
    return doc;
}

// An int32 member: absent reads 0; anything but an integer that fits is damage.
bool Int32(const json& obj, const char* name, std::int64_t& out) {
    const auto it = obj.find(name);
    if (it == obj.end()) {
        out = 0;
        return true;
    }
    // The unsigned case must come first: the library also answers true to is_number_integer for
    // unsigned numbers, and reading 18446744073709551615 as int64 would give -1, which would pass
    // the range test below.
    if (it->is_number_unsigned()) {
        if (it->get<std::uint64_t>() > 2147483647u) return false;
        out = static_cast<std::int64_t>(it->get<std::uint64_t>());
        return true;
    }
    // Numbers written with a fraction or an exponent are parsed as floats, so 7.0 and 1e3 are
    // refused here, as are null, texts and booleans.
    if (!it->is_number_integer()) return false;
    out = it->get<std::int64_t>();
    return out >= -2147483648LL && out <= 2147483647LL;
}

// A missing member reads as false, so whenever this returns true the flag holds a value. Only a
// member that is there with another type makes it fail; 0 and 1 are not taken for booleans.
bool Bool(const json& obj, const char* name, std::optional<bool>& out) {
    const auto it = obj.find(name);
    if (it == obj.end()) {
        out = false;
        return true;
    }
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

// An empty object is damaged here though it parses: the missing levelCurrent reads 0, below the
// lowest level of 1.
std::optional<UserValues> ModelUser(const std::string& text) {
    const auto doc = ParseObject(text);
    if (!doc) return std::nullopt;
    UserValues v;
    if (!Int32(*doc, "skinId", v.skin) || !Int32(*doc, "moneyAmount", v.money) ||
        !Int32(*doc, "levelCurrent", v.level) || !Int32(*doc, "percentPrize", v.prize))
        return std::nullopt;
    if (v.skin < 0 || v.skin >= kSkins) return std::nullopt;
    if (v.money < 0 || v.money > SaveLimits::kMaxMoney) return std::nullopt;
    if (v.level < 1 || v.level > SaveLimits::kMaxLevel) return std::nullopt;
    if (v.prize < 0) return std::nullopt;
    // A prize above the limit is lowered and does not make the file damaged, so such a file must
    // still be applied and kept, while a negative one was refused just above.
    v.prize = std::min<std::int64_t>(v.prize, SaveLimits::kMaxPercentPrize);  // older versions saved more
    return v;
}

std::optional<MapValues> ModelMap(const std::string& text) {
    const auto doc = ParseObject(text);
    if (!doc) return std::nullopt;
    MapValues v;
    if (!Int32(*doc, "currentTheme", v.theme) || !Int32(*doc, "currentLevel", v.level)) return std::nullopt;
    // Zero is allowed for both, so an empty object is a valid map file that means theme 0 and
    // level 0, unlike the user file.
    if (v.theme < 0 || v.theme > 3 || v.level < 0 || v.level > 4) return std::nullopt;
    return v;
}

// Shop and settings: a list of entries, each carrying the id of its own place.
std::optional<Flags> ModelList(const std::string& text, const char* list, const char* id, const char* flag) {
    const auto doc = ParseObject(text);
    if (!doc) return std::nullopt;
    Flags flags;
    const auto it = doc->find(list);
    // A missing list is valid and gives no flags, so CheckValues then expects the authored value
    // for all entries.
    if (it == doc->end()) return flags;
    if (!it->is_array()) return std::nullopt;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& entry = (*it)[i];
        if (!entry.is_object()) return std::nullopt;
        std::int64_t n = 0;
        std::optional<bool> on;
        if (!Int32(entry, id, n) || !Bool(entry, flag, on)) return std::nullopt;
        // The id must equal the position. A missing id reads 0 and so passes only in first place:
        // a list with one empty entry is valid, one with two is damaged. This also rules out
        // duplicates and reordered entries.
        if (n != static_cast<std::int64_t>(i)) return std::nullopt;
        flags.push_back(on);
    }
    return flags;
}

// A name other than the user, map or shop file is judged as the settings list, so the preferences
// must go to ModelPrefs instead.
bool ModelValid(const std::string& name, const std::string& text) {
    if (name == kUser) return ModelUser(text).has_value();
    if (name == kMap) return ModelMap(text).has_value();
    if (name == kShop) return ModelList(text, "allSkin", "skinId", "isUnlock").has_value();
    return ModelList(text, "allButton", "buttonName", "isOn").has_value();
}

// The preferences: an object of ints, floats and texts.
bool ModelPrefs(const std::string& text) {
    const auto doc = ParseObject(text);
    if (!doc) return false;
    for (const auto& [key, value] : doc->items()) {
        // Unsigned is tested before integer for the same reason as in Int32: a huge unsigned value
        // must not wrap into the allowed range.
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() > 2147483647u) return false;
        } else if (value.is_number_integer()) {
            const auto n = value.get<std::int64_t>();
            if (n < -2147483648LL || n > 2147483647LL) return false;
        } else if (value.is_number_float()) {
            // The limit is the largest finite float, so a double that parses but does not fit a
            // float is damage. For example 1e39 is refused and 0.5 passes.
            if (std::abs(value.get<double>()) > 3.4028234663852886e38) return false;
        } else if (!value.is_string()) {
            // Booleans, null, arrays and nested objects all end here and make the whole file
            // damaged, not just their own key.
            return false;
        }
    }
    return true;
}

std::vector<std::string> PrefsKeys(const std::string& text) {
    std::vector<std::string> keys;
    if (const auto doc = ParseObject(text))
        for (const auto& [key, value] : doc->items())
            keys.push_back(key);
    return keys;
}

// A journal's files in writing order; none when it is damaged.
std::optional<std::vector<std::pair<std::string, std::string>>> ModelJournal(const std::string& text) {
    const auto doc = ParseObject(text);
    if (!doc) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> files;
    const auto it = doc->find("files");
    // A journal without a files member is intact and has nothing to redo, which differs from the
    // empty result that marks damage.
    if (it == doc->end()) return files;
    if (!it->is_array()) return std::nullopt;
    for (const json& f : *it) {
        if (!f.is_object()) return std::nullopt;
        std::string name, body;
        // The same test runs for both members. One that is missing leaves its text empty, and one
        // of another type damages the whole journal, so either all entries are redone or none.
        for (auto [member, out] : {std::pair{"name", &name}, std::pair{"text", &body}}) {
            const auto m = f.find(member);
            if (m == f.end()) continue;
            if (!m->is_string()) return std::nullopt;
            *out = m->get<std::string>();
        }
        // The name test is the engine's own, so the model follows what DataFolder accepts. A
        // journal that names itself is damaged as well.
        if (!engine::DataFolder::isPlainName(name) || name == kJournal) return std::nullopt;
        // Repeated names are kept in order; Run walks the list from the front, so the last text
        // for a name is the one expected on disk.
        files.emplace_back(name, body);
    }
    return files;
}

// ---------------------------------------------------------------- making the files

struct Maker {
    std::mt19937_64 random;
    explicit Maker(std::uint64_t seed) : random(seed) {}

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
    // Draws 0 to 99, so Chance(20) holds for the 20 values 0 to 19, and Chance(0) would not hold
    // at all.
    bool Chance(int percent) { return Int(0, 99) < percent; }

    // Numbers at and around limits, several as a pair of neighbours such as 2147483647 and
    // 2147483648, where the first still fits an int32 and the second does not.
    std::int64_t Edge() {
        static const std::int64_t edges[] = {
            0,          1,          -1,       2147483647, -2147483648LL, 2147483648LL, 1000000, 1000001,
            2000000000, 2000000001, 30000000, 30000001,   100,           129,          120,     4294967296LL,
            -30,        9,          5,        4};
        return edges[Int(0, static_cast<int>(std::size(edges)) - 1)];
    }

    std::string ValidUser() {
        // One time in five each of money, level and prize sits exactly on its limit, which must
        // still be accepted. Otherwise the prize is a multiple of 30 from 0 to 120, and the level
        // starts at 1 because 0 is damage.
        return json{{"skinId", Int(0, kSkins - 1)},
                    {"moneyAmount", Chance(20) ? SaveLimits::kMaxMoney : Int(0, 100000)},
                    {"levelCurrent", Chance(20) ? SaveLimits::kMaxLevel : Int(1, 500)},
                    {"percentPrize", Chance(20) ? SaveLimits::kMaxPercentPrize : 30 * Int(0, 4)}}
            .dump();
    }
    std::string ValidMap() { return json{{"currentTheme", Int(0, 3)}, {"currentLevel", Int(0, 4)}}.dump(); }
    // Each id is the entry's own index, as ModelList demands. A count of 0 gives an empty list,
    // which is valid too.
    std::string ValidList(const char* list, const char* id, const char* flag, int count) {
        json entries = json::array();
        for (int i = 0; i < count; ++i)
            entries.push_back(json{{id, i}, {flag, Chance(50)}});
        return json{{list, entries}}.dump();
    }
    std::string Valid(const std::string& name) {
        if (name == kUser) return ValidUser();
        if (name == kMap) return ValidMap();
        // Shorter and longer lists than the catalogue (a later version with more entries).
        if (name == kShop) return ValidList("allSkin", "skinId", "isUnlock", Int(0, kSkins + 3));
        return ValidList("allButton", "buttonName", "isOn", Int(0, kSwitches + 2));
    }

    // A value of another JSON type, or a number at an edge, put in place of one member.
    json Odd() {
        switch (Int(0, 7)) {
            case 0:
                return "7";
            case 1:
                return true;
            case 2:
                return nullptr;
            case 3:
                return 1.5;
            case 4:
                return json::array({1});
            case 5:
                return json::object();
            default:
                // Cases 6 and 7 both land here, so a quarter of the draws are numbers. Some of
                // them are in range for the member they replace, which leaves the text valid.
                return Edge();
        }
    }
    std::string Typed(const std::string& name) {
        json doc = json::parse(Valid(name));
        // An empty object has no member to pick, and the draw below would be asked for the range 0
        // to -1.
        if (doc.empty()) return doc.dump();
        auto member = doc.begin();
        std::advance(member, Int(0, static_cast<int>(doc.size()) - 1));
        // For a list that is not empty, 70 times in 100 one field of one entry is replaced;
        // otherwise the whole list gives way to the odd value. User and map members are not
        // arrays, so there the member itself is always replaced.
        if (member->is_array() && !member->empty() && Chance(70)) {
            json& entry = (*member)[static_cast<std::size_t>(Int(0, static_cast<int>(member->size()) - 1))];
            auto field = entry.begin();
            std::advance(field, Int(0, static_cast<int>(entry.size()) - 1));
            *field = Odd();
        } else {
            *member = Odd();
        }
        return doc.dump();
    }

    // The outcome is not known to be damaged: changing one digit of an amount may leave a valid
    // file. That is why the verdict comes from the model later on and not from the way the text
    // was made.
    std::string Mutated(std::string text) {
        const int edits = Int(1, 4);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the length, so that inserts can also append. The cases that
            // overwrite or erase check for it, as there is no byte at that place.
            const std::size_t at =
                text.empty() ? 0 : static_cast<std::size_t>(Int(0, static_cast<int>(text.size())));
            static const char pieces[] = "{}[],:\"0123456789-+.eE \x00\xff\xc3truefalsenull";
            switch (Int(0, 5)) {
                case 0:
                    if (at < text.size()) text[at] = static_cast<char>(Int(0, 255));
                    break;
                case 1:
                    if (at < text.size()) text.erase(at, static_cast<std::size_t>(Int(1, 4)));
                    break;
                case 2:
                    // The table holds a zero byte, so its length is taken with sizeof and not by
                    // looking for the end. Subtracting 2 leaves out the closing zero and gives the
                    // last index.
                    text.insert(at, 1, pieces[Int(0, static_cast<int>(sizeof pieces) - 2)]);
                    break;
                case 3:
                    // Cuts the text short as an interrupted write would. Position 0 leaves an
                    // empty file and the full length changes nothing.
                    text.resize(at);
                    break;
                case 4:
                    text.insert(at, std::to_string(Edge()));
                    break;
                default:
                    // Repeats up to the first 8 bytes at the chosen place. The piece is copied
                    // before the insert, so it does not matter that both are the same string.
                    if (!text.empty()) text.insert(at, text.substr(0, static_cast<std::size_t>(Int(1, 8))));
                    break;
            }
        }
        return text;
    }
};

// What was put at a name before the launch.
struct Planted {
    enum class Kind {
        Absent,
        Text,
        Folder,
        LinkLoop,
        Dangling,
        LinkOutside,
        Pipe,
        Unreadable
    } kind = Kind::Absent;
    std::string text;  // the bytes of a Text or Unreadable file
    // Names of the damaged copies planted beforehand; CheckSetAside skips them when it looks for
    // new ones and checks that their contents are unchanged.
    std::set<std::string> olderBad;
    // What stood in the way of a journal's redo: moved aside before it.
    std::optional<Kind> displaced;
};

// Root can read a file whose permissions are all taken away, so Plant does not use that case when
// the effective user is root.
bool IsRoot() {
    return ::geteuid() == 0;
}

Planted Plant(Maker& m, const fs::path& folder, const std::string& name, const fs::path& outside,
              std::map<std::string, int>& counts) {
    Planted p;
    const fs::path at = folder / name;
    // Older damaged copies now and then: a newer one must go beside them.
    if (m.Chance(15))
        for (int n = 0, k = m.Int(1, 3); n < k; ++n) {
            // The names are filled without gaps. With k = 3 they are NAME.bad, NAME.bad.1 and
            // NAME.bad.2, and the next free one is NAME.bad.3. Each holds its own number, so a
            // swapped or overwritten copy is noticed.
            const std::string bad = name + ".bad" + (n == 0 ? "" : "." + std::to_string(n));
            WriteAll(folder / bad, "older " + std::to_string(n));
            p.olderBad.insert(bad);
        }
    // Out of 100: 10 absent, 25 valid, 15 typed, 30 mutated, 4 folders, 4 link loops, 3 dangling
    // links, 4 links outside, 3 pipes and 2 unreadable files. For root the last two go to the
    // pipes. A new kind has to take its share from these bounds.
    const int pick = m.Int(0, 99);
    auto text = [&](std::string t) {
        p.kind = Planted::Kind::Text;
        p.text = std::move(t);
        WriteAll(at, p.text);
    };
    const bool isPrefs = name == kPrefs;
    if (pick < 10) {
        ++counts["absent"];
    } else if (pick < 35) {
        ++counts["valid"];
        text(isPrefs ? json{{"start_game", 1}, {"remote_check_qc", "x"}, {"volume", 0.5}}.dump()
                     : m.Valid(name));
    } else if (pick < 50) {
        ++counts["typed"];
        text(isPrefs ? json{{"a", m.Odd()}}.dump() : m.Typed(name));
    } else if (pick < 80) {
        ++counts["mutated"];
        text(m.Mutated(isPrefs ? json{{"start_game", 1}, {"k", "v"}}.dump() : m.Valid(name)));
    } else if (pick < 84) {
        ++counts["folder"];
        p.kind = Planted::Kind::Folder;
        // The inner folder makes the entry non-empty, and CheckKind looks for it to see that the
        // folder was moved with its contents.
        fs::create_directories(at / "inside");
    } else if (pick < 88) {
        ++counts["link loop"];
        p.kind = Planted::Kind::LinkLoop;
        // The target is the link's own name, relative to its folder, so following it never ends
        // and opening it fails.
        fs::create_symlink(name, at);
    } else if (pick < 91) {
        ++counts["dangling link"];
        p.kind = Planted::Kind::Dangling;
        fs::create_symlink("nowhere/at/all", at);
    } else if (pick < 95) {
        ++counts["link outside"];
        p.kind = Planted::Kind::LinkOutside;
        fs::create_symlink(outside, at);
    } else if (pick < 98 || IsRoot()) {
        ++counts["pipe"];
        p.kind = Planted::Kind::Pipe;
        // Opening a pipe to read waits until someone opens it to write. A loader that opens the
        // entry without looking at its type would hang here rather than fail.
        if (::mkfifo(at.c_str(), 0644) != 0) std::perror("mkfifo");
    } else {
        ++counts["unreadable"];
        text(m.Valid(name));
        // Must come after the call to text, which sets the kind to Text. The contents are good, so
        // what makes this entry damaged is only that it cannot be read.
        p.kind = Planted::Kind::Unreadable;
        fs::permissions(at, fs::perms::none);
    }
    return p;
}

// ---------------------------------------------------------------- one launch

struct Launch {
    UserSO user;
    ShopSO shop;
    SettingSO settings;
    MapSO map;
    std::unique_ptr<engine::Engine> world;
    EventManager* hub = nullptr;
    SaveLoad* save = nullptr;

    explicit Launch(const fs::path& folder) {
        // The authored values that CheckValues expects when a file is absent or damaged: 40 coins,
        // the first skin unlocked, all switches on, theme 1 and level 2. Change them in both
        // places together.
        user.moneyAmount = 40;
        for (int i = 0; i < kSkins; ++i)
            shop.listOfSkin.push_back(Skin{static_cast<SkinId>(i), "", 100 * i, i == 0});
        shop.userAsset = &user;
        user.shopAsset = &shop;
        for (SettingButtonName name : AllValues<SettingButtonName>())
            settings.listButtonSetting.push_back(::ButtonSetting{name, "", "", true});
        map.currentTheme = ThemeMap::Theme_02;
        map.currentLevel = LevelMap::Level_03;
        world = std::make_unique<engine::Engine>(engine::EngineOptions{folder});
        engine::SceneObject& system = world->createObject("System");
        hub = &system.addComponent<EventManager>();
        save = &system.addComponent<SaveLoad>();
        // The components get their assets after they are added, so the loading into these assets
        // cannot come before this point.
        save->canSaveLoadData = true;
        save->userSO = &user;
        save->mapSO = &map;
        save->shopSO = &shop;
        save->settingSO = &settings;
        // These two take the player's part: without them the money and skin events raised by Run
        // would not reach the user asset through this test.
        hub->onReceiveMoneyEvent.Subscribe(nullptr, "player",
                                           [this](std::int32_t a) { user.moneyAmount += a; });
        hub->onChangeSkinEvent.Subscribe(nullptr, "player",
                                         [this](Skin& s) { user.currentSkinId = s.idSkin; });
        // One frame runs with everything connected. Round looks at the values as soon as the
        // constructor returns, so loading has to be complete by then.
        world->frame(1.0 / 60);
    }
};

// ---------------------------------------------------------------- the round

struct Figures {
    long rounds = 0, applied = 0, setAside = 0, journalsRedone = 0, journalsSetAside = 0;
    std::map<std::string, int> planted;
};

class Round {
  public:
    Round(const fs::path& folder, const fs::path& outsideFolder, std::uint64_t seed, Figures& figures,
          bool verbose)
        : folder_(folder),
          outside_(outsideFolder / "outside.json"),
          seed_(seed),
          figures_(figures),
          verbose_(verbose) {}

    bool Run() {
        // Nothing may remain from the round before, as leftover .bad copies would be taken for new
        // ones. Links are removed as links, so the file they point to is not touched.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Well-formed user values that differ from the authored ones. If the loader followed the
        // link for the user file, money would read 777 instead of 40 and the skin 3 instead of 0.
        const std::string outsideText = R"({"skinId":3,"moneyAmount":777,"levelCurrent":9,"percentPrize":0})";
        WriteAll(outside_, outsideText);
        Maker m(seed_);
        std::map<std::string, Planted> planted;
        for (const std::string& name : kSaves)
            planted[name] = Plant(m, folder_, name, outside_, figures_.planted);
        planted[kPrefs] = Plant(m, folder_, kPrefs, outside_, figures_.planted);

        // A change cut short, now and then: the journal's texts replace the files before they are read.
        std::optional<std::vector<std::pair<std::string, std::string>>> journal;
        std::string journalText;
        if (m.Chance(20)) {
            // Each save has an even chance of being in the journal. One text in five comes from
            // Typed, so a sound journal can itself put a damaged file in place, which must then be
            // set aside like any other.
            json files = json::array();
            for (const std::string& name : kSaves)
                if (m.Chance(50))
                    files.push_back(
                        json{{"name", name}, {"text", m.Chance(80) ? m.Valid(name) : m.Typed(name)}});
            journalText = json{{"files", files}}.dump();
            if (m.Chance(30)) journalText = m.Mutated(journalText);
            WriteAll(folder_ / kJournal, journalText);
            journal = ModelJournal(journalText);
            if (journal) {
                ++figures_.journalsRedone;
                for (const auto& [name, text] : *journal) {
                    // A mutation can turn a name into another plain one for which nothing was
                    // planted, and there is no record to correct for it.
                    if (!planted.contains(name) || name == kPrefs) continue;
                    Planted& p = planted[name];
                    using K = Planted::Kind;
                    // Ordinary files, readable or not, are simply replaced by the redo and leave
                    // no copy. A folder, link or pipe must first be moved out of the way, so its
                    // kind is remembered before the record becomes Text.
                    if (p.kind != K::Absent && p.kind != K::Text && p.kind != K::Unreadable && !p.displaced)
                        p.displaced = p.kind;
                    p.kind = K::Text;
                    p.text = text;
                }
            } else {
                ++figures_.journalsSetAside;
            }
        }
        engine::LogCapture log;
        {
            // The inner scope ends this launch before the folder is inspected and opened again, so
            // the later checks see what is left once the game is gone.
            Launch game(folder_);
            if (!CheckLoaded(game, planted, journal.has_value() || journalText.empty())) return false;
            // Play on: a coin, a purchase (a change of two files), a switch and a level entry.
            game.hub->RecevieMoneyEvent(5);
            // Keeps the purchase payable: 600 less 400 leaves 200. At the other end, starting from
            // the money limit, 5 more and 400 less gives 395 below it, so the saved amount is
            // valid either way.
            game.user.moneyAmount = std::max(game.user.moneyAmount, 600);
            // The shop and user files are saved between BeginChange and EndChange so that they
            // count as one change. Skin 4 exists in memory however short the loaded list was.
            game.save->BeginChange();
            game.shop.listOfSkin[4].isUnlock = true;
            game.hub->ChangeSkinEvent(game.shop.listOfSkin[4]);
            game.hub->RecevieMoneyEvent(-400);
            game.save->SaveShopDataToJson();
            game.save->SaveUserDataToJson();
            game.save->EndChange();
            game.settings.listButtonSetting[1].isOn = !game.settings.listButtonSetting[1].isOn;
            game.save->SaveSettingDataToJson();
            game.hub->EnterLevelEvent();
            // Gives the preferences something to write, since the checks below expect that file to
            // exist even when none was planted.
            game.world->prefs().setInt("fuzz", 1);
            // Taken after the level event, so that whatever it changes in the map is part of what
            // the second launch must show.
            saved_ = {game.user.moneyAmount, game.user.currentSkinId, game.map.currentTheme,
                      game.map.currentLevel};
        }
        if (!Expect(ReadAll(outside_) == outsideText, "the file outside the folder was written"))
            return false;
        for (const std::string name : {kUser, kMap, kShop, kSetting, kPrefs}) {
            const fs::path at = folder_ / name;
            // Looks at the entry itself. The status call that follows links would report a link to
            // an ordinary file as a regular file and miss that the link was still there.
            if (!Expect(fs::symlink_status(at).type() == fs::file_type::regular,
                        name + " is not a plain file after saving"))
                return false;
            // The preferences are not put to a model here; a damaged text in them would have to
            // show as a warning or error in the second launch.
            if (name != kPrefs &&
                !Expect(ModelValid(name, ReadAll(at)), name + " saved as a damaged text: " + ReadAll(at)))
                return false;
        }
        for (const auto& e : fs::directory_iterator(folder_)) {
            const std::string n = e.path().filename().string();
            if (!Expect(n.empty() || n[0] != '.', "a temporary was left: " + n)) return false;
            if (!Expect(n != kJournal, "the journal was left")) return false;
        }

        // The next launch finds nothing wrong and the values saved.
        log.clear();
        // The log starts empty for this launch because the first one is expected to complain about
        // the planted damage.
        Launch next(folder_);
        if (!Expect(log.count(engine::LogLevel::Warning) + log.count(engine::LogLevel::Error) == 0,
                    "the second launch reports: " + FirstComplaint(log)))
            return false;
        if (!Expect(next.user.moneyAmount == saved_.money && next.user.currentSkinId == saved_.skin &&
                        next.map.currentTheme == saved_.theme && next.map.currentLevel == saved_.level,
                    "the second launch does not see what was saved"))
            return false;
        if (!Expect(next.shop.listOfSkin[4].isUnlock, "the purchase is lost")) return false;
        ++figures_.rounds;
        return true;
    }

  private:
    // The order of the members matters: Run fills them by position.
    struct Saved {
        int money;
        SkinId skin;
        ThemeMap theme;
        LevelMap level;
    };

    static std::string FirstComplaint(const engine::LogCapture& log) {
        for (const auto& l : log.lines())
            if (l.level != engine::LogLevel::Info) return l.text;
        return {};
    }

    // Hands the result back so that callers can stop at the first failure. The message is built
    // whether or not the check holds, and the number printed is the round's seed, not the one
    // given on the command line.
    bool Expect(bool ok, const std::string& what) {
        if (!ok)
            std::fprintf(stderr, "save fuzz: round seed %llu: %s\n", static_cast<unsigned long long>(seed_),
                         what.c_str());
        return ok;
    }

    // Where the damaged entries went, in order: names not taken before the launch (older copies
    // untouched), each with the entry as it was.
    bool CheckSetAside(const std::string& name, const std::vector<Planted::Kind>& kinds,
                       const std::string& text, bool inPlace) {
        // Index of the next expected entry. Walking the names in rising order checks the order of
        // the moves too: with NAME.bad already taken and a folder and a text expected, the folder
        // must be at NAME.bad.1 and the text at NAME.bad.2. At most 3 older copies and 2 new ones
        // occur, so 12 names leave room to notice extra ones.
        std::size_t next = 0;
        for (int n = 0; n < 12; ++n) {
            const std::string candidate = name + ".bad" + (n == 0 ? "" : "." + std::to_string(n));
            const fs::path at = folder_ / candidate;
            if (olderBad_->contains(candidate)) {
                if (!Expect(ReadAll(at) == "older " + std::to_string(n),
                            "an older " + candidate + " was replaced"))
                    return false;
                continue;
            }
            // Uses the status of the link itself, as a dangling link or a loop would otherwise
            // count as not there.
            if (!fs::exists(fs::symlink_status(at))) continue;
            if (!Expect(next < kinds.size(), "an extra " + candidate)) return false;
            if (!CheckKind(candidate, kinds[next++], text)) return false;
        }
        if (!Expect(next == kinds.size(), name + " was not moved aside")) return false;
        // This runs before anything is saved, so a damaged name must be free again, and an absent
        // file must not have been created by loading.
        return Expect(fs::exists(fs::symlink_status(folder_ / name)) == inPlace,
                      name + (inPlace ? " is gone" : " is still in place"));
    }

    bool CheckKind(const std::string& aside, Planted::Kind kind, const std::string& text) {
        const fs::path at = folder_ / aside;
        const fs::file_type type = fs::symlink_status(at).type();
        switch (kind) {
            case Planted::Kind::Text:
                return Expect(type == fs::file_type::regular && ReadAll(at) == text,
                              aside + " is not the damaged text");
            case Planted::Kind::Unreadable:
                // The contents cannot be compared, since the file still may not be read.
                return Expect(type == fs::file_type::regular, aside + " is not the unreadable file");
            case Planted::Kind::Folder:
                return Expect(fs::is_directory(at / "inside"), aside + " is not the folder");
            case Planted::Kind::LinkLoop:
            case Planted::Kind::Dangling:
            case Planted::Kind::LinkOutside:
                return Expect(type == fs::file_type::symlink, aside + " is not the link");
            case Planted::Kind::Pipe:
                return Expect(type == fs::file_type::fifo, aside + " is not the pipe");
            case Planted::Kind::Absent:
                // CheckLoaded does not list an absent entry, so getting here means the
                // expectations themselves are wrong, and that is reported as a failure.
                break;
        }
        return Expect(false, aside + ": nothing was to be moved aside");
    }

    bool CheckLoaded(Launch& game, const std::map<std::string, Planted>& planted, bool journalFine) {
        // Run plants no older copies for the journal, so its damaged copy must have the first
        // name, without a number.
        if (!journalFine && !Expect(fs::exists(folder_ / (std::string(kJournal) + ".bad")),
                                    "the damaged journal was not set aside"))
            return false;
        for (const auto& [name, p] : planted) {
            // An unreadable file is not valid even though its text is, because the kind is tested
            // first.
            const bool valid = p.kind == Planted::Kind::Text &&
                               (name == kPrefs ? ModelPrefs(p.text) : ModelValid(name, p.text));
            std::vector<Planted::Kind> aside;
            // The order is the order of the moves. If a folder stood at the name and the journal
            // then wrote a damaged text there, the folder goes first and the text second, which
            // gives two copies for one name.
            if (p.displaced) aside.push_back(*p.displaced);
            if (p.kind != Planted::Kind::Absent && !valid) aside.push_back(p.kind);
            // Points into the map entry of this turn and has to be set before CheckSetAside, which
            // reads it.
            olderBad_ = &p.olderBad;
            if (valid) {
                ++figures_.applied;
                // Compared byte for byte: loading must not rewrite a good file, even when a value
                // such as the prize is lowered in memory.
                if (!Expect(ReadAll(folder_ / name) == p.text, name + " (valid) was not kept: " + p.text))
                    return false;
            }
            figures_.setAside += static_cast<long>(aside.size());
            if (!CheckSetAside(name, aside, p.text, valid)) return false;
            if (verbose_)
                std::fprintf(stderr, "  %s: %s\n", name.c_str(),
                             valid                             ? "valid"
                             : p.kind == Planted::Kind::Absent ? "absent"
                                                               : "damaged");
            if (name == kPrefs) {
                const auto keys = valid ? PrefsKeys(p.text) : std::vector<std::string>{};
                for (const std::string& k : keys)
                    if (!Expect(game.world->prefs().hasKey(k), "prefs key " + k + " not applied"))
                        return false;
                // These keys come from the texts Plant starts from. The test also covers an absent
                // file, where neither key may appear.
                if (!valid &&
                    !Expect(!game.world->prefs().hasKey("start_game") && !game.world->prefs().hasKey("k"),
                            "damaged prefs applied"))
                    return false;
                continue;
            }
            // A file that is not valid is passed on as an empty text, which cannot be mistaken for
            // a valid one because that has to parse as an object.
            if (!CheckValues(game, name, valid ? p.text : std::string())) return false;
        }
        return true;
    }

    // The values in memory: the file's when it is valid, else the authored ones.
    bool CheckValues(Launch& game, const std::string& name, const std::string& text) {
        if (name == kUser) {
            const auto v = text.empty() ? std::optional<UserValues>() : ModelUser(text);
            // Of the four user values the money and the skin are compared; the fallbacks are the
            // ones set up by Launch.
            const std::int64_t money = v ? v->money : 40, skin = v ? v->skin : 0;
            return Expect(
                game.user.moneyAmount == money && static_cast<std::int64_t>(game.user.currentSkinId) == skin,
                "the user values are not the file's: " + text);
        }
        if (name == kMap) {
            const auto v = text.empty() ? std::optional<MapValues>() : ModelMap(text);
            // The fallbacks 1 and 2 are Theme_02 and Level_03 from Launch. Neither is 0, so a file
            // left unapplied is told apart from one that says 0.
            return Expect(static_cast<std::int64_t>(game.map.currentTheme) == (v ? v->theme : 1) &&
                              static_cast<std::int64_t>(game.map.currentLevel) == (v ? v->level : 2),
                          "the map values are not the file's: " + text);
        }
        const bool shop = name == kShop;
        const auto flags = text.empty() ? std::optional<Flags>()
                           : shop       ? ModelList(text, "allSkin", "skinId", "isUnlock")
                                        : ModelList(text, "allButton", "buttonName", "isOn");
        const int count = shop ? kSkins : kSwitches;
        for (int i = 0; i < count; ++i) {
            const bool authored = shop ? i == 0 : true;
            // The file decides for the entries it has, and the rest keep their authored value;
            // entries beyond the catalogue are ignored. A shop list with the single entry skinId 0
            // and no flag thus expects skin 0 locked, though it is authored as unlocked, and the
            // other eight as authored.
            const bool expected = flags && static_cast<std::size_t>(i) < flags->size()
                                      ? (*flags)[static_cast<std::size_t>(i)].value_or(false)
                                      : authored;
            const bool actual = shop ? game.shop.listOfSkin[static_cast<std::size_t>(i)].isUnlock
                                     : game.settings.listButtonSetting[static_cast<std::size_t>(i)].isOn;
            if (!Expect(actual == expected,
                        name + " entry " + std::to_string(i) + " is not the file's: " + text))
                return false;
        }
        return true;
    }

    fs::path folder_;
    // Lies beside the data folder, so emptying that folder for a new round does not remove it.
    fs::path outside_;
    std::uint64_t seed_;
    Figures& figures_;
    bool verbose_;
    Saved saved_{};
    // Null until CheckLoaded sets it, so CheckSetAside cannot be used on its own.
    const std::set<std::string>* olderBad_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    long rounds = 200;
    double seconds = 0;
    bool verbose = false;
    // The process id keeps runs at the same time from working in one folder.
    fs::path dir = fs::temp_directory_path() / ("glasswalk_save_fuzz_" + std::to_string(::getpid()));
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument and moves the loop past it. Exit code 2 is for wrong usage,
        // apart from the 1 for a failed check.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "save fuzz: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--seed") {
            seed = std::stoull(next());
        } else if (a == "--rounds") {
            rounds = std::stol(next());
        } else if (a == "--seconds") {
            seconds = std::stod(next());
        } else if (a == "--dir") {
            dir = next();
        } else if (a == "--verbose") {
            verbose = true;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--seed S] [--rounds N | --seconds T] [--dir FOLDER] [--verbose]\n",
                         argv[0]);
            return 2;
        }
    }
    // Complaints about planted damage are expected in nearly any run, so they are kept off stderr,
    // where the failures and the verbose lines go.
    engine::Log::setStderr(false);
    Figures figures;
    const auto start = std::chrono::steady_clock::now();
    const fs::path outside = dir / "outside";
    fs::create_directories(outside);
    int code = 0;
    for (long r = 0;; ++r) {
        // A time limit takes the place of the round count. It is looked at between rounds, so the
        // last round may run past it.
        if (seconds > 0) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)
                break;
        } else if (r >= rounds) {
            break;
        }
        // Gives each round its own seed. With seed 1, round 5 gets 1000008; dividing a small
        // reported seed by 1000003 gives back the two numbers, so --seed 1 --rounds 6 reaches that
        // round again.
        const std::uint64_t roundSeed = seed * 1000003u + static_cast<std::uint64_t>(r);
        if (verbose)
            std::fprintf(stderr, "round %ld seed %llu\n", r, static_cast<unsigned long long>(roundSeed));
        Round round(dir / "data", outside, roundSeed, figures, verbose);
        if (!round.Run()) {
            code = 1;
            break;
        }
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "save fuzz: seed %llu, %ld rounds in %.1f s: %ld files applied, %ld set aside, %ld journals redone, "
        "%ld damaged journals set aside, %s\n",
        static_cast<unsigned long long>(seed), figures.rounds, took, figures.applied, figures.setAside,
        figures.journalsRedone, figures.journalsSetAside, code == 0 ? "no failure" : "FAILED");
    std::printf("planted:");
    for (const auto& [kind, n] : figures.planted)
        std::printf(" %s %d,", kind.c_str(), n);
    std::printf("\n");
    // A failed round's folder stays for a look.
    std::error_code ec;
    // The whole working folder goes, also one named with --dir. The error code keeps a failed
    // removal from throwing and from changing the exit code.
    if (code == 0) fs::remove_all(dir, ec);
    return code;
}

// The catalogues: user asset and animation table, skins, settings, sounds, remote-config keys,
// effects, praise words and hints.

#include "checker/CatalogueChecker.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "OrvaneSDK/Scripts/OV_RemoteConfig.hpp"
#include "OrvaneSDK/Scripts/RemoteConfigData.hpp"
#include "Scripts/DataAssets/SettingSO.hpp"
#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/DataAssets/SoundName.hpp"
#include "Scripts/DataAssets/SoundSO.hpp"
#include "checker/ValueCheck.hpp"
#include "content/ColorText.hpp"
#include "content/MaterialData.hpp"
#include "content/ParticleData.hpp"
#include "content/PraiseWordsData.hpp"
#include "content/TutorialHintsData.hpp"
#include "scenes/EffectBuilder.hpp"

namespace {

// Record paths carry no extension; ContentFiles::File turns them into the file name that findings
// show. The palettes path is the exception and includes its .json.
constexpr std::string_view kShopPath = "ShopSO";
constexpr std::string_view kSettingPath = "SettingSO";
constexpr std::string_view kSoundPath = "SoundSO";
constexpr std::string_view kRemoteConfigPath = "RemoteConfig/RemoteConfigData";
constexpr std::string_view kWordsPath = "PraiseWords";
constexpr std::string_view kHintsPath = "TutorialHints";
constexpr std::string_view kPalettesFile = "sprites/skins/palettes.json";

}  // namespace

// findings_ is built on files.Out(), so the findings of this checker go to the same output as
// those of the file loader.
CatalogueChecker::CatalogueChecker(ContentFiles& files, MediaChecker& media, CharacterChecker& characters)
    : files_(files), media_(media), characters_(characters), findings_(files.Out()) {}

// Keeps the loaded record in user_, where the other checks use a local one, so it outlives the
// call; after a failed load it is empty. A failed test adds a finding and the check goes on, so
// one run reports as many problems as it can.
void CatalogueChecker::CheckUser() {
    user_ = files_.LoadRecord<UserSO>(std::string(kUserPath), "", "");
    if (!user_) return;
    const std::string file = ContentFiles::File(kUserPath);
    // Written as a negated range so that NaN is reported too: it fails both comparisons, whereas a
    // test for below 0 or above 1 would let it through.
    if (!(user_->valueInput >= 0 && user_->valueInput <= 1))
        findings_.Add(file, "valueInput", "outside 0 to 1");
    if (user_->currentSkinId != SkinId::Skin_01)
        findings_.Add(file, "currentSkinId", "a new player wears Skin_01, the one skin owned from the start");
    if (user_->moneyAmount < 0) findings_.Add(file, "moneyAmount", "below 0");
    if (user_->shopSO != kShopPath)
        findings_.Add(
            file, "shopSO",
            Findings::Quoted(user_->shopSO) + " is not the skin catalogue " + Findings::Quoted(kShopPath));

    std::set<AnimationName> seen;
    // The first entry for an animation is the one in use, so a later duplicate is reported and its
    // contents are not checked. With Pose_01, Pose_02, Pose_01 the finding names index 2.
    for (std::size_t i = 0; i < user_->animationList.size(); ++i) {
        const AnimationAsset& e = user_->animationList[i];
        const std::string at = Findings::Index("animationList", i);
        if (!seen.insert(e.aniName).second) {
            findings_.Add(file, Findings::Member(at, "aniName"),
                          std::string(ToText(e.aniName)) + " has an entry before this one, which wins");
            continue;
        }
        characters_.CheckAnimation(e, file, at);
    }
    if (!seen.count(AnimationName::Pose_01))
        findings_.Add(file, "animationList",
                      "no entry for Pose_01, the animation of a map missing from the catalogue");
}

// Goes through the skins twice: first each skin on its own (place, material, colour, ownership,
// price), noting the dearest, then the prices against each other. The second pass needs the whole
// list and treats Skin_07 apart.
void CatalogueChecker::CheckShop() {
    const auto shop = files_.LoadRecord<ShopSO>(std::string(kShopPath), "", "");
    if (!shop) return;
    const std::string file = ContentFiles::File(kShopPath);
    if (shop->userSO != kUserPath)
        findings_.Add(
            file, "userSO",
            Findings::Quoted(shop->userSO) + " is not the user state asset " + Findings::Quoted(kUserPath));
    // A wrong count does not stop the check, so the loops below must cope with a list shorter or
    // longer than the enum.
    if (shop->listOfSkin.size() != EnumCount<SkinId>())
        findings_.Add(file, "listOfSkin",
                      std::to_string(shop->listOfSkin.size()) + " skins; the shop has " +
                          std::to_string(EnumCount<SkinId>()));

    // Starts as an empty object, so if the palettes can't be read or parsed the colour comparison
    // is skipped while the other skin checks still run.
    nlohmann::json palettes = nlohmann::json::object();
    // ReadText gets the path without its extension: dropping the 5 characters of ".json" leaves
    // "sprites/skins/palettes". Changing the extension in kPalettesFile means changing this 5.
    if (auto text = files_.ReadText(std::string(kPalettesFile).substr(0, kPalettesFile.size() - 5), file,
                                    "listOfSkin")) {
        if (auto parsed = files_.ParseJson(*text, std::string(kPalettesFile))) palettes = std::move(*parsed);
    }

    // Points into shop->listOfSkin, so the list must not be resized while this is in use. The
    // first skin is not a candidate, as the loop leaves it before the comparison.
    const Skin* dearest = nullptr;
    for (std::size_t i = 0; i < shop->listOfSkin.size(); ++i) {
        const Skin& s = shop->listOfSkin[i];
        const std::string at = Findings::Index("listOfSkin", i);
        // Position is identity here: index 6 must hold Skin_07, for example. If two entries were
        // swapped, saved ownership would land on the wrong skins. The bound on i keeps the cast
        // within the enum, so surplus entries skip this test but still get the others.
        if (i < EnumCount<SkinId>() && s.idSkin != static_cast<SkinId>(i))
            findings_.Add(file, Findings::Member(at, "idSkin"),
                          std::string(IsDefined(s.idSkin) ? ToText(s.idSkin) : "an unknown skin") +
                              " where " + std::string(ToText(static_cast<SkinId>(i))) +
                              " belongs (the save file maps skins by position)");
        media_.CheckMaterial(s.material, file, Findings::Member(at, "material"));
        // The 3D skin wears the colour of its shop picture.
        const auto data = media_.MaterialUsable(s.material)
                              ? files_.LoadRecord<MaterialData>(s.material, file, at)
                              : std::nullopt;
        const std::string id(ToText(s.idSkin));
        // The order of these tests matters. On a non-const json, operator[] adds a null member for
        // a missing key and throws on a value that can't be indexed, and get<std::string>() throws
        // on a non-string. Each contains or is_string test makes the next access valid, so a skin
        // without a palette entry is passed over.
        if (data && palettes.is_object() && palettes.contains(id) && palettes[id].contains("body") &&
            palettes[id]["body"].is_string()) {
            const auto want = ParseColor(palettes[id]["body"].get<std::string>());
            const auto have = ParseColor(data->color);
            // Compares parsed colours and not their text, so two spellings of one colour match; a
            // distance up to 0.001 is accepted. If either text can't be parsed, no colour finding
            // is added here.
            if (want && have && glm::length(*want - *have) > 1e-3f)
                findings_.Add(file, Findings::Member(at, "material"),
                              "colour " + data->color + " is not the body colour of " + id + " in " +
                                  std::string(kPalettesFile));
        }
        // The first skin has rules of its own, and the continue keeps it out of the price and
        // ownership tests for the skins that are bought.
        if (i == 0) {
            if (s.money != 0 || !s.isUnlock)
                findings_.Add(file, at, "Skin_01 is free and owned: every player falls back to it");
            continue;
        }
        if (s.isUnlock)
            findings_.Add(file, Findings::Member(at, "isUnlock"), "only Skin_01 is owned at the start");
        if (s.money <= 0)
            findings_.Add(file, Findings::Member(at, "money"), "a skin after the first has a price");
        if (!dearest || s.money > dearest->money) dearest = &s;
    }
    // Prices rise along the shop, except Skin_07, the one skin of the second model, dearest of all.
    int previous = 0;
    // Each price is compared with the one before it, not with the highest so far. For 100, 300,
    // 200, 250 the 200 is reported against 300, then 250 passes against 200. Skin_07 is skipped
    // without touching previous, so a skin after it is measured against the one before it.
    for (std::size_t i = 1; i < shop->listOfSkin.size(); ++i) {
        const Skin& s = shop->listOfSkin[i];
        if (s.idSkin == SkinId::Skin_07) continue;
        if (s.money <= previous)
            findings_.Add(file, Findings::Member(Findings::Index("listOfSkin", i), "money"),
                          std::to_string(s.money) + " does not rise from the skin before (" +
                              std::to_string(previous) + ")");
        previous = s.money;
    }
    // Index 6 is the place of Skin_07. The size test keeps the finding from naming an entry that
    // isn't there; a list that short has already been reported for its count.
    if (dearest && dearest->idSkin != SkinId::Skin_07 && shop->listOfSkin.size() > 6)
        findings_.Add(
            file, Findings::Member(Findings::Index("listOfSkin", 6), "money"),
            "Skin_07 is the dearest skin, but " + std::string(ToText(dearest->idSkin)) + " costs more");
}

// Switches follow the same rule as skins: the settings file stores them by position, so the order
// of the list must match SettingButtonName.
void CatalogueChecker::CheckSettings() {
    const auto settings = files_.LoadRecord<SettingSO>(std::string(kSettingPath), "", "");
    if (!settings) return;
    const std::string file = ContentFiles::File(kSettingPath);
    if (settings->listButtonSetting.size() != EnumCount<SettingButtonName>())
        findings_.Add(file, "listButtonSetting",
                      std::to_string(settings->listButtonSetting.size()) +
                          " switches; one per SettingButtonName (" +
                          std::to_string(EnumCount<SettingButtonName>()) + ")");
    for (std::size_t i = 0; i < settings->listButtonSetting.size(); ++i) {
        const ButtonSetting& b = settings->listButtonSetting[i];
        const std::string at = Findings::Index("listButtonSetting", i);
        // Entries past the end of the enum have no name to compare with, but their pictures and
        // start value are still checked below.
        if (i < EnumCount<SettingButtonName>() && b.buttonName != static_cast<SettingButtonName>(i))
            findings_.Add(file, Findings::Member(at, "buttonName"),
                          std::string(IsDefined(b.buttonName) ? ToText(b.buttonName) : "an unknown switch") +
                              " where " + std::string(ToText(static_cast<SettingButtonName>(i))) +
                              " belongs (the settings file maps switches by position)");
        media_.CheckImage(b.onImage, file, Findings::Member(at, "onImage"));
        media_.CheckImage(b.offImage, file, Findings::Member(at, "offImage"));
        // With one picture for both states the player could not tell whether the switch is on.
        if (b.onImage == b.offImage)
            findings_.Add(file, Findings::Member(at, "offImage"), "the same picture as on");
        if (!b.isOn) findings_.Add(file, Findings::Member(at, "isOn"), "every switch starts on");
    }
}

// Walks the entries once, noting which sound names have one, then goes through the enum to find
// names without an entry. The clip text is the link between the two, as it must match a SoundName
// exactly.
void CatalogueChecker::CheckSounds() {
    const auto sounds = files_.LoadRecord<SoundSO>(std::string(kSoundPath), "", "");
    if (!sounds) return;
    const std::string file = ContentFiles::File(kSoundPath);
    std::map<SoundName, std::size_t> found;
    for (std::size_t i = 0; i < sounds->listOfSound.size(); ++i) {
        const Sound& s = sounds->listOfSound[i];
        const std::string at = Findings::Index("listOfSound", i);
        const auto name = FromText<SoundName>(s.clip);
        // A misspelled clip usually gives two findings: this one, and at the end the name it was
        // meant to supply, unless another entry has it.
        if (!name) {
            findings_.Add(
                file, Findings::Member(at, "clip"),
                Findings::Quoted(s.clip) + " is not a SoundName (case counts): it would never play");
            continue;
        }
        // Later duplicates are not heard, so their clip, volume and pitch are left unchecked.
        if (found.count(*name)) {
            findings_.Add(file, Findings::Member(at, "clip"),
                          Findings::Quoted(s.clip) + " has an entry before this one; only the first plays");
            continue;
        }
        // Noted before the value tests, so an entry with a bad volume or pitch is not also
        // reported as having no entry.
        found[*name] = i;
        media_.CheckClip(s.clip, file, Findings::Member(at, "clip"));
        // 0 is refused because the sound would be silent; 1 is accepted and 1.2 is not.
        if (!(s.volume > 0 && s.volume <= 1))
            findings_.Add(file, Findings::Member(at, "volume"), "outside 0 (excluded) to 1");
        if (!(s.pitch >= 0.5f && s.pitch <= 2))
            findings_.Add(file, Findings::Member(at, "pitch"), "outside 0.5 to 2");
        const bool music = *name == SoundName::bgm_01;
        // Catches both directions with one test: bgm_01 without a loop, which would fall silent
        // after one pass, and another sound with one, which would keep repeating.
        if (s.isLoop != music)
            findings_.Add(file, Findings::Member(at, "isLoop"),
                          music ? "the music is started once, so it loops" : "only the music loops");
    }
    for (SoundName n : AllValues<SoundName>())
        if (!found.count(n)) findings_.Add(file, "listOfSound", "no entry for " + std::string(ToText(n)));
}

// Works in two passes. The first checks each row on its own and indexes it by name; the second
// looks up the keys listed here and compares their types. A row whose name is not in the list gets
// the first pass alone, so extra rows are allowed.
void CatalogueChecker::CheckRemoteConfig() {
    using Row = OrvaneSDK::RemoteConfigData;
    using Type = Row::DATA_TYPE;
    const auto table = files_.LoadRecord<OrvaneSDK::OV_RemoteConfig>(std::string(kRemoteConfigPath), "", "");
    if (!table) return;
    const std::string file = ContentFiles::File(kRemoteConfigPath);
    // The keys the program reads, with the accessor's type, and the layer's other keys.
    const std::vector<std::pair<std::string_view, Type>> keys = {{"Ads_Interval", Type::NUMBER},
                                                                 {"Ads_Resume", Type::BOOLEAN},
                                                                 {"hien_qc", Type::BOOLEAN},
                                                                 {"show_collap_ad", Type::BOOLEAN},
                                                                 {"time_reload_collap_ad", Type::NUMBER},
                                                                 {"show_mrec", Type::BOOLEAN},
                                                                 {"show_open_ads", Type::BOOLEAN},
                                                                 {"show_open_ads_first_open", Type::BOOLEAN},
                                                                 {"show_native", Type::BOOLEAN},
                                                                 {"new_level", Type::BOOLEAN},
                                                                 {"draw_theme", Type::NUMBER},
                                                                 {"rating_popup", Type::BOOLEAN},
                                                                 {"rating_location", Type::STRING}};
    // Maps a name to its index in Data(), so findings of the second pass can still point at the
    // row. std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, std::size_t, std::less<>> rows;
    for (std::size_t i = 0; i < table->Data().size(); ++i) {
        const Row& r = table->Data()[i];
        const std::string at = Findings::Index("_data", i);
        // An empty name is still indexed, so a second one is reported as empty and as a duplicate.
        if (r.VariableName.empty()) findings_.Add(file, Findings::Member(at, "VariableName"), "empty");
        // emplace leaves an existing key alone, so the index keeps the first row, the one that
        // wins.
        if (!rows.emplace(r.VariableName, i).second) {
            findings_.Add(file, Findings::Member(at, "VariableName"),
                          Findings::Quoted(r.VariableName) + " has a row before this one, which wins");
            continue;
        }
        const std::string dat = Findings::Member(at, "DefaultValue");
        if (r.Type == Type::NUMBER) {
            std::int32_t n = 0;
            const char* end = r.DefaultValue.data() + r.DefaultValue.size();
            const auto [ptr, ec] = std::from_chars(r.DefaultValue.data(), end, n);
            // The whole text must be consumed. "12abc" stops early and leaves ptr short of end,
            // "3000000000" sets ec because it exceeds 2147483647, and "+5" fails because
            // from_chars takes no plus sign; "-5" passes.
            if (r.DefaultValue.empty() || ec != std::errc() || ptr != end)
                findings_.Add(file, dat,
                              Findings::Quoted(r.DefaultValue) + " is not a decimal 32-bit integer");
        } else if (r.Type == Type::BOOLEAN) {
            // Stricter than the reading the finding describes: "True" would read as true and "1"
            // as false, yet both are reported so that the file says plainly what it means. A
            // STRING row has no rule for its default.
            if (r.DefaultValue != "true" && r.DefaultValue != "false")
                findings_.Add(file, dat,
                              Findings::Quoted(r.DefaultValue) + " reads as " +
                                  (r.DefaultValue == "TRUE" || r.DefaultValue == "True" ? "true" : "false") +
                                  "; write true or false");
        }
    }
    for (const auto& [key, type] : keys) {
        const auto it = rows.find(key);
        if (it == rows.end()) {
            findings_.Add(file, "_data", "no row for " + Findings::Quoted(key));
            continue;
        }
        const Row& r = table->Data()[it->second];
        // The first pass tested the default against the row's own type, so a row with the wrong
        // type may have passed there and is caught here.
        if (r.Type != type)
            findings_.Add(file, Findings::Member(Findings::Index("_data", it->second), "Type"),
                          Findings::Quoted(key) + " is read as " + std::string(ToText(type)));
    }
    // Compares text, so "01" is reported even though it is the same number. A table without the
    // row was already reported above.
    if (auto it = rows.find("draw_theme"); it != rows.end() && table->Data()[it->second].DefaultValue != "1")
        findings_.Add(file, Findings::Member(Findings::Index("_data", it->second), "DefaultValue"),
                      "draw_theme is registered with the service as 1 and defaults to 1 here too");
}

// Checks the effects that EffectBuilder names, each on its own: a file that fails to load is
// skipped and the next one is still checked.
void CatalogueChecker::CheckEffects() {
    for (std::string_view path :
         {EffectBuilder::kCoinBurst, EffectBuilder::kSmokeBurst, EffectBuilder::kMoneyRain}) {
        const auto e = files_.LoadRecord<ParticleData>(std::string(path), "", "");
        if (!e) continue;
        const std::string file = ContentFiles::File(path);
        if (e->maxParticles < 1 || e->maxParticles > ParticleData::kMaxParticles)
            findings_.Add(file, "maxParticles",
                          "outside 1 to " + std::to_string(ParticleData::kMaxParticles));
        // A burst must fit in the particle limit: with maxParticles 50, a burstCount of 60 is
        // reported. 0 is allowed, for effects that emit by rate.
        if (e->burstCount < 0 || e->burstCount > e->maxParticles)
            findings_.Add(file, "burstCount", "outside 0 to maxParticles");
        if (e->emissionRate < 0) findings_.Add(file, "emissionRate", "below 0");
        // Either source of particles is enough, so both must be 0 for this finding. A negative
        // rate is reported by the test above instead.
        if (e->burstCount == 0 && e->emissionRate == 0)
            findings_.Add(file, "emissionRate", "the effect emits nothing");
        if (!(e->duration > 0)) findings_.Add(file, "duration", "not above 0");
        if (!(e->lifetime > 0)) findings_.Add(file, "lifetime", "not above 0");
        // Equal speeds are allowed and give a fixed speed: 2 to 2 passes, 2 to 1 does not. A
        // minimum of 0 or more also keeps the maximum from being negative.
        if (e->startSpeedMin < 0 || e->startSpeedMax < e->startSpeedMin)
            findings_.Add(file, "startSpeedMax",
                          "speeds run from startSpeedMin (0 or more) up to startSpeedMax");
        if (!(e->startSize > 0)) findings_.Add(file, "startSize", "not above 0");
        ValueCheck::Color(findings_, file, "colorStart", e->colorStart);
        ValueCheck::Color(findings_, file, "colorEnd", e->colorEnd);
        ValueCheck::Vec(findings_, file, "gravity", e->gravity, 3);
        ValueCheck::Vec(findings_, file, "boxSize", e->boxSize, 3);
        if (e->shape != "point" && e->shape != "cone" && e->shape != "box" && e->shape != "circle")
            findings_.Add(file, "shape", Findings::Quoted(e->shape) + " is not point, cone, box or circle");
        if (e->space != "local" && e->space != "world")
            findings_.Add(file, "space", Findings::Quoted(e->space) + " is not local or world");
        // An empty look is accepted, unlike shape and space, where an empty text is reported as
        // unknown.
        if (!e->look.empty() && e->look != "soft" && e->look != "coin")
            findings_.Add(file, "look", Findings::Quoted(e->look) + " is not soft or coin");
    }
}

// Checks the words that are listed and does not ask for the full set, so a list with some praise
// words left out passes as long as it isn't empty.
void CatalogueChecker::CheckWords() {
    const auto words = files_.LoadRecord<PraiseWordsData>(std::string(kWordsPath), "", "");
    if (!words) return;
    const std::string file = ContentFiles::File(kWordsPath);
    if (words->listOfWord.empty())
        findings_.Add(file, "listOfWord", "no words: a pass would have none to show");
    std::set<SoundName> seen;
    for (std::size_t i = 0; i < words->listOfWord.size(); ++i) {
        const auto& w = words->listOfWord[i];
        const std::string at = Findings::Index("listOfWord", i);
        // Praise words share the SoundName enum with the other sounds, so a valid sound name can
        // still be wrong here. ToText is called for defined values alone; others appear as "it".
        if (!IsPraiseWord(w.soundName))
            findings_.Add(
                file, Findings::Member(at, "soundName"),
                std::string(IsDefined(w.soundName) ? ToText(w.soundName) : "it") + " is not a praise word");
        // A repeated word is reported but not skipped, so its picture is checked as well, unlike
        // duplicates among the sounds.
        if (!seen.insert(w.soundName).second)
            findings_.Add(file, Findings::Member(at, "soundName"), "listed twice");
        media_.CheckImage(w.wordImage, file, Findings::Member(at, "wordImage"));
    }
}

// Needs both named hints, in whatever order the list has them; other hints in the list are not
// looked at.
void CatalogueChecker::CheckHints() {
    const auto hints = files_.LoadRecord<TutorialHintsData>(std::string(kHintsPath), "", "");
    if (!hints) return;
    const std::string file = ContentFiles::File(kHintsPath);
    media_.CheckImage(hints->handImage, file, "handImage");
    // tutorial_02 shows for drag values from 0.5 and sends the player left; tutorial_03 the other way.
    for (const auto& [name, left] : {std::pair{"tutorial_02", true}, std::pair{"tutorial_03", false}}) {
        // Finds the first hint with this name. The init-capture copies the structured binding into
        // an ordinary variable for the lambda to hold.
        const auto it = std::find_if(hints->avoidHints.begin(), hints->avoidHints.end(),
                                     [target = name](const auto& h) { return h.name == target; });
        if (it == hints->avoidHints.end()) {
            findings_.Add(file, "avoidHints", std::string("no hint ") + name);
            continue;
        }
        const std::string at =
            Findings::Index("avoidHints", static_cast<std::size_t>(it - hints->avoidHints.begin()));
        media_.CheckImage(it->arrowImage, file, Findings::Member(at, "arrowImage"));
        if (it->arrowCount < 1) findings_.Add(file, Findings::Member(at, "arrowCount"), "below 1");
        // Both sides are booleans: a hand going from xStart 0.7 to xEnd 0.3 moves left, which
        // suits tutorial_02 and is reported for tutorial_03.
        if ((it->xEnd < it->xStart) != left)
            findings_.Add(file, Findings::Member(at, "xEnd"),
                          std::string(name) + " sends the hand " + (left ? "left" : "right") + " (xEnd " +
                              (left ? "below" : "above") + " xStart)");
    }
}

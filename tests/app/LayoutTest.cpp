// The game's layout against its ad views, on every screen and window shape: scripts run headless at
// each view size (the hidden --headless-view option), write `layout` files at each screen, and the
// checks read them. A control under an ad is an accidental click waiting to happen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/App.hpp"
#include "common/TempFolder.hpp"

namespace {

using Json = nlohmann::json;

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool overlaps(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    bool inside(double viewW, double viewH) const {
        constexpr double kSlack = 0.5;  // rounding of the written rectangles
        return x >= -kSlack && y >= -kSlack && x + w <= viewW + kSlack && y + h <= viewH + kSlack;
    }
};

struct Item {
    std::string path, kind;
    Rect rect;
    std::size_t order = 0;  // in draw order
};

struct Layout {
    double width = 0, height = 0;
    std::vector<Item> items;

    std::vector<const Item*> ads() const {
        std::vector<const Item*> out;
        for (const Item& i : items)
            if (i.kind == "ad") out.push_back(&i);
        return out;
    }
    const Item* find(std::string_view pathEnd) const {
        for (const Item& i : items)
            if (i.path.ends_with(pathEnd)) return &i;
        return nullptr;
    }
};

struct Shape {
    const char* name;
    int width, height;
};

// 9:16, 9:19.5, 9:20, a 3:4 tablet and a 16:9 landscape desktop window.
const Shape kShapes[] = {
    {"9x16", 540, 960}, {"9x19.5", 540, 1170}, {"9x20", 540, 1200}, {"3x4", 768, 1024}, {"16x9", 1280, 720}};

Layout Read(const std::string& text) {
    const Json j = Json::parse(text);
    Layout l;
    l.width = j.at("view").at(0).get<double>();
    l.height = j.at("view").at(1).get<double>();
    std::size_t order = 0;
    for (const Json& i : j.at("items")) {
        const Json& r = i.at("rect");
        l.items.push_back({i.at("path").get<std::string>(),
                           i.at("kind").get<std::string>(),
                           {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()},
                           order++});
    }
    return l;
}

bool Under(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path.starts_with(ancestor) && path[ancestor.size()] == '/';
}

// What the game must keep off the ads: every button and text, and the hints, the praise word and the
// notices, which are images. The start control covers the view by design (its hint is checked), and
// an ad view's own parts are the ad's.
bool Checked(const Item& i, const Layout& l) {
    if (i.kind == "ad") return false;
    for (const Item* ad : l.ads())
        if (Under(i.path, ad->path)) return false;
    if (i.path.ends_with("/tapToPlay")) return false;
    if (i.kind == "button" || i.kind == "text") return true;
    return i.path.find("/TutorialPanel/") != std::string::npos || i.path.ends_with("/TapHint") ||
           i.path.ends_with("/wordImage") || i.path.starts_with("NoticeCanvas/");
}

// Every problem of one layout, one line each.
std::vector<std::string> Problems(const Layout& l, const Shape& shape) {
    std::vector<std::string> out;
    if (l.width != shape.width || l.height != shape.height)
        out.push_back("the view is " + std::to_string(l.width) + "x" + std::to_string(l.height));
    for (const Item& i : l.items) {
        if (!Checked(i, l)) continue;
        if (!i.rect.inside(l.width, l.height)) out.push_back(i.path + " is not inside the view");
        for (const Item* ad : l.ads())
            if (i.rect.overlaps(ad->rect)) out.push_back(i.path + " lies under " + ad->path);
    }
    if (const Item* tap = l.find("/tapToPlay"))
        for (const Item* ad : l.ads())
            if (ad->path.ends_with("banner") && tap->rect.overlaps(ad->rect))
                out.push_back("a press on " + ad->path + "'s strip would start play");
    return out;
}

class LayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // In-process runs never open a window.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            ::setenv(name.c_str(), value.c_str(), 1);
    }

    // Runs the script at the shape; LAYOUT in it stands for the folder the layout files go to.
    // Returns the layouts by file name (without ".json").
    std::map<std::string, Layout> RunAt(const Shape& shape, const std::string& tag, std::string script,
                                        std::string* trace = nullptr, const std::string& prefs = "") {
        const std::string dir = (folder_.path() / (tag + "_" + shape.name)).string();
        std::filesystem::create_directories(dir + "/data");
        if (!prefs.empty()) std::ofstream(dir + "/data/prefs.json", std::ios::binary) << prefs;
        for (std::size_t at; (at = script.find("LAYOUT")) != std::string::npos;)
            script.replace(at, 6, dir);
        std::istringstream in(script);
        std::ostringstream out, err;
        const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        const int code =
            glasswalk::runApp({"glasswalk", "--headless", "--headless-view", size, "--script", "-",
                               "--data-dir", dir + "/data", "--seed", "1", "--trace", dir + "/trace.jsonl"},
                              in, out, err);
        EXPECT_EQ(code, 0) << shape.name << " " << tag << ": " << err.str();
        if (trace) *trace = testing_support::TempFolder::readFile(dir + "/trace.jsonl");
        std::map<std::string, Layout> layouts;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".json")
                layouts[entry.path().stem().string()] =
                    Read(testing_support::TempFolder::readFile(entry.path()));
        return layouts;
    }

    testing_support::TempFolder folder_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

// Every screen of a first session with the default ads (the bottom banner, the native strip, the
// medium rectangle on the lose and bonus screens): before play, the lose screen early and late, a
// notice over it, the no-internet dialog, play with a praise word, the win and bonus screens, a notice
// over the bonus screen, the shop, a notice over the shop, the settings. The interstitials are kept
// away so that none covers a screen.
const char* const kSession = R"(remote Ads_Interval 1000
until panel tapToPlay timeout 30
wait 0.5
layout LAYOUT/game_start.json
tap tapToPlay
until event onLoseEvent timeout 15
wait 0.5
layout LAYOUT/lose.json
wait 2.5
layout LAYOUT/lose_replay.json
ad rewarded unavailable
tap continueButton
wait 0.4
layout LAYOUT/lose_notice.json
network off
focus off
frames 2
focus on
until panel internetCheck timeout 5
wait 0.5
layout LAYOUT/no_internet.json
network on
wait 0.5
tap loseGamePanel/noThanksButton
wait 1
tap tapToPlay
drag -0.14 over 0.5
until event onObstacleEvent timeout 10
wait 0.35
layout LAYOUT/play_praise.json
drag 0.14 over 0.5
until event onObstacleEvent timeout 10
drag 0.14 over 0.5
until event onObstacleEvent timeout 10
drag -0.14 over 0.5
until panel winGamePanel timeout 10
wait 3
layout LAYOUT/win.json
tap winGamePanel/noThanksButton
wait 1
layout LAYOUT/bonus.json
ad rewarded unavailable
tap claimButton
wait 0.4
layout LAYOUT/bonus_notice.json
tap noThankButton
wait 1
tap skinButton
wait 1
layout LAYOUT/shop.json
tap Skin_09
tap unlockByMoneyButton
wait 0.4
layout LAYOUT/shop_notice.json
tap shopPanel/closeButton
wait 0.5
tap settingButton
wait 0.5
layout LAYOUT/settings.json
)";

// The collapsible banner in place of the mediation banner, opening expanded over the level before
// play (the no-internet dialog over both) and over the settings (which reload it without the screen check),
// then small once play begins; expanded again over the win screen (its reload) and, on the next level, over
// the shop, a notice over it, and small again on each. A returning user: the app-open ad holds the loading
// until the mediation has started, so the level entry loads the banner.
const char* const kCollapsible = R"(remote show_collap_ad true
remote Ads_Interval 1000
ad collapsible fill_expand
until ad expanded timeout 30
wait 0.5
layout LAYOUT/collapsible_expanded.json
network off
focus off
frames 2
focus on
until panel internetCheck timeout 5
wait 0.5
layout LAYOUT/no_internet_expanded.json
network on
wait 0.5
ad collapsible collapse
tap settingButton
wait 0.5
ad collapsible expand
wait 0.3
layout LAYOUT/settings_expanded.json
tap settingPanel/closeButton
wait 0.5
tap tapToPlay
drag -0.14 over 0.5
layout LAYOUT/collapsible_play.json
until event onObstacleEvent timeout 10
drag 0.14 over 0.5
until event onObstacleEvent timeout 10
drag 0.14 over 0.5
until event onObstacleEvent timeout 10
drag -0.14 over 0.5
ad collapsible fill_expand
until panel winGamePanel timeout 10
until ad expanded timeout 5
wait 3
layout LAYOUT/win_expanded.json
ad collapsible collapse
wait 0.5
layout LAYOUT/win_collapsed.json
tap winGamePanel/noThanksButton
wait 1
tap noThankButton
until panel tapToPlay timeout 10
wait 1
ad collapsible fill_expand
tap skinButton
wait 1
layout LAYOUT/shop_expanded.json
tap Skin_09
tap unlockByMoneyButton
wait 0.4
layout LAYOUT/shop_expanded_notice.json
ad collapsible collapse
wait 0.5
layout LAYOUT/shop_collapsed.json
)";

// The layouts under the expanded banner, and what must be on show in each.
const struct {
    const char* layout;
    const char* shown;
} kUnderExpanded[] = {{"collapsible_expanded", "/TapHint"},
                      {"no_internet_expanded", "internetCheck/Dialog/Message"},
                      {"settings_expanded", "settingPanel/Dialog/closeButton"},
                      {"win_expanded", "winGamePanel/noThanksButton"},
                      {"win_expanded", "winGamePanel/Offer/unlockByAdsButton"},
                      {"win_expanded", "winGamePanel/Reward/moneyText"},
                      {"win_expanded", "winGamePanel/PrizeBar/processText"},
                      {"shop_expanded", "shopPanel/BG_Shop/Skin_09/Price/Label"},
                      {"shop_expanded_notice", "shopPanel/BG_Shop/unlockByMoneyButton"},
                      {"shop_expanded_notice", "NoticeCanvas/animNotEnoughMoney"}};

// Once the banner collapses, a screen is laid out as it is without it.
const struct {
    const char* collapsed;
    const char* normal;
    const char* item;
} kBackAfterCollapse[] = {{"win_collapsed", "win", "winGamePanel/noThanksButton"},
                          {"win_collapsed", "win", "winGamePanel/Reward/moneyText"},
                          {"shop_collapsed", "shop", "shopPanel/BG_Shop/Skin_09/Price/Label"}};

TEST_F(LayoutTest, NoControlHintOrNoticeLiesUnderAnAdOrOffTheViewOnAnyScreenOrShape) {
    const std::vector<std::string> sessionScreens = {
        "game_start", "lose",  "lose_replay",  "lose_notice", "no_internet", "play_praise",
        "win",        "bonus", "bonus_notice", "shop",        "shop_notice", "settings"};
    for (const Shape& shape : kShapes) {
        std::map<std::string, Layout> layouts = RunAt(shape, "session", kSession);
        std::map<std::string, Layout> collapsible =
            RunAt(shape, "collapsible", kCollapsible, nullptr, R"({"IS_NEW_USER":1})");
        layouts.insert(collapsible.begin(), collapsible.end());
        for (const std::string& screen : sessionScreens)
            EXPECT_TRUE(layouts.count(screen)) << shape.name << ": no layout of " << screen;
        for (const auto& [screen, layout] : layouts) {
            for (const std::string& p : Problems(layout, shape))
                ADD_FAILURE() << shape.name << " " << screen << ": " << p;
        }
        if (layouts.empty()) continue;

        // The ads each screen is about: the layouts show what the check was made against.
        const auto has = [&](const std::string& screen, std::string_view ad) {
            return layouts.count(screen) && layouts.at(screen).find(ad) != nullptr;
        };
        EXPECT_TRUE(has("game_start", "SandboxViews/TestAd_banner")) << shape.name;
        EXPECT_TRUE(has("game_start", "BootCanvas/nativeAds")) << shape.name;
        EXPECT_TRUE(has("lose", "SandboxViews/TestAd_mrec")) << shape.name;
        EXPECT_TRUE(has("bonus", "SandboxViews/TestAd_mrec")) << shape.name;
        EXPECT_TRUE(has("play_praise", "/wordImage")) << shape.name << ": no praise word on show";
        EXPECT_TRUE(has("lose_replay", "loseGamePanel/noThanksButton")) << shape.name;
        EXPECT_TRUE(has("shop_notice", "shopPanel/BG_Shop/unlockByMoneyButton")) << shape.name;
        EXPECT_TRUE(has("shop", "shopPanel/BG_Shop/Skin_09/Price/Label")) << shape.name;
        EXPECT_TRUE(has("shop", "shopPanel/TopBar/Balance/moneyTxt")) << shape.name;
        // Under the expanded banner, at its full height (960 units, far more than the small banner's
        // 150), everything of the screen sits above it.
        const double scale = std::min(shape.width / 1080.0, shape.height / 1920.0);
        for (const auto& [screen, shown] : kUnderExpanded) {
            const auto it = layouts.find(screen);
            if (it == layouts.end()) {
                ADD_FAILURE() << shape.name << ": no layout of " << screen;
                continue;
            }
            const Item* banner = it->second.find("SandboxViews/TestAd_collapsible");
            ASSERT_TRUE(banner) << shape.name << " " << screen;
            EXPECT_NEAR(banner->rect.h, 960 * scale, 0.5) << shape.name << " " << screen;
            EXPECT_TRUE(has(screen, shown)) << shape.name << " " << screen << ": no " << shown;
        }
        for (const auto& [collapsed, normal, item] : kBackAfterCollapse) {
            const Item* back = layouts.count(collapsed) ? layouts.at(collapsed).find(item) : nullptr;
            const Item* before = layouts.count(normal) ? layouts.at(normal).find(item) : nullptr;
            ASSERT_TRUE(back && before) << shape.name << " " << collapsed << ": " << item;
            EXPECT_NEAR(back->rect.x, before->rect.x, 0.5) << shape.name << " " << collapsed << ": " << item;
            EXPECT_NEAR(back->rect.y, before->rect.y, 0.5) << shape.name << " " << collapsed << ": " << item;
            EXPECT_NEAR(back->rect.w, before->rect.w, 0.5) << shape.name << " " << collapsed << ": " << item;
        }

        // The lose timer's fill lies inside its back, which keeps room from the caption above it.
        if (layouts.count("lose")) {
            const Layout& l = layouts.at("lose");
            const Item* back = l.find("loseGamePanel/CircleBack");
            const Item* fill = l.find("CircleBack/circleFill");
            const Item* caption = l.find("loseGamePanel/failTextImage");
            ASSERT_TRUE(back && fill && caption) << shape.name;
            EXPECT_GT(fill->rect.x, back->rect.x) << shape.name;
            EXPECT_GT(fill->rect.y, back->rect.y) << shape.name;
            EXPECT_LT(fill->rect.x + fill->rect.w, back->rect.x + back->rect.w) << shape.name;
            EXPECT_LT(fill->rect.y + fill->rect.h, back->rect.y + back->rect.h) << shape.name;
            EXPECT_GE(back->rect.y - (caption->rect.y + caption->rect.h), 10.0) << shape.name;
        }

        // The banner sits on the view's own bottom edge, and the HUD on its top edge.
        if (const Item* banner = layouts.at("game_start").find("SandboxViews/TestAd_banner")) {
            EXPECT_NEAR(banner->rect.y + banner->rect.h, shape.height, 0.5) << shape.name;
        }
        if (const Item* level = layouts.at("game_start").find("gameSceneUI/LevelPanel")) {
            EXPECT_NEAR(level->rect.y, 40 * scale, 0.5) << shape.name;
        }

        // The notices draw over everything of the game's, the shop's and the settings' canvas included.
        for (const char* screen : {"lose_notice", "bonus_notice", "shop_notice"}) {
            if (!layouts.count(screen)) continue;
            const Layout& l = layouts.at(screen);
            const Item* notice =
                l.find(std::string(screen) == "shop_notice" ? "NoticeCanvas/animNotEnoughMoney"
                                                            : "NoticeCanvas/animNoAds");
            ASSERT_TRUE(notice) << shape.name << " " << screen << ": no notice on show";
            const auto ads = l.ads();
            for (const Item& i : l.items) {
                const bool ads_own = std::any_of(ads.begin(), ads.end(),
                                                 [&](const Item* a) { return Under(i.path, a->path); });
                if (i.kind != "ad" && !ads_own && !i.path.starts_with("NoticeCanvas/")) {
                    EXPECT_LT(i.order, notice->order) << shape.name << " " << screen << ": " << i.path;
                }
            }
        }
    }
}

// The start control starts play where its hint is, and a press on the banner's strip is the
// banner's: it never starts play, whether the banner is there or not.
TEST_F(LayoutTest, APressOnTheHintStartsPlayAndOneOnTheBannerStripNever) {
    for (const Shape& shape : {kShapes[0], kShapes[1], kShapes[4]}) {
        const std::map<std::string, Layout> first =
            RunAt(shape, "hint", "until panel tapToPlay timeout 30\nwait 0.5\nlayout LAYOUT/start.json\n");
        ASSERT_TRUE(first.count("start")) << shape.name;
        const Item* hint = first.at("start").find("tapToPlay/TapHint");
        ASSERT_TRUE(hint) << shape.name;
        // Viewport points have their origin at the lower-left corner.
        const double hx = (hint->rect.x + hint->rect.w / 2) / shape.width;
        const double hy = 1.0 - (hint->rect.y + hint->rect.h / 2) / shape.height;
        const double stripY =
            0.5 * 150.0 * std::min(shape.width / 1080.0, shape.height / 1920.0) / shape.height;
        const auto pressAt = [&](double x, double y) {
            std::ostringstream script;
            script << "until panel tapToPlay timeout 30\nwait 0.5\nmouse down " << x << " " << y
                   << "\nmouse up\nwait 0.5\n";
            return script.str();
        };
        for (const char* banner : {"fill", "fail_load"}) {
            std::string trace;
            RunAt(shape, std::string("strip_") + banner,
                  "ad banner " + std::string(banner) + "\n" + pressAt(0.5, stripY), &trace);
            EXPECT_EQ(trace.find("\"onBeginPlayEvent\""), std::string::npos)
                << shape.name << " " << banner << ": a press on the banner's strip started play";
            EXPECT_EQ(trace.find("\"format\":\"banner\",\"what\":\"clicked\"") != std::string::npos,
                      std::string(banner) == "fill")
                << shape.name << " " << banner;
        }
        std::string trace;
        RunAt(shape, "hint_press", pressAt(hx, hy), &trace);
        EXPECT_NE(trace.find("\"onBeginPlayEvent\""), std::string::npos)
            << shape.name << ": the hint did not start play";
    }
}

}  // namespace

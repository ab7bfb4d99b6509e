/*
 * Feeds short script texts to Script::parse and compares what comes back: ScriptCommand values for
 * good text, or a ScriptError whose wording and line number must match exactly. Most tests are
 * tables of script text and expected result, walked by a loop, so a new case is usually one more
 * row. Rows of good one-line text go through only(), which hands back the single parsed command;
 * rows of bad text call parse inside a try block. Scripts of several lines cover what one line
 * can't show: the finger and mouse button state carried from line to line, and the line count. One
 * test also passes a key table, against which the keys and values of remote commands are checked.
 */
#include "app/Script.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RemoteKeyTable.hpp"
#include "app/ScriptError.hpp"

using glasswalk::Script;
using glasswalk::ScriptCommand;
using glasswalk::ScriptError;
using Op = ScriptCommand::Op;

namespace {

// Parses text that should hold exactly one command and returns a copy of it. The size is checked
// with EXPECT because an ASSERT does a bare return, which doesn't compile in a function that
// returns a value. A ScriptError isn't caught here, so it ends the calling test as a failure and
// the later rows don't run.
ScriptCommand only(const std::string& text) {
    Script s = Script::parse(text);
    EXPECT_EQ(s.commands().size(), 1u) << text;
    // The size check above doesn't stop the function, and front() on an empty vector is undefined.
    // A default command is returned instead, and the caller's comparisons go on from there.
    return s.commands().empty() ? ScriptCommand{} : s.commands().front();
}

}  // namespace

// A row names just the fields its command sets; the others keep the defaults of ScriptCommand. As
// the loop compares all the fields a row can set, it also catches a parser that writes to a field
// the command doesn't use. Designated initializers must follow the order of declaration, so a new
// row has to keep the order of the rows here, such as op, seconds, kind, name.
TEST(ScriptParse, EveryCommandReadsItsArguments) {
    struct Case {
        std::string text;
        ScriptCommand want;
    };
    // Several rows pin the value taken when an argument is left out: until waits at most 60
    // seconds, a single position number is X with Y at 0.5, drag takes 0.25 seconds without over,
    // and consent form_decline takes 1 second. Quotes keep words together and make # plain text,
    // so "focus # off" arrives whole as the name. The plus of clock +3600 is required syntax, and
    // seconds is 3600. A remote value stays text: 45 is kept as the string "45" in name, with its
    // key in kind.
    const std::vector<Case> cases = {
        {"wait 1.5", {.op = Op::Wait, .seconds = 1.5}},
        {"frames 12", {.op = Op::Frames, .count = 12}},
        {"until event onWinEvent", {.op = Op::Until, .seconds = 60, .kind = "event", .name = "onWinEvent"}},
        {"until log \"focus # off\" timeout 2.5",
         {.op = Op::Until, .seconds = 2.5, .kind = "log", .name = "focus # off"}},
        {"until vibrate *", {.op = Op::Until, .seconds = 60, .kind = "vibrate", .name = "*"}},
        {"touch down 0.25", {.op = Op::TouchDown, .at = {0.25f, 0.5f}}},
        {"touch down 0 1", {.op = Op::TouchDown, .at = {0, 1}}},
        {"mouse down 0.1 0.9", {.op = Op::MouseDown, .at = {0.1f, 0.9f}}},
        {"mouse move .75", {.op = Op::MouseMove, .at = {0.75f, 0.5f}}},
        {"drag -0.3", {.op = Op::Drag, .seconds = 0.25, .dx = -0.3f}},
        {"drag 1 over 0", {.op = Op::Drag, .seconds = 0, .dx = 1}},
        {"tap \"Canvas/Next Button\"", {.op = Op::Tap, .name = "Canvas/Next Button"}},
        {"key escape", {.op = Op::Key, .name = "escape"}},
        {"network off", {.op = Op::Network, .on = false}},
        {"focus on", {.op = Op::Focus, .on = true}},
        {"ad rewarded reward 2", {.op = Op::Ad, .seconds = 2, .kind = "rewarded", .name = "reward"}},
        {"consent form_decline", {.op = Op::Consent, .seconds = 1, .name = "form_decline"}},
        {"remote Ads_Interval 45", {.op = Op::Remote, .on = true, .kind = "Ads_Interval", .name = "45"}},
        {"fetch late 3", {.op = Op::Fetch, .seconds = 3, .name = "late"}},
        {"clock +3600", {.op = Op::Clock, .seconds = 3600}},
        {"analytics available", {.op = Op::Analytics, .name = "available"}},
        {"analytics unavailable", {.op = Op::Analytics, .name = "unavailable"}},
        {"analytics late 2.5", {.op = Op::Analytics, .seconds = 2.5, .name = "late"}},
        {"analytics late 0", {.op = Op::Analytics, .seconds = 0, .name = "late"}},
        {"analytics never", {.op = Op::Analytics, .name = "never"}},
        {"until service analytics", {.op = Op::Until, .seconds = 60, .kind = "service", .name = "analytics"}},
        {"until wall *", {.op = Op::Until, .seconds = 60, .kind = "wall", .name = "*"}},
        {"screenshot shots/level.png", {.op = Op::Screenshot, .name = "shots/level.png"}},
        {"screenshot \"/tmp/my shots/A.PNG\"", {.op = Op::Screenshot, .name = "/tmp/my shots/A.PNG"}},
        {"layout out/shop.json", {.op = Op::Layout, .name = "out/shop.json"}},
        {"quit", {.op = Op::Quit}},
    };
    for (const Case& c : cases) {
        // The comparisons below print only the field and its two values. The trace adds the script
        // text to each failure in this pass, which tells which row went wrong.
        SCOPED_TRACE(c.text);
        const ScriptCommand got = only(c.text);
        EXPECT_EQ(got.op, c.want.op);
        // Allows a difference of a few units in the last place, as the macro defines it, so a
        // value such as 2.5 or 0.25 needn't come from the same conversion as the literal.
        EXPECT_DOUBLE_EQ(got.seconds, c.want.seconds);
        EXPECT_EQ(got.count, c.want.count);
        // Goes through the == of the position's type, without the slack that seconds and dx get
        // from their macros. A parser that reached 0.1 by another rounding than the literal 0.1f
        // could fail here.
        EXPECT_EQ(got.at, c.want.at);
        EXPECT_FLOAT_EQ(got.dx, c.want.dx);
        EXPECT_EQ(got.on, c.want.on);
        EXPECT_EQ(got.kind, c.want.kind);
        EXPECT_EQ(got.name, c.want.name);
    }
}

// touch hold, touch up and mouse up are errors unless a down came earlier in the same script, so
// they can't be rows of the one-line table above. One script runs both sequences, which also shows
// that a mouse down is accepted once the finger is up.
TEST(ScriptParse, TouchHoldUpAndMouseUpFollowTheirDown) {
    Script s = Script::parse("touch down 0.5\ntouch hold\ntouch up\nmouse down 0.5\nmouse up\n");
    std::vector<Op> ops;
    // Gathering the ops into one vector lets a single comparison catch a missing, extra or swapped
    // command, without indexing into a list that may be too short.
    for (const auto& c : s.commands())
        ops.push_back(c.op);
    // The inner parentheses are needed: the preprocessor doesn't treat braces as grouping, so the
    // commas of the list would otherwise split it into extra macro arguments.
    EXPECT_EQ(ops, (std::vector<Op>{Op::TouchDown, Op::TouchHold, Op::TouchUp, Op::MouseDown, Op::MouseUp}));
}

TEST(ScriptParse, CommentsAndBlankLinesAreSkippedButCountAsLines) {
    Script s = Script::parse("# a scenario\n\n   \nwait 1   # one second\r\n\tframes 2\n");
    // This one is an ASSERT because the lines below index the first two commands, which would be
    // undefined on a shorter list.
    ASSERT_EQ(s.commands().size(), 2u);
    EXPECT_EQ(s.commands()[0].line, 4);
    // The stored source is the command without its surroundings: the blanks before the #, the
    // comment and the carriage return are gone.
    EXPECT_EQ(s.commands()[0].source, "wait 1");
    EXPECT_EQ(s.commands()[1].line, 5);
    // An empty script is valid and gives no commands; it isn't an error.
    EXPECT_EQ(Script::parse("").commands().size(), 0u);
    // This script has just a wait and a frames command, so it needs no records. The next check
    // adds an until command, which waits for a record, and the answer turns to true.
    EXPECT_FALSE(s.watchesRecords());
    EXPECT_TRUE(Script::parse("wait 1\nuntil screen WIN").watchesRecords());
}

// The full text of what() is compared, including the "script:LINE: " prefix, so the wording is
// part of the tested behaviour. Rewording a message in the parser, or adding a record kind to the
// list that until prints, means changing the rows here too.
TEST(ScriptParse, ErrorsNameTheLineAndWhatIsWrong) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"jump 3", "script:1: unknown command 'jump'"},
        {"screenshot", "script:1: screenshot: expected a file name ending in .png"},
        {"screenshot shot.jpg", "script:1: screenshot: 'shot.jpg' is not a file name ending in .png"},
        {"screenshot dir/.png", "script:1: screenshot: 'dir/.png' is not a file name ending in .png"},
        {"screenshot a.png b.png", "script:1: screenshot: unexpected 'b.png' (expected FILE.png)"},
        {"layout", "script:1: layout: expected a file name"},
        {"layout out/", "script:1: layout: 'out/' is not a file name"},
        {"layout a.json b.json", "script:1: layout: unexpected 'b.json' (expected FILE)"},
        {"wait", "script:1: wait: expected a number of seconds"},
        {"wait abc", "script:1: wait: S must be a decimal number, got 'abc'"},
        {"wait 1e3", "script:1: wait: S must be a decimal number, got '1e3'"},
        {"wait -1", "script:1: wait: S must be from 0 to 86400, got -1"},
        {"wait 1 2", "script:1: wait: unexpected '2' (expected S)"},
        {"frames 1.5", "script:1: frames: N must be a whole number, got '1.5'"},
        {"frames -2", "script:1: frames: N must be from 0 to 5184000, got -2"},
        {"until", "script:1: until: expected KIND NAME [timeout S]"},
        {"until event", "script:1: until: expected KIND NAME [timeout S]"},
        {"until start x",
         "script:1: until: unknown record kind 'start' (one of log, file, sound, vibrate, event, "
         "screen, analytics, attribution, ad, panel, bot, notice, track, input, drag, pose, wall, bar, "
         "service, focus, effect)"},
        {"until Service analytics",
         "script:1: until: unknown record kind 'Service' (one of log, file, "
         "sound, vibrate, event, screen, analytics, attribution, ad, panel, bot, "
         "notice, track, input, drag, pose, wall, bar, service, focus, effect)"},
        {"until event x after 3", "script:1: until: expected 'timeout S' after the name, got 'after'"},
        {"until event x timeout", "script:1: until: expected a number of seconds after 'timeout'"},
        {"until event x timeout 0",
         "script:1: until: the timeout must be more than 0 and at most 86400 seconds, got 0"},
        {"touch", "script:1: touch: expected down, move, hold or up"},
        {"touch press 0.5", "script:1: touch: expected down, move, hold or up, got 'press'"},
        {"touch down", "script:1: touch down: expected X [Y]"},
        {"touch down 1.5", "script:1: touch down: X must be from 0 to 1, got 1.5"},
        {"touch down 0.5 -0.1", "script:1: touch down: Y must be from 0 to 1, got -0.1"},
        {"touch move 0.5", "script:1: touch move: no finger is down"},
        {"touch hold", "script:1: touch hold: no finger is down"},
        {"touch down 0.5\nwait 1\ntouch down 0.2",
         "script:3: touch down: the finger is already down (since line 1)"},
        {"touch down 0.5\ntouch up\ntouch up", "script:3: touch up: no finger is down"},
        {"touch down 0.5\ntouch hold 1", "script:2: touch hold: unexpected '1' (expected nothing more)"},
        {"mouse", "script:1: mouse: expected down, move or up"},
        {"mouse up", "script:1: mouse up: the button is not down"},
        {"mouse down 0.5\nmouse down 0.5", "script:2: mouse down: the button is already down (since line 1)"},
        {"drag", "script:1: drag: expected DX [over S]"},
        {"drag 2", "script:1: drag: DX must be from -1 to 1, got 2"},
        {"drag 0.2 during 1", "script:1: drag: expected 'over S' after DX, got 'during'"},
        {"mouse down 0.5\ndrag 0.2", "script:2: drag: the mouse button is already down (since line 1)"},
        {"tap", "script:1: tap: expected the name of a scene object"},
        {"tap a//b", "script:1: tap: 'a//b' is not an object name or a path 'parent/child'"},
        {"tap Play Now", "script:1: tap: unexpected 'Now' (expected NAME)"},
        {"key", "script:1: key: expected a key (escape)"},
        {"key space", "script:1: key: expected escape, got 'space'"},
        {"key escape now", "script:1: key: unexpected 'now' (expected KEY)"},
        {"network maybe", "script:1: network: expected on or off, got 'maybe'"},
        {"focus", "script:1: focus: expected on or off"},
        {"ad", "script:1: ad: expected FORMAT OUTCOME"},
        {"ad rewarded",
         "script:1: ad rewarded: expected an outcome (one of unavailable, reward S, close_early, "
         "reward_after_close [S], fail_show, no_close, twice)"},
        {"consent",
         "script:1: consent: expected not_required, form_accept [S], form_decline [S], info_error, "
         "form_error or never"},
        {"analytics", "script:1: analytics: expected available, unavailable, late S or never"},
        {"analytics ready",
         "script:1: analytics: expected available, unavailable, late S or never, got 'ready'"},
        {"analytics Available",
         "script:1: analytics: expected available, unavailable, late S or never, got 'Available'"},
        {"analytics late", "script:1: analytics late: expected a number of seconds"},
        {"analytics late soon", "script:1: analytics late: S must be a decimal number, got 'soon'"},
        {"analytics late -1", "script:1: analytics late: S must be from 0 to 86400, got -1"},
        {"analytics late 90000", "script:1: analytics late: S must be from 0 to 86400, got 90000"},
        {"analytics late 2 3", "script:1: analytics late: unexpected '3' (expected nothing more)"},
        {"analytics never again", "script:1: analytics never: unexpected 'again' (expected nothing more)"},
        {"frames 1\nanalytics unavailable now",
         "script:2: analytics unavailable: unexpected 'now' (expected nothing more)"},
        {"quit now", "script:1: quit: unexpected 'now' (expected nothing more)"},
        {"tap \"Next", "script:1: unterminated quote"},
        {"tap \"Next\"Button", "script:1: a closing quote must be followed by a space"},
    };
    for (const Case& c : cases) {
        try {
            Script::parse(c.text);
            // Reached only when parse returned, which means bad text was accepted. ADD_FAILURE
            // records that and lets the loop go on, whereas FAIL would return from the test and
            // hide the remaining rows.
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const ScriptError& e) {
            // what() gives a C string and the expected message is a std::string, so == compares
            // the characters and not the pointers. With two C strings the same macro would compare
            // addresses.
            EXPECT_EQ(e.what(), c.message) << c.text;
        }
    }
}

// Covers the outcomes of ad, consent, remote, fetch and clock in more depth than the first table.
// count, at and dx aren't compared here, so a row that sets one of them would pass whatever the
// parser did with it.
TEST(ScriptParse, SandboxCommandsReadTheirOutcomesAndSeconds) {
    struct Case {
        std::string text;
        ScriptCommand want;
    };
    // reward_after_close takes an optional number: without one the expected seconds are 0, and
    // with 4 they are 4. For remote, the bare word none means that the key has no value, giving on
    // = false and an empty name. The quoted "none" is an ordinary text value, giving on = true and
    // the name none. The parser therefore has to remember whether a word was quoted, since the
    // characters alone are the same.
    const std::vector<Case> cases = {
        {"ad interstitial fill", {.op = Op::Ad, .kind = "interstitial", .name = "fill"}},
        {"ad interstitial fill_after 2.5",
         {.op = Op::Ad, .seconds = 2.5, .kind = "interstitial", .name = "fill_after"}},
        {"ad interstitial fail_load", {.op = Op::Ad, .kind = "interstitial", .name = "fail_load"}},
        {"ad interstitial no_answer", {.op = Op::Ad, .kind = "interstitial", .name = "no_answer"}},
        {"ad interstitial close 0", {.op = Op::Ad, .seconds = 0, .kind = "interstitial", .name = "close"}},
        {"ad interstitial fail_show", {.op = Op::Ad, .kind = "interstitial", .name = "fail_show"}},
        {"ad interstitial no_close", {.op = Op::Ad, .kind = "interstitial", .name = "no_close"}},
        {"ad interstitial click", {.op = Op::Ad, .kind = "interstitial", .name = "click"}},
        {"ad rewarded unavailable", {.op = Op::Ad, .kind = "rewarded", .name = "unavailable"}},
        {"ad rewarded close_early", {.op = Op::Ad, .kind = "rewarded", .name = "close_early"}},
        {"ad rewarded reward_after_close",
         {.op = Op::Ad, .seconds = 0, .kind = "rewarded", .name = "reward_after_close"}},
        {"ad rewarded reward_after_close 4",
         {.op = Op::Ad, .seconds = 4, .kind = "rewarded", .name = "reward_after_close"}},
        {"ad rewarded fail_show", {.op = Op::Ad, .kind = "rewarded", .name = "fail_show"}},
        {"ad rewarded no_close", {.op = Op::Ad, .kind = "rewarded", .name = "no_close"}},
        {"ad rewarded twice", {.op = Op::Ad, .kind = "rewarded", .name = "twice"}},
        {"ad banner fill", {.op = Op::Ad, .kind = "banner", .name = "fill"}},
        {"ad banner fail_load", {.op = Op::Ad, .kind = "banner", .name = "fail_load"}},
        {"ad banner click", {.op = Op::Ad, .kind = "banner", .name = "click"}},
        {"ad app_open fill_after 1", {.op = Op::Ad, .seconds = 1, .kind = "app_open", .name = "fill_after"}},
        {"ad app_open no_ad", {.op = Op::Ad, .kind = "app_open", .name = "no_ad"}},
        {"ad app_open close 3", {.op = Op::Ad, .seconds = 3, .kind = "app_open", .name = "close"}},
        {"ad app_open paid_noinfo", {.op = Op::Ad, .kind = "app_open", .name = "paid_noinfo"}},
        {"ad collapsible fill_expand", {.op = Op::Ad, .kind = "collapsible", .name = "fill_expand"}},
        {"ad collapsible expand", {.op = Op::Ad, .kind = "collapsible", .name = "expand"}},
        {"ad collapsible collapse", {.op = Op::Ad, .kind = "collapsible", .name = "collapse"}},
        {"ad mrec fill_after 5", {.op = Op::Ad, .seconds = 5, .kind = "mrec", .name = "fill_after"}},
        {"ad mrec click", {.op = Op::Ad, .kind = "mrec", .name = "click"}},
        {"ad native no_image", {.op = Op::Ad, .kind = "native", .name = "no_image"}},
        {"ad native zero_height", {.op = Op::Ad, .kind = "native", .name = "zero_height"}},
        {"ad native empty_text", {.op = Op::Ad, .kind = "native", .name = "empty_text"}},
        {"ad native paid_none", {.op = Op::Ad, .kind = "native", .name = "paid_none"}},
        {"consent not_required", {.op = Op::Consent, .name = "not_required"}},
        {"consent form_accept 2.5", {.op = Op::Consent, .seconds = 2.5, .name = "form_accept"}},
        {"consent info_error", {.op = Op::Consent, .name = "info_error"}},
        {"consent form_error", {.op = Op::Consent, .name = "form_error"}},
        {"consent never", {.op = Op::Consent, .name = "never"}},
        {"remote hien_qc none", {.op = Op::Remote, .on = false, .kind = "hien_qc", .name = ""}},
        {"remote rating_location \"none\"",
         {.op = Op::Remote, .on = true, .kind = "rating_location", .name = "none"}},
        {"remote rating_location \"lose screen\"",
         {.op = Op::Remote, .on = true, .kind = "rating_location", .name = "lose screen"}},
        {"fetch ok", {.op = Op::Fetch, .name = "ok"}},
        {"fetch fail", {.op = Op::Fetch, .name = "fail"}},
        {"fetch never", {.op = Op::Fetch, .name = "never"}},
        {"clock +0.5", {.op = Op::Clock, .seconds = 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ScriptCommand got = only(c.text);
        EXPECT_EQ(got.op, c.want.op);
        EXPECT_DOUBLE_EQ(got.seconds, c.want.seconds);
        // For remote this is what separates a key with no value from a key that has one, so the
        // name alone wouldn't be enough.
        EXPECT_EQ(got.on, c.want.on);
        EXPECT_EQ(got.kind, c.want.kind);
        EXPECT_EQ(got.name, c.want.name);
    }
}

// Which outcomes are legal depends on the ad format, and the message lists those of the format
// given: fill_after is accepted for mrec but refused for banner. Long messages are split into
// adjacent string literals, which the compiler joins with nothing between them, so each piece must
// carry its own trailing space.
TEST(ScriptParse, SandboxCommandErrorsNameTheLineAndWhatIsWrong) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ad video fill",
         "script:1: ad: unknown format 'video' (one of interstitial, rewarded, banner, app_open, "
         "collapsible, "
         "mrec, native)"},
        {"ad banner close 1", "script:1: ad banner: unknown outcome 'close' (one of fill, fail_load, click)"},
        {"ad rewarded fill",
         "script:1: ad rewarded: unknown outcome 'fill' (one of unavailable, reward S, close_early, "
         "reward_after_close [S], fail_show, no_close, twice)"},
        {"ad mrec expand",
         "script:1: ad mrec: unknown outcome 'expand' (one of fill, fill_after S, fail_load, click)"},
        {"ad native fill_after 1",
         "script:1: ad native: unknown outcome 'fill_after' (one of fill, fail_load, no_image, zero_height, "
         "empty_text, click, paid_none)"},
        {"ad app_open click",
         "script:1: ad app_open: unknown outcome 'click' (one of fill, fill_after S, fail_load, no_ad, close "
         "S, "
         "fail_show, no_close, paid_noinfo)"},
        {"ad collapsible fill_after 1",
         "script:1: ad collapsible: unknown outcome 'fill_after' (one of fill, fill_expand, fail_load, "
         "expand, "
         "collapse, click)"},
        {"ad interstitial close", "script:1: ad interstitial close: expected a number of seconds"},
        {"ad interstitial fill_after -1",
         "script:1: ad interstitial fill_after: S must be from 0 to 86400, got -1"},
        {"ad rewarded reward soon", "script:1: ad rewarded reward: S must be a decimal number, got 'soon'"},
        {"ad interstitial fill 2", "script:1: ad interstitial fill: unexpected '2' (expected nothing more)"},
        {"ad rewarded reward_after_close 1 2",
         "script:1: ad rewarded reward_after_close: unexpected '2' (expected nothing more)"},
        {"ad Interstitial fill",
         "script:1: ad: unknown format 'Interstitial' (one of interstitial, rewarded, banner, app_open, "
         "collapsible, mrec, native)"},
        {"consent granted",
         "script:1: consent: expected not_required, form_accept [S], form_decline [S], info_error, "
         "form_error "
         "or never, got 'granted'"},
        {"consent form_accept 1e2", "script:1: consent form_accept: S must be a decimal number, got '1e2'"},
        {"consent never 2", "script:1: consent never: unexpected '2' (expected nothing more)"},
        {"remote", "script:1: remote: expected KEY VALUE (or KEY none)"},
        {"remote Ads_Interval", "script:1: remote: expected KEY VALUE (or KEY none)"},
        {"remote Ads_Interval 1 2", "script:1: remote: unexpected '2' (expected KEY VALUE)"},
        {"fetch", "script:1: fetch: expected ok, fail, late S or never"},
        {"fetch slow", "script:1: fetch: expected ok, fail, late S or never, got 'slow'"},
        {"fetch late", "script:1: fetch late: expected a number of seconds"},
        {"fetch ok 1", "script:1: fetch ok: unexpected '1' (expected nothing more)"},
        {"clock", "script:1: clock: expected +S (seconds ahead)"},
        {"clock 60", "script:1: clock: expected +S (seconds ahead), got '60'"},
        {"clock +", "script:1: clock: expected +S (seconds ahead), got '+'"},
        {"clock +-5", "script:1: clock: S must be from 0 to 315360000, got -5"},
        {"clock +1e9", "script:1: clock: S must be a decimal number, got '1e9'"},
        {"clock +400000000", "script:1: clock: S must be from 0 to 315360000, got 400000000"},
        {"clock +60 later", "script:1: clock: unexpected 'later' (expected +S)"},
        {"wait 1\nfetch ok\n\nad banner fill_after 1",
         "script:4: ad banner: unknown outcome 'fill_after' (one of fill, fail_load, click)"},
    };
    for (const auto& [text, message] : cases) {
        try {
            Script::parse(text);
            // As in the other error table, accepted text is recorded as a failure without leaving
            // the loop.
            ADD_FAILURE() << "parsed: " << text;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.what(), message) << text;
        }
    }
}

// Here parse also gets a key table, and a remote command must name a key in it and give a value
// that suits the key's type. The other tests call parse without a table.
TEST(ScriptParse, RemoteValuesFollowTheKeyTableAndTheLanguagesNumbers) {
    using KeyType = engine::SandboxRemoteConfig::KeyType;
    // One number key, one true-or-false key and one text key, so a row picks the rule it tests by
    // the key it names. The table is passed to parse by address and so has to outlive the calls in
    // the loop.
    const glasswalk::RemoteKeyTable keys({{"Ads_Interval", KeyType::Number, "30"},
                                          {"hien_qc", KeyType::Boolean, "true"},
                                          {"rating_location", KeyType::Text, "win_screen"}});
    const std::string number =
        "script:1: remote: Ads_Interval is a number in the key table: a decimal number, "
        "nan or inf, got ";
    // An empty message means that the text must parse. The type decides the outcome: 1e5 is
    // refused for Ads_Interval but is plain text for rating_location. A minus sign is accepted and
    // a plus sign isn't; inf is accepted and infinity isn't. An unknown key is an error even with
    // none, so having no value doesn't excuse a key from the lookup, and ads_interval doesn't
    // match Ads_Interval.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // Numbers are written as in every other command.
        {"remote Ads_Interval 1e5", number + "'1e5'"},
        {"remote Ads_Interval 1E3", number + "'1E3'"},
        {"remote Ads_Interval +5", number + "'+5'"},
        {"remote Ads_Interval 1e400", number + "'1e400'"},
        {"remote Ads_Interval 0x10", number + "'0x10'"},
        {"remote Ads_Interval infinity", number + "'infinity'"},
        {"wait 2\nremote Ads_Interval abc",
         "script:2: remote: Ads_Interval is a number in the key table: a "
         "decimal number, nan or inf, got 'abc'"},
        {"remote hien_qc sometimes",
         "script:1: remote: hien_qc is true or false in the key table, got 'sometimes'"},
        {"remote NoSuchKey 5", "script:1: remote: 'NoSuchKey' is not a key of the key table"},
        {"remote NoSuchKey none", "script:1: remote: 'NoSuchKey' is not a key of the key table"},
        {"remote ads_interval 5", "script:1: remote: 'ads_interval' is not a key of the key table"},
        // Fine: decimals (as `wait` takes them), the server's odd numbers, no value, texts.
        {"remote Ads_Interval 45", ""},
        {"remote Ads_Interval -12.5", ""},
        {"remote Ads_Interval .75", ""},
        {"remote Ads_Interval 5.", ""},
        {"remote Ads_Interval nan", ""},
        {"remote Ads_Interval inf", ""},
        {"remote Ads_Interval -inf", ""},
        {"remote Ads_Interval none", ""},
        {"remote hien_qc false", ""},
        {"remote rating_location 1e5", ""},
        {"remote rating_location \"none\"", ""},
    };
    for (const auto& [text, message] : cases) {
        try {
            Script::parse(text, &keys);
            // Reached when parse didn't throw. If the row expected an error, its message isn't
            // empty, and the comparison fails and prints the message that should have come.
            EXPECT_EQ(message, "") << text;
        } catch (const ScriptError& e) {
            // This serves both kinds of row: a refused text must give its exact message, and a
            // text that should have parsed fails here against the empty string, showing the error
            // it met.
            EXPECT_EQ(e.what(), message) << text;
        }
    }
}

// Eight good lines, among them a blank one and a comment, come before the typo. The parse throws,
// so the caller gets no script holding the commands before the error.
TEST(ScriptParse, TheFirstBadLineStopsTheParseEvenAfterGoodOnes) {
    try {
        Script::parse(
            "wait 1\nfocus off\n\n# fine so far\nframes 3\nnetwork on\ntouch down 0.5\ntouch up\nwiat 2\n");
        // FAIL returns from the test at once, which is fine here because there are no further rows
        // to run.
        FAIL() << "a typo on line 9 parsed";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line(), 9);
        // message() is the bare text, without the "script:9: " prefix that what() puts in front of
        // it; the line is available separately through line().
        EXPECT_EQ(e.message(), "unknown command 'wiat'");
    }
}

/*
 * Runs the game's command line and its headless runner inside the test process and checks what
 * comes out: exit code, standard error, trace and files. Most tests pass arguments through the
 * fixture's run helper, which feeds standard input from a string and captures both output streams.
 * The others build a HeadlessRun themselves, to plant objects in the scene or to step it by hand.
 * Traces are compared as exact text, so the times in them follow from frame counts at sixty frames
 * a second. Each test works in its own scratch folder, with the display variables unset until it
 * ends.
 */
#include "app/App.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "OrvaneSDK/Scripts/SDKManager.hpp"
#include "app/HeadlessRun.hpp"
#include "common/FrameHook.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"

namespace fs = std::filesystem;

namespace {

struct Ran {
    int code;
    std::string out, err;
};

// A scratch folder per test and process (two builds may run the suite at once), removed afterwards.
class AppTest : public ::testing::Test {
  protected:
    // Prepares the folder first and then the environment; TearDown undoes both, and GoogleTest
    // calls it even after a failed ASSERT in the test body.
    void SetUp() override {
        dir =
            fs::temp_directory_path() /
            ("glasswalk_app_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        // A run that was killed may have left a folder with the same test name and process id, and
        // old prefs or traces would change the results.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // These runs are in-process and must never open a window, display or not.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            // The value is copied into a string before unsetenv, because the pointer from getenv
            // may not outlive the change. A variable that was not set is not recorded.
            if (const char* v = std::getenv(name)) savedDisplay.emplace_back(name, v);
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        fs::remove_all(dir);
        // Puts back just the variables that had a value, so one that was unset before the test
        // stays unset rather than becoming empty.
        for (const auto& [name, value] : savedDisplay)
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    // Name and value of each display variable found set, held from SetUp to TearDown.
    std::vector<std::pair<std::string, std::string>> savedDisplay;

    // Calls runApp in this process with string streams in place of the standard ones. The text
    // given as stdinText is what a `--script -` run reads, and with `--trace -` the trace lands in
    // `out`.
    Ran run(std::vector<std::string> args, const std::string& stdinText = "") {
        // The program's name takes the first place, as in argv, so the tests list the options
        // alone.
        args.insert(args.begin(), "glasswalk");
        std::istringstream in(stdinText);
        std::ostringstream out, err;
        const int code = glasswalk::runApp(args, in, out, err);
        return {code, out.str(), err.str()};
    }
    // Just the path: the folder is not made here, so a test can tell whether the run created it.
    std::string data() const { return (dir / "data").string(); }
    // Writes a file into the scratch folder and returns its path. The stream is a temporary,
    // closed at the end of its statement, so the text is on disk before the path is handed out.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    // Reads a whole file as bytes. One that cannot be opened gives an empty string, so a missing
    // trace shows up as a failed comparison or line count.
    static std::string slurp(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::ostringstream text;
        text << f.rdbuf();
        return text.str();
    }
    // Splits at newlines; a final newline adds no empty line, so "a\nb\n" gives two.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
        return out;
    }

    engine::LogCapture log;
    fs::path dir;
};

}  // namespace

// Walks a table of command lines through the exit codes: 0 for a run that completes, 2 for bad
// options, scripts or paths, 3 for an `until` that times out. Code 4, a fault during the run, has
// its own test below.
TEST_F(AppTest, ExitCodesAndTheirMessages) {
    struct Case {
        std::vector<std::string> args;
        std::string stdinText;
        int code;
        std::string err;  // a fragment of what goes to standard error
    };
    // The whole table is built before the first run, so the helpers called in it act at once:
    // write() has already put a plain file where one case wants its data folder. Cases that name
    // data() share that folder, and it is not emptied between them.
    const std::vector<Case> cases = {
        {{"--help"}, "", 0, ""},
        {{"--headless", "--frames", "3", "--data-dir", data()}, "", 0, ""},
        {{"--headless", "--seconds", "0.5", "--data-dir", data()}, "", 0, ""},
        {{"--headless", "--bogus"},
         "",
         2,
         "glasswalk: The following argument was not expected: --bogus\nusage: "},
        {{"--headless", "--frames", "ten"}, "", 2, "--frames: must be a whole number"},
        {{"--headless", "--seed", "-1"}, "", 2, "--seed: must be a whole number"},
        {{"--headless", "--seconds", "inf"}, "", 2, "--seconds: must be a finite number"},
        {{"--headless", "--frames", "1", "--seconds", "1"}, "", 2, "--frames excludes --seconds"},
        {{"--headless", "--script", "-", "--frames", "1"}, "", 2, "excludes"},
        {{"--headless", "--autoplay", "--autoplay-skill", "1.5"}, "", 2, "must be a skill from 0 to 1"},
        {{"--headless", "--autoplay-skill", "0.5"}, "", 2, "--autoplay-skill requires --autoplay"},
        {{"--headless", "--autoplay", "--script", "-", "--data-dir", data()},
         "wait 1\nmouse down 0.5\n",
         2,
         "script:2: mouse: the autoplay bot has the input"},
        {{"--headless", "--autoplay", "--script", "-", "--data-dir", data()},
         "tap tapToPlay\n",
         2,
         "script:1: tap: the autoplay bot has the input"},
        {{"--headless", "--script", "-", "--data-dir", data()},
         "wait 1\njump\n",
         2,
         "script:2: unknown command 'jump'"},
        {{"--headless", "--script", "-", "--data-dir", data()},
         "tap Play\n",
         2,
         "script:1: tap: no scene object named 'Play'"},
        {{"--headless", "--script", "-", "--data-dir", data()},
         "remote hien_qc false\nremote hien_qc sometimes\n",
         2,
         "script:2: remote: hien_qc is true or false in the key table, got 'sometimes'"},
        {{"--headless", "--script", "-", "--data-dir", data()},
         "frames 2\n\nuntil event onWinEvent timeout 0.1\n",
         3,
         "script:3: until event onWinEvent timeout 0.1: no such record within 0.1 s"},
        {{"--headless", "--script", "-", "--data-dir", data()},
         "frames 1\nlayout " + (dir / "no/such/dir/layout.json").string() + "\n",
         2,
         "script:2: layout: cannot write"},
        {{"--headless-view", "540x1170"}, "", 2, "glasswalk: --headless-view needs --headless"},
        {{"--headless", "--script", (dir / "none.gw").string()}, "", 2, "glasswalk: cannot read the script"},
        {{"--headless", "--frames", "1", "--data-dir", data(), "--trace",
          (dir / "no/such/dir/t.jsonl").string()},
         "",
         2,
         "glasswalk: cannot write the trace to"},
        {{"--headless", "--frames", "1", "--data-dir", write("plain-file", "x")},
         "",
         2,
         "glasswalk: cannot use the data folder"},
        {{"--frames", "2", "--data-dir", data()}, "", 0, "(running the headless demo)"},
        {{"--headless", "--view-map", "Theme_02", "3", "--asset", "MapSO_New", "--value", "0.8", "--frames",
          "2", "--data-dir", data()},
         "",
         0,
         ""},
        {{"--view-map", "5", "1"},
         "",
         2,
         "glasswalk: --view-map: THEME must be 1 to 4 or Theme_01 ... Theme_04: 5\nusage: "},
        {{"--view-map", "0", "1"},
         "",
         2,
         "--view-map: THEME must be 1 to 4 or Theme_01 ... Theme_04: 0\nusage: "},
        {{"--view-map", "theme_01", "1"},
         "",
         2,
         "THEME must be 1 to 4 or Theme_01 ... Theme_04: theme_01\nusage: "},
        {{"--view-map", "1", "Level_06"},
         "",
         2,
         "--view-map: LEVEL must be 1 to 5 or Level_01 ... Level_05: Level_06\nusage: "},
        {{"--view-map", "1", "+2"}, "", 2, "LEVEL must be 1 to 5 or Level_01 ... Level_05: +2\nusage: "},
        {{"--view-map", "1"}, "", 2, "--view-map"},
        {{"--view-map", "1", "1", "--asset", "MapSO_Old"}, "", 2, "--asset: MapSO_Old not in"},
        {{"--view-map", "1", "1", "--asset", "../UserSO"}, "", 2, "--asset: ../UserSO not in"},
        {{"--view-map", "1", "1", "--value", "1.5"},
         "",
         2,
         "--value: must be a drag value from 0 to 1: 1.5\nusage: "},
        {{"--view-map", "1", "1", "--value", "nan"},
         "",
         2,
         "--value: must be a drag value from 0 to 1: nan\nusage: "},
        {{"--view-map", "1", "1", "--value", "-0.1"}, "", 2, "--value: must be a drag value"},
        {{"--asset", "MapSO"}, "", 2, "--asset requires --view-map"},
        {{"--value", "0.3"}, "", 2, "--value requires --view-map"},
        {{"--view-map", "1", "1", "--showcase"}, "", 2, "excludes"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        // EXPECT is used throughout the loop, so one failing case does not hide the later ones;
        // the joined arguments tell which case it was.
        const Ran r = run(c.args, c.stdinText);
        EXPECT_EQ(r.code, c.code) << joined << "\n" << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << joined << "\n" << r.err;
        // Errors in a script's text begin with "script:" and its line number and are left out of
        // this check, since the command line itself was fine.
        if (c.code == 2 && !c.err.starts_with("script:")) {
            // Bad usage, whether the options or what they name: one line, then the usage.
            const auto said = lines(r.err);
            EXPECT_TRUE(said.size() == 2 && said[1].starts_with("usage: glasswalk ")) << joined << "\n"
                                                                                      << r.err;
        }
    }
}

// The key table is the game's own: a `remote` line that does not fit it stops the script before
// line 1 runs, so no trace is written and the data folder is not even made.
TEST_F(AppTest, ARemoteLineThatDoesNotFitTheKeyTableLeavesNoTrace) {
    // The bad `remote` line comes second in some scripts, after a valid `wait` or `frames`, to
    // show that the whole script is checked before its first command runs.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"remote Ads_Interval 1e5\n", "script:1: remote: Ads_Interval is a number in the key table"},
        {"remote Ads_Interval +5\n", "script:1: remote: Ads_Interval is a number in the key table"},
        {"wait 2\nremote Ads_Interval abc\n", "script:2: remote: Ads_Interval is a number in the key table"},
        {"wait 2\nremote show_mrec maybe\n", "script:2: remote: show_mrec is true or false in the key table"},
        {"frames 1\nremote NoSuchKey 5\n", "script:2: remote: 'NoSuchKey' is not a key of the key table"},
    };
    // This local hides the fixture's data() for the rest of the test. Nothing creates "fresh"
    // beforehand, so finding it after a run means that the run made it.
    const fs::path data = dir / "fresh";
    const fs::path trace = dir / "t.jsonl";
    for (const auto& [script, message] : cases) {
        const Ran r = run(
            {"--headless", "--script", "-", "--data-dir", data.string(), "--trace", trace.string()}, script);
        EXPECT_EQ(r.code, 2) << script;
        // The message has to open standard error, not just appear in it, so nothing may be printed
        // ahead of it.
        EXPECT_TRUE(r.err.starts_with(message)) << script << r.err;
        EXPECT_FALSE(fs::exists(data)) << script;
        EXPECT_FALSE(fs::exists(trace)) << script;
    }
    // The accepted forms, as a counterpart: `none` passes for a number key, and 1e5, refused above
    // for Ads_Interval, is taken for rating_location, so the check depends on the key and not just
    // on the text.
    const Ran fine =
        run({"--headless", "--script", "-", "--data-dir", data.string()},
            "remote Ads_Interval 45\nremote Ads_Interval none\nremote rating_location 1e5\nframes 1\n");
    EXPECT_EQ(fine.code, 0) << fine.err;
}

TEST_F(AppTest, HelpDocumentsEveryOption) {
    const Ran r = run({"--help"});
    for (const char* option : {"--headless", "--script", "--trace", "--data-dir", "--seed", "--frames",
                               "--seconds", "--autoplay", "--view-map", "--asset", "--value", "Exit codes"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    // Other tests here pass --probe and it works; it is simply not listed.
    EXPECT_EQ(r.out.find("--probe"), std::string::npos) << "the scenario probe stays out of the help";
}

// Pins the trace's form: the exact first and last records, the order of the leading keys in each
// record, and a few records in between.
TEST_F(AppTest, TraceHasOneJsonRecordPerLineWithTimeFrameAndKindFirst) {
    // The trace goes to standard output and the script comes from standard input, so r.out holds
    // nothing but records and each line can be parsed.
    const Ran r =
        run({"--headless", "--probe", "--seed", "42", "--data-dir", data(), "--trace", "-", "--script", "-"},
            "frames 2\nfocus off\nframes 1\nnetwork off\nwait 0.5\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto got = lines(r.out);
    ASSERT_GE(got.size(), 4u);
    // The path is recorded absolute and normalised, whatever form the option had; dump() adds the
    // quotes and escapes that the trace's JSON would have. Time and frame both start at 0.
    EXPECT_EQ(got.front(), R"({"t":0.000,"frame":0,"kind":"start","v":1,"seed":42,"dataDir":)" +
                               nlohmann::json(fs::absolute(data()).lexically_normal().string()).dump() + "}");
    // The game clock stood still for one frame while consent was asked.
    EXPECT_EQ(got.back(), R"({"t":0.533,"frame":33,"kind":"end","exit":0})");
    for (const auto& line : got) {
        // ordered_json keeps the keys as written. The plain json type sorts them by name, which
        // would put "frame" ahead of "t" and defeat the check.
        const auto record = nlohmann::ordered_json::parse(line);
        auto it = record.begin();
        ASSERT_GE(record.size(), 3u) << line;
        EXPECT_EQ(it.key(), "t");
        EXPECT_EQ((++it).key(), "frame");
        EXPECT_EQ((++it).key(), "kind");
    }
    // `frames 2` uses up frames 1 and 2, so the focus change is logged in frame 3, at 3/60 = 0.050
    // s.
    EXPECT_NE(r.out.find(R"({"t":0.050,"frame":3,"kind":"log","level":"info","text":"probe: focus off"})"),
              std::string::npos);
    // The prefs are saved in the same frame as the loss of focus. The file's content is itself
    // JSON held in a string, hence the escaped quotes.
    EXPECT_NE(
        r.out.find(
            R"("frame":3,"kind":"file","name":"prefs.json","text":"{\"hien_qc\":1,\"probe_focus_losses\":1,\"remote_check_qc\":1}"})"),
        std::string::npos);
    EXPECT_NE(r.out.find(R"("frame":4,"kind":"log","level":"info","text":"probe: network off"})"),
              std::string::npos);
    // The record alone would not prove the write, so the file is looked for on disk too.
    EXPECT_TRUE(fs::exists(fs::path(data()) / "prefs.json"));
}

TEST_F(AppTest, TheSameScriptAndSeedGiveTheSameBytes) {
    // Mixes touch, focus, drag, tap, network and an `until`, so that a difference in the handling
    // of one of them would show in the bytes.
    const std::string script =
        write("s.gw",
              "touch down 0.5\ntouch move 0.7\ntouch up\nfocus off\nwait 0.2\nfocus on\n"
              "drag -0.3 over 0.5\ntap ProbeButton\nnetwork off\nuntil log \"network off\"\n");
    std::vector<std::string> traces;
    for (int i = 0; i < 2; ++i) {
        // Both runs start without saved prefs, which the second would otherwise inherit from the
        // first. The path stays the same because the start record contains it.
        fs::remove_all(data());
        const fs::path trace = dir / ("t" + std::to_string(i) + ".jsonl");
        const Ran r = run({"--headless", "--probe", "--seed", "9", "--data-dir", data(), "--script", script,
                           "--trace", trace.string()});
        ASSERT_EQ(r.code, 0) << r.err;
        traces.push_back(slurp(trace));
    }
    // Guards the comparison below: two empty or cut-off traces would be equal as well.
    EXPECT_GT(lines(traces[0]).size(), 20u);
    EXPECT_EQ(traces[0], traces[1]);
}

// Runs the same options twice, once through run() and once through start(), step() and finish(),
// and expects the same bytes and exit code from both.
TEST_F(AppTest, AScriptedRunSteppedFrameByFrameGivesTheSameTrace) {
    glasswalk::RunOptions options;
    options.headless = true;
    options.probe = true;
    options.seed = 9;
    options.dataDir = data();
    options.tracePath = "-";
    // The last `until` waits for a log text that does not come and gives up after 0.1 s, so both
    // runs must end with 3 and the comparison covers a failing end too.
    options.scriptPath =
        write("s.gw",
              "touch down 0.5\ntouch move 0.7\ntouch up\nwait 0.2\ndrag -0.3 over 0.5\n"
              "mouse down 0.2\nmouse up\ntap ProbeButton\nnetwork off\nuntil log \"network off\"\n"
              "until log \"never written\" timeout 0.1\n");
    std::istringstream in;
    std::ostringstream whole, stepped, err;
    fs::remove_all(data());
    EXPECT_EQ(glasswalk::HeadlessRun(options, in, whole, err).run(), 3) << err.str();
    // Cleared again so that the stepped run starts from the same state as the whole one.
    fs::remove_all(data());
    glasswalk::HeadlessRun run(options, in, stepped, err);
    // start() has to succeed before the stepping; if it fails, the test stops here instead of
    // stepping a run that was not set up.
    ASSERT_TRUE(run.start());
    int steps = 0;
    while (run.step())
        ++steps;
    // Once the run is over, a further step() does nothing but answer false again.
    EXPECT_FALSE(run.step());
    // finish() gives the exit code that run() returned above and closes the trace with its end
    // record.
    EXPECT_EQ(run.finish(), 3);
    EXPECT_EQ(stepped.str(), whole.str());
    // One frame a step: the end record's frame is the number of steps.
    const std::vector<std::string> got = lines(stepped.str());
    ASSERT_FALSE(got.empty());
    EXPECT_NE(got.back().find("\"frame\":" + std::to_string(steps) + ",\"kind\":\"end\",\"exit\":3"),
              std::string::npos)
        << got.back();
}

// The script's first two lines are valid and the third is not, so traces of the focus change or of
// the five frames would show that lines ran before the check was complete.
TEST_F(AppTest, ABadLineStopsTheScriptBeforeAnythingRuns) {
    const fs::path trace = dir / "t.jsonl";
    const Ran r =
        run({"--headless", "--probe", "--data-dir", data(), "--trace", trace.string(), "--script", "-"},
            "focus off\nframes 5\ntouch up\n");
    EXPECT_EQ(r.code, 2);
    // Compared whole: a script error is a single line, with no usage text after it.
    EXPECT_EQ(r.err, "script:3: touch up: no finger is down\n");
    EXPECT_FALSE(fs::exists(trace)) << "no trace is started";
    EXPECT_FALSE(fs::exists(fs::path(data()) / "prefs.json")) << "the focus change never ran";
}

TEST_F(AppTest, AFailingRunExitsFourAndKeepsItsTraceSoFar) {
    // A bounded run, and a script whose `until` is still waiting when the fault comes: the error
    // record it would match reaches the trace after the runner is gone.
    for (const bool scripted : {false, true}) {
        // Both passes use the same trace path; the exact line count below would fail on the second
        // if the file were appended to instead of started over.
        const fs::path trace = dir / "t.jsonl";
        glasswalk::RunOptions options;
        options.headless = true;
        if (scripted)
            options.scriptPath = write("s.gw", "until log \"ran out\" timeout 5\n");
        else
            options.frames = 100;
        options.seed = 1;
        options.dataDir = data();
        options.tracePath = trace.string();
        std::istringstream in;
        std::ostringstream out, err;
        glasswalk::HeadlessRun headless(options, in, out, err);
        // Plants an object that logs each frame's number and throws in frame 3, after its log
        // line, so the trace shows how far the run came.
        headless.setSceneSetup([](engine::Engine& eng) {
            eng.createObject("faulty").addComponent<testing_support::FrameHook>([&eng] {
                engine::Log::info("frame " + std::to_string(eng.clock().frameCount()));
                if (eng.clock().frameCount() == 3) throw std::runtime_error("the track ran out");
            });
        });
        // The exception is caught inside run() and turned into code 4. In the scripted pass the
        // error text does contain "ran out", yet the run must not count as a met `until`, which
        // would end with 0.
        EXPECT_EQ(headless.run(), 4) << scripted;
        EXPECT_EQ(err.str(), "glasswalk: the program failed: the track ran out\n");
        const auto got = lines(slurp(trace));
        // Start, three frame logs, the error and the end make six. ASSERT, because the lines below
        // index into the list.
        ASSERT_EQ(got.size(), 6u);
        EXPECT_NE(got[3].find(R"("frame":3,"kind":"log","level":"info","text":"frame 3")"),
                  std::string::npos);
        EXPECT_NE(got[4].find(R"("level":"error","text":"glasswalk: the program failed: the track ran out")"),
                  std::string::npos);
        // The end record is still written after a fault, with the time of the frame that failed:
        // 3/60 = 0.050 s.
        EXPECT_EQ(got[5], R"({"t":0.050,"frame":3,"kind":"end","exit":4})");
    }
}

TEST_F(AppTest, AHeadlessRunHasTheSandboxesAndItsScriptQueuesTheirOutcomes) {
    const fs::path trace = dir / "t.jsonl";
    glasswalk::RunOptions options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = data();
    options.tracePath = trace.string();
    // The first line queues an outcome for analytics before the service is started; the two
    // `until` lines then wait for its service record and for the SDK's own log line about it.
    options.scriptPath =
        write("s.gw", "analytics unavailable\nuntil service analytics\nuntil log \"dependencies\"\n");
    std::istringstream in;
    std::ostringstream out, err;
    glasswalk::HeadlessRun headless(options, in, out, err);
    headless.setSceneSetup([](engine::Engine& eng) {
        OrvaneSDK::OV_Singleton<OrvaneSDK::SDKManager>::Instance(eng);
        OrvaneSDK::OV_Singleton<OrvaneSDK::FirebaseManager>::Instance(eng);
    });
    // Code 0 also says that both `until` lines were met, since one that times out ends the run
    // with 3.
    ASSERT_EQ(headless.run(), 0) << err.str();
    std::vector<std::string> services;
    for (const auto& line : lines(slurp(trace)))
        if (line.find(R"("kind":"service")") != std::string::npos) services.push_back(line);
    // The whole list is compared, so an extra record or another order fails. The services start in
    // frame 1, and the queued failure arrives in frame 2, at 2/60 = 0.033 s.
    EXPECT_EQ(services,
              (std::vector<std::string>{
                  R"({"t":0.017,"frame":1,"kind":"service","name":"gameanalytics","what":"started"})",
                  R"({"t":0.017,"frame":1,"kind":"service","name":"attribution","what":"started"})",
                  R"({"t":0.017,"frame":1,"kind":"service","name":"analytics","what":"started"})",
                  R"({"t":0.033,"frame":2,"kind":"service","name":"analytics","what":"failed"})",
              }));
    // The two raw strings join into one, "Could not resolve". The warning falls in the same frame
    // as the failed record.
    EXPECT_NE(slurp(trace).find(R"("frame":2,"kind":"log","level":"warning","text":"====> Orvane SDK: Could )"
                                R"(not resolve all analytics dependencies: Unavailable"})"),
              std::string::npos);
}

TEST_F(AppTest, SecondsCountTheGameClockAndAStoppedClockTimesOut) {
    glasswalk::RunOptions options;
    options.headless = true;
    options.seconds = 0.5;
    options.dataDir = data();
    options.tracePath = "-";
    std::istringstream in;
    std::ostringstream out, err;
    glasswalk::HeadlessRun halfSpeed(options, in, out, err);
    // At half speed a frame adds 1/120 s, so half a second of game time takes 60 frames instead of
    // 30.
    halfSpeed.setSceneSetup([](engine::Engine& eng) { eng.clock().setTimeScale(0.5f); });
    EXPECT_EQ(halfSpeed.run(), 0);
    EXPECT_NE(out.str().find(R"({"t":0.500,"frame":60,"kind":"end","exit":0})"), std::string::npos)
        << out.str();

    glasswalk::HeadlessRun stopped(options, in, out, err);
    // With a time scale of 0 the game clock cannot reach the goal, so a limit on frames has to end
    // the run: 3630 frames, or 60.5 s at sixty a second.
    stopped.setSceneSetup([](engine::Engine& eng) { eng.clock().setTimeScale(0); });
    EXPECT_EQ(stopped.run(), 3);
    EXPECT_NE(err.str().find("--seconds 0.5: the game clock reached only 0 s in 3630 frames"),
              std::string::npos)
        << err.str();
}

TEST_F(AppTest, TheDataFolderIsCreatedAndDefaultsFollowXdg) {
    const fs::path nested = dir / "a" / "b";
    // Neither "a" nor "b" exists yet, so the run has to create the parent folder as well.
    EXPECT_EQ(run({"--headless", "--frames", "1", "--data-dir", nested.string()}).code, 0);
    EXPECT_TRUE(fs::is_directory(nested));

    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer. The pointer is still tested for null at
    // the end, to tell an unset variable from an empty one.
    const std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    EXPECT_EQ(glasswalk::HeadlessRun::defaultDataDir(), dir / "glasswalk");
    // The XDG base directory specification asks for absolute paths, so a relative one must fall
    // back to the default place, still with the "glasswalk" folder at its end.
    setenv("XDG_DATA_HOME", "relative/path", 1);
    EXPECT_EQ(glasswalk::HeadlessRun::defaultDataDir().filename(), "glasswalk");
    EXPECT_NE(glasswalk::HeadlessRun::defaultDataDir(), fs::path("relative/path/glasswalk"))
        << "a relative XDG_DATA_HOME is ignored";
    // The checks since the first setenv are EXPECTs, which do not leave the test, so the variable
    // is restored even when one fails.
    if (oldXdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// Neither --headless nor a length is given. With the display variables unset by SetUp, the run
// falls back to the demo, which ends by itself after 180 moving frames and one still one.
TEST_F(AppTest, WithoutHeadlessTheDemoRunsOnTheHeadlessBackend) {
    const Ran r = run({"--data-dir", data(), "--seed", "1", "--trace", "-"});
    EXPECT_EQ(r.code, 0);
    // Standard error carries one line, the notice that the headless demo is running.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // Three seconds of game time; the clock stood still for one frame while consent was asked.
    EXPECT_EQ(lines(r.out).back(), R"({"t":3.000,"frame":181,"kind":"end","exit":0})");
    // Default options still ask for the window even with no display variable set, so the fallback
    // seen above is not part of this choice.
    EXPECT_EQ(glasswalk::chooseBackend(glasswalk::RunOptions{}), glasswalk::BackendKind::Window);
}

/*
 * Checks how facts raised in the engine become lines of JSON. The format tests call the line
 * formatter directly; the others attach a writer to an engine, raise signals or record entries,
 * and compare the whole output, so an extra or missing record fails as well. Records wait in the
 * writer until a frame ends, or until flush or end is called. Time and frame number are part of
 * the expected text, so adding or removing an eng.frame call in a test changes its expected lines.
 */
#include "app/TraceWriter.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/device/Device.hpp"
#include "engine/io/DataFolder.hpp"

using glasswalk::TraceWriter;
using Members = engine::Trace::Members;

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // getline yields no empty last entry for text that ends in a newline, so the size of the
    // result is the number of records.
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// The tests create their writer as a local, so it goes away before the engine and the stream it
// refers to.
class TraceWriterTest : public ::testing::Test {
  protected:
    engine::LogCapture log;
    std::ostringstream out;
    engine::Engine eng{engine::EngineOptions{"/tmp/data", 5}};
};

// Logs a line when destroyed, as a component that saves on the way out would.
class Farewell : public engine::Component {
  public:
    // Raises the signal directly instead of saving, so no file has to be written for the test.
    void onDestroy() override { engine().dataFolder().fileWritten.raise("User_Data.json", "{}"); }
};

}  // namespace

TEST(TraceWriterFormat, MembersComeAfterTimeFrameAndKindInTheOrderGiven) {
    Members m = Members::object();
    m["name"] = "level_start";
    // "zeta" stands before "alpha" on purpose: a container that sorts its keys would swap them and
    // fail.
    m["params"] = Members{{"zeta", 1}, {"alpha", "x"}};
    // Time is rounded to three decimals, 1.23456 to 1.235, and padded to three as well, as the
    // 2.000 below shows.
    EXPECT_EQ(
        TraceWriter::formatLine(1.23456, 74, "analytics", m),
        R"({"t":1.235,"frame":74,"kind":"analytics","name":"level_start","params":{"zeta":1,"alpha":"x"}})");
    EXPECT_EQ(TraceWriter::formatLine(2, 120, "vibrate", Members::object()),
              R"({"t":2.000,"frame":120,"kind":"vibrate"})");
}

TEST(TraceWriterFormat, FloatsAreWrittenInTheirShortestRoundTripFormAtEveryDepth) {
    // 0.31999996 is one the JSON library's own writer lengthens to 0.31999996000000003.
    const double awkward = 0.31999996;
    Members m = Members::object();
    m["value"] = awkward;
    // The list mixes 1.0 and 2 to show that a floating-point number keeps its ".0" while an
    // integer gets none.
    m["params"] = Members{{"v", awkward}, {"list", Members::array({awkward, 1.0, 2})}};
    m["whole"] = 3.0;
    m["big"] = 1e21;
    const std::string line = TraceWriter::formatLine(0, 0, "drag", m);
    EXPECT_EQ(line, R"({"t":0.000,"frame":0,"kind":"drag","value":0.31999996,"params":{"v":0.31999996,)"
                    R"("list":[0.31999996,1.0,2]},"whole":3.0,"big":1e+21})");
    // Short is not enough: reading the text back must give the very same double.
    EXPECT_EQ(nlohmann::json::parse(line)["value"].get<double>(), awkward);
}

TEST(TraceWriterFormat, TextIsEscapedAndDamagedBytesAreReplaced) {
    // A raw line break would split one record into two lines. The byte 0xFF can't occur in valid
    // UTF-8, so it has to be replaced before the line is legal JSON.
    const std::string line =
        TraceWriter::formatLine(0, 0, "file", Members{{"name", "a\"b"}, {"text", "1\n2\t\x01\xff"}});
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find(R"("name":"a\"b")"), std::string::npos);
    // The middle piece is an ordinary literal because a raw one would keep the backslashes. Its
    // three bytes are U+FFFD, the replacement character, in UTF-8.
    EXPECT_NE(line.find(R"("text":"1\n2\t\u0001)"
                        "\xEF\xBF\xBD"
                        R"(")"),
              std::string::npos)
        << line;
    EXPECT_EQ(nlohmann::json::parse(line)["name"], "a\"b");
}

TEST_F(TraceWriterTest, EveryObservableFactBecomesOneRecordWrittenAtTheEndOfTheFrame) {
    TraceWriter writer(eng, &out);
    writer.start(5, "/tmp/data");
    eng.frame(1.0 / 60);
    // Drops what was written up to the end of the first frame, the start record included, so only
    // the five facts below remain.
    out.str("");
    engine::Log::warning("low \"memory\"");
    eng.dataFolder().fileWritten.raise("Setting_Data.json", "{\"sound\":1}");
    eng.audio().soundStarted.raise("bgm_01", true);
    eng.device().vibrate();
    eng.trace().record("event", "name", "onReceiveMoneyEvent", "arg", 5);
    EXPECT_EQ(out.str(), "") << "nothing is written before the frame ends";
    // The facts were raised between the frames, so they carry the stamp of the last finished one,
    // frame 1 at 1/60 s = 0.017, though they are written during the second.
    eng.frame(1.0 / 60);
    EXPECT_EQ(lines(out.str()),
              (std::vector<std::string>{
                  R"({"t":0.017,"frame":1,"kind":"log","level":"warning","text":"low \"memory\""})",
                  R"({"t":0.017,"frame":1,"kind":"file","name":"Setting_Data.json","text":"{\"sound\":1}"})",
                  R"({"t":0.017,"frame":1,"kind":"sound","name":"bgm_01","muted":true})",
                  R"({"t":0.017,"frame":1,"kind":"vibrate"})",
                  R"({"t":0.017,"frame":1,"kind":"event","name":"onReceiveMoneyEvent","arg":5})",
              }));
}

TEST_F(TraceWriterTest, StartAndEndFrameTheRunAndLaterRecordsAreDropped) {
    TraceWriter writer(eng, &out);
    writer.start(5, "/tmp/data");
    eng.frame(1.0 / 60);
    writer.end(3);
    // Both a log message and a further frame follow the end, and neither may add a line.
    engine::Log::info("after the end");
    eng.frame(1.0 / 60);
    EXPECT_EQ(lines(out.str()),
              (std::vector<std::string>{
                  R"({"t":0.000,"frame":0,"kind":"start","v":1,"seed":5,"dataDir":"/tmp/data"})",
                  R"({"t":0.017,"frame":1,"kind":"end","exit":3})",
              }));
}

TEST_F(TraceWriterTest, TakenMemberNamesAreLeftOutAndReported) {
    TraceWriter writer(eng, &out);
    // "kind" is a member that each line already has. Only the clashing pair is dropped; the rest
    // of the record is kept and the complaint follows as a second line.
    eng.trace().record("event", "kind", "x", "name", "onLoseEvent");
    writer.flush();
    const auto got = lines(out.str());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], R"({"t":0.000,"frame":0,"kind":"event","name":"onLoseEvent"})");
    EXPECT_NE(got[1].find("the member name 'kind' is taken"), std::string::npos);
}

TEST_F(TraceWriterTest, RecordingIsOffWithoutAWriter) {
    EXPECT_FALSE(eng.trace().on());
    {
        // The writer's lifetime is the switch: its constructor turns recording on and its
        // destructor turns it off.
        TraceWriter writer(eng, &out);
        EXPECT_TRUE(eng.trace().on());
    }
    EXPECT_FALSE(eng.trace().on());
    eng.trace().record("event", "name", "x");
    eng.frame(1.0 / 60);
    EXPECT_EQ(out.str(), "");
}

TEST_F(TraceWriterTest, TheObserverSeesRecordsEvenWithoutAnOutput) {
    TraceWriter writer(eng, nullptr);
    std::vector<std::string> seen;
    writer.setObserver(
        [&](std::string_view kind, const Members& m) { seen.push_back(std::string(kind) + m.dump()); });
    eng.trace().record("screen", "name", "WIN");
    eng.frame(1.0 / 60);
    EXPECT_EQ(seen, (std::vector<std::string>{R"(screen{"name":"WIN"})"}));
}

TEST(TraceWriterTeardown, FilesSavedWhileTheEngineTearsDownAreKept) {
    engine::LogCapture log;
    std::ostringstream out;
    // Held by pointer so that the engine can be destroyed while the writer still lives.
    auto eng = std::make_unique<engine::Engine>();
    TraceWriter writer(*eng, &out);
    eng->createObject("saver").addComponent<Farewell>();
    for (int i = 0; i < 3; ++i)
        eng->frame(1.0 / 60);
    // This must come before the reset, so that the writer does not reach for an engine that is
    // gone. The save raised during the reset is still recorded, stamped with the last frame: 3 /
    // 60 = 0.050.
    writer.releaseEngine();
    eng.reset();
    writer.end(0);
    EXPECT_EQ(lines(out.str()),
              (std::vector<std::string>{
                  R"({"t":0.050,"frame":3,"kind":"file","name":"User_Data.json","text":"{}"})",
                  R"({"t":0.050,"frame":3,"kind":"end","exit":0})",
              }));
}

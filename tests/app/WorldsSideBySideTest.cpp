// Whole games side by side and one after another in one process: each plays exactly as it does alone
// in a process of its own, trace byte for byte. The runs alone are the real binary's.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Consent/UMPManager.hpp"
#include "OrvaneSDK/Scripts/CheckQC.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/Pooling/PoolManager.hpp"
#include "Scripts/Sound/SoundManager.hpp"
#include "Scripts/System/CheckSystem.hpp"
#include "Scripts/System/GameManager.hpp"
#include "Scripts/System/SaveLoad.hpp"
#include "Scripts/UI/UIManager.hpp"
#include "app/AutoplayBot.hpp"
#include "app/HeadlessRun.hpp"
#include "app/RemoteKeyTable.hpp"
#include "app/TraceWriter.hpp"
#include "common/FrameHook.hpp"
#include "common/TempFolder.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/WorldScope.hpp"
#include "scenes/GameScenes.hpp"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One run: a scenario script, or the bot's first attempt on a map; a data folder of its own that
// holds only the map's position.
struct Game {
    std::string script;  // a scenario's name; empty: the bot plays
    int map = 1;
    std::uint64_t seed = 1;
    fs::path dir;

    fs::path data() const { return dir / "data"; }
    fs::path trace() const { return dir / "trace.jsonl"; }
    // An emptied data folder holding the saved map position.
    void prepare() const {
        fs::remove_all(dir);
        fs::create_directories(data());
        std::ofstream(data() / "Map_Data.json")
            << "{\"currentTheme\":" << (map - 1) / 5 << ",\"currentLevel\":" << (map - 1) % 5 << "}";
    }
    std::vector<std::string> args() const {
        std::vector<std::string> a = {"--headless",    "--trace", trace().string(),    "--data-dir",
                                      data().string(), "--seed",  std::to_string(seed)};
        if (script.empty()) {
            a.insert(a.end(), {"--autoplay", "--autoplay-skill", "0.5"});
        } else {
            a.insert(a.end(), {"--script", std::string(GLASSWALK_SCENARIO_DIR) + "/" + script + ".gw"});
        }
        return a;
    }
    glasswalk::RunOptions options() const {
        glasswalk::RunOptions o;
        o.headless = true;
        o.tracePath = trace().string();
        o.dataDir = data().string();
        o.seed = seed;
        if (script.empty()) {
            o.autoplay = true;
            o.autoplaySkill = 0.5;
        } else {
            o.scriptPath = std::string(GLASSWALK_SCENARIO_DIR) + "/" + script + ".gw";
        }
        return o;
    }
    // The trace of the game alone: the binary in a process of its own.
    std::string alone() const {
        prepare();
        const pid_t child = ::fork();
        if (child == 0) {
            std::vector<std::string> a = args();
            a.insert(a.begin(), GLASSWALK_BINARY);
            std::vector<char*> argv;
            for (std::string& s : a)
                argv.push_back(s.data());
            argv.push_back(nullptr);
            std::freopen("/dev/null", "w", stderr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the binary's run of " << Name();
        return readFile(trace());
    }
    std::string Name() const { return script.empty() ? "the bot on map " + std::to_string(map) : script; }
};

// Lets one thread at a time run, and hands the turn over at every frame: two games on two threads
// play frame after frame in turn, never at the same time.
class Baton {
  public:
    explicit Baton(int players) : done_(static_cast<std::size_t>(players), false) {}
    void waitTurn(int me) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return turn_ == me; });
    }
    // Gives the turn to the next player still playing and waits for it to come back.
    void pass(int me) {
        std::unique_lock lock(mutex_);
        turn_ = next(me);
        changed_.notify_all();
        changed_.wait(lock, [&] { return turn_ == me; });
    }
    void finish(int me) {
        std::unique_lock lock(mutex_);
        done_[static_cast<std::size_t>(me)] = true;
        turn_ = next(me);
        changed_.notify_all();
    }

  private:
    int next(int me) const {
        const int n = static_cast<int>(done_.size());
        for (int i = 1; i <= n; ++i) {
            const int other = (me + i) % n;
            if (!done_[static_cast<std::size_t>(other)]) return other;
        }
        return me;
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<bool> done_;
    int turn_ = 0;
};

// The real headless run of a game, booting the game as it does and handing the baton over in every
// frame.
int runTakingTurns(const Game& game, Baton& baton, int me) {
    std::istringstream in;
    std::ostringstream out, err;
    glasswalk::HeadlessRun run(game.options(), in, out, err);
    run.setSceneSetup([&](engine::Engine& eng) {
        auto content = std::make_shared<ContentLibrary>(eng.contentDir());
        glasswalk::RemoteKeyTable::serve(eng, *content);
        RegisterGameScenes(eng, content);
        eng.loadScene(kBootSceneIndex);
        engine::SceneObject& turns = eng.createObject("Turns");
        eng.keepAcrossScenes(turns);
        turns.addComponent<testing_support::FrameHook>([&baton, me] { baton.pass(me); });
    });
    return run.run();
}

// One game stepped a frame at a time on this thread, set up as the headless run sets up a bot's
// run, with its trace in memory.
class SteppedGame {
  public:
    explicit SteppedGame(const Game& game) : seed_(game.seed), dataDir_(game.data().string()) {
        eng_ = std::make_unique<engine::Engine>(engine::EngineOptions{game.data(), game.seed});
        writer_ = std::make_unique<glasswalk::TraceWriter>(*eng_, &trace_);
        writer_->start(seed_, dataDir_);
        auto content = std::make_shared<ContentLibrary>(eng_->contentDir());
        glasswalk::RemoteKeyTable::serve(*eng_, *content);
        RegisterGameScenes(*eng_, content);
        eng_->loadScene(kBootSceneIndex);
        backend_ = std::make_unique<engine::HeadlessBackend>(*eng_);
        bot_ = std::make_unique<glasswalk::AutoplayBot>(*eng_, 0.5, seed_);
        backend_->setBeforeFrame([this] { bot_->beforeFrame(); });
    }
    // One frame, until the bot's first attempt has ended; then the run ends as the headless run's.
    bool step() {
        if (!eng_) return false;
        if (bot_->attemptsEnded() == 0 && frames_++ < engine::HeadlessBackend::framesIn(600)) {
            backend_->runFrame();
            return true;
        }
        writer_->flush();
        writer_->releaseEngine();
        bot_.reset();
        backend_.reset();
        eng_.reset();
        writer_->end(0);
        return false;
    }
    std::string trace() const { return trace_.str(); }
    engine::World& world() const { return *eng_; }

  private:
    std::uint64_t seed_;
    std::string dataDir_;
    std::ostringstream trace_;
    std::unique_ptr<engine::Engine> eng_;
    std::unique_ptr<glasswalk::TraceWriter> writer_;
    std::unique_ptr<engine::HeadlessBackend> backend_;
    std::unique_ptr<glasswalk::AutoplayBot> bot_;
    std::int64_t frames_ = 0;
};

}  // namespace

TEST(WorldsSideBySide, TwoScriptedGamesTakingTurnsFrameByFramePlayAsAlone) {
    engine::LogCapture quiet;
    testing_support::TempFolder root;
    const std::vector<Game> games = {{"map1_win", 1, 1, root.path() / "a"},
                                     {"shop_rewarded", 1, 1, root.path() / "b"}};
    std::vector<std::string> alone;
    for (const Game& g : games)
        alone.push_back(g.alone());

    for (const Game& g : games)
        g.prepare();
    Baton baton(static_cast<int>(games.size()));
    std::vector<int> codes(games.size(), -1);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < games.size(); ++i)
        threads.emplace_back([&, i] {
            const int me = static_cast<int>(i);
            baton.waitTurn(me);
            codes[i] = runTakingTurns(games[i], baton, me);
            baton.finish(me);
        });
    for (std::thread& t : threads)
        t.join();

    for (std::size_t i = 0; i < games.size(); ++i) {
        EXPECT_EQ(codes[i], 0) << games[i].Name();
        EXPECT_EQ(readFile(games[i].trace()), alone[i]) << games[i].Name() << " side by side";
    }
}

TEST(WorldsSideBySide, TwoBotsOnOneThreadFrameByFramePlayAsAlone) {
    engine::LogCapture quiet;
    testing_support::TempFolder root;
    const std::vector<Game> games = {{"", 3, 7, root.path() / "a"}, {"", 12, 8, root.path() / "b"}};
    std::vector<std::string> alone;
    for (const Game& g : games)
        alone.push_back(g.alone());

    for (const Game& g : games)
        g.prepare();
    std::vector<std::unique_ptr<SteppedGame>> stepped;
    for (const Game& g : games)
        stepped.push_back(std::make_unique<SteppedGame>(g));
    for (bool any = true; any;) {
        any = false;
        for (auto& s : stepped)
            any = s->step() || any;
    }
    for (std::size_t i = 0; i < games.size(); ++i) {
        ASSERT_NE(alone[i].find("\"kind\":\"bot\""), std::string::npos) << games[i].Name();
        EXPECT_EQ(stepped[i]->trace(), alone[i]) << games[i].Name() << " side by side";
    }
}

TEST(WorldsSideBySide, GamesOneAfterAnotherInOneProcessPlayAsAlone) {
    engine::LogCapture quiet;
    testing_support::TempFolder root;
    std::vector<Game> games;
    for (int i = 0; i < 4; ++i)
        games.push_back({"", 20 - i, static_cast<std::uint64_t>(21 + i), root.path() / std::to_string(i)});
    games.push_back({"win_case_ad", 1, 1, root.path() / "script"});
    std::vector<std::string> alone;
    for (const Game& g : games)
        alone.push_back(g.alone());

    for (std::size_t i = 0; i < games.size(); ++i) {
        games[i].prepare();
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(glasswalk::HeadlessRun(games[i].options(), in, out, err).run(), 0) << err.str();
        EXPECT_EQ(readFile(games[i].trace()), alone[i]) << games[i].Name() << " after " << i << " others";
    }
}

TEST(WorldsSideBySide, EachGameKeepsItsOwnManagers) {
    engine::LogCapture quiet;
    testing_support::TempFolder root;
    const std::vector<Game> games = {{"", 1, 1, root.path() / "a"}, {"", 2, 2, root.path() / "b"}};
    std::vector<std::unique_ptr<SteppedGame>> stepped;
    for (const Game& g : games) {
        g.prepare();
        stepped.push_back(std::make_unique<SteppedGame>(g));
    }
    // Past the loading and the first level entry of both.
    for (int frame = 0; frame < 240; ++frame)
        for (auto& s : stepped)
            s->step();
    // The game's scenes make every manager but SystemCheck.
    for (auto& s : stepped) {
        const engine::WorldScope scope(s->world());
        const auto mine = [&](const engine::Component* c) { return c && &c->world() == &s->world(); };
        EXPECT_TRUE(mine(EventManager::instance.get()));
        EXPECT_TRUE(mine(GameManager::instance.get()));
        EXPECT_TRUE(mine(SaveLoad::instance.get()));
        EXPECT_TRUE(mine(MapManager::instance.get()));
        EXPECT_TRUE(mine(UIManager::instance.get()));
        EXPECT_TRUE(mine(SoundManager::instance.get()));
        EXPECT_TRUE(mine(PoolManager::instance.get()));
        EXPECT_TRUE(mine(CheckSystem::instance.get()));
        EXPECT_TRUE(mine(CheckQC::Instance.get()));
        EXPECT_TRUE(mine(UMPManager::Instance.get()));
    }
}

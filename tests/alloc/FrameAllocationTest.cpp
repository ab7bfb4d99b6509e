// Heap allocations per frame, counted by this test program's own operator new (the benchmarks'
// counter, bench/AllocationCounter.cpp). Frames of play allocate nothing, headless and in the
// window. GLASSWALK_ALLOC_TRACE=1 prints the call stack of each allocation while a count runs
// (resolve with addr2line -f -C -e glasswalk_alloc_tests).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "AllocationCounter.hpp"
#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Map/MapManager.hpp"
#include "Scripts/System/GameManager.hpp"
#include "common/DisplayRequired.hpp"
#include "content/ContentLibrary.hpp"
#include "content/TrackData.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/backend/sdl/Desktop.hpp"
#include "engine/backend/sdl/SdlLoop.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/device/Device.hpp"
#include "scenes/GameScenes.hpp"

// Under AddressSanitizer: the counting operator new allocates with malloc, so the sanitizer's check
// that new pairs with delete cannot hold; its other checks stay on.
extern "C" const char* __asan_default_options() {
    return "alloc_dealloc_mismatch=0";
}

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer routine frames are not reused, on purpose (a reused frame would hide a use
// after free), so frames of play allocate there: the runs still go through the sanitizer, the
// counts are checked in the other builds.
constexpr bool kFramesReused = false;
#else
constexpr bool kFramesReused = true;
#endif

void expectNone(std::uint64_t allocations) {
    if (kFramesReused) {
        EXPECT_EQ(allocations, 0u);
    }
}

// Allocations made while `f` runs.
template <typename F>
std::uint64_t allocationsOf(F&& f) {
    const bench::AllocationTrace trace;
    const std::uint64_t before = bench::allocationCount();
    f();
    return bench::allocationCount() - before;
}

struct Map {
    int theme, level;  // from 0
};

// The game booted on a saved map, playing it as a good player would: play started, the drag set
// to each section's value once the one before is passed (coins are collected and saved on the way).
class PlayingGame {
  public:
    PlayingGame(const std::string& name, Map map)
        : dir_(fs::temp_directory_path() / ("gw_alloc_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "Map_Data.json")
            << "{\"currentTheme\":" << map.theme << ",\"currentLevel\":" << map.level << "}";
        eng = std::make_unique<engine::Engine>(engine::EngineOptions{dir_, 1, 540, 960});
        library_ = std::make_shared<ContentLibrary>();
        RegisterGameScenes(*eng, library_);
        eng->loadScene(kBootSceneIndex);
    }
    ~PlayingGame() {
        eng.reset();
        fs::remove_all(dir_);
    }
    static bool Loaded() { return GameManager::instance && GameManager::instance->IsLoadingDone(); }
    // After the loading: starts play; false if it does not move.
    bool Start() {
        const MapSO& maps = *MapManager::instance->mapSO;
        const auto& entry = maps.allMap[static_cast<std::size_t>(maps.currentTheme)]
                                .listMap[static_cast<std::size_t>(maps.currentLevel)];
        track_ = library_->Load<TrackData>(entry.data);
        if (!track_ || track_->sections.empty()) return false;
        EventManager::instance->onObstacleEvent.Subscribe(nullptr, "alloc test", [this] { ++passed_; });
        Aim();
        GameManager::instance->BeginToPlay();
        return Moving();
    }
    void Aim() {
        if (passed_ < track_->sections.size())
            MapManager::instance->userSO->SetInputValue(track_->sections[passed_].value);
    }
    static bool Moving() { return MapManager::instance && MapManager::instance->canMove; }
    std::size_t Passed() const { return passed_; }

    std::unique_ptr<engine::Engine> eng;

  private:
    fs::path dir_;
    std::shared_ptr<ContentLibrary> library_;
    std::shared_ptr<const TrackData> track_;
    std::size_t passed_ = 0;
};

constexpr Map kMaps[] = {{2, 3}, {3, 4}};  // the heaviest maps of two themes, walking and posing
constexpr int kWarmUpFrames = 60;          // first coins, first praise words, caches filled
constexpr int kCountedFrames = 600;

}  // namespace

TEST(FrameAllocation, PlayHeadlessAllocatesNothing) {
    for (const Map map : kMaps) {
        SCOPED_TRACE(testing::Message() << "theme " << map.theme << " level " << map.level);
        PlayingGame game("headless", map);
        engine::HeadlessBackend backend(*game.eng);
        backend.runUntil(&PlayingGame::Loaded, 600);
        ASSERT_TRUE(PlayingGame::Loaded());
        ASSERT_TRUE(game.Start());
        backend.setBeforeFrame([&game] { game.Aim(); });
        backend.runFrames(kWarmUpFrames);
        const std::size_t passedBefore = game.Passed();
        expectNone(allocationsOf([&] { backend.runFrames(kCountedFrames); }));
        EXPECT_TRUE(PlayingGame::Moving()) << "the level ended while counting";
        EXPECT_GT(game.Passed(), passedBefore) << "the count saw no section passed";
    }
}

// Asked on every pause (is the settings panel up?).
TEST(FrameAllocation, FindingAnObjectByNameAllocatesNothing) {
    engine::Engine eng(engine::EngineOptions{fs::temp_directory_path() / "gw_alloc_find", 1});
    engine::SceneObject& root = eng.createObject("root");
    engine::SceneObject* parent = &root;
    for (int i = 0; i < 5; ++i)
        parent = &eng.createObject("level" + std::to_string(i), parent);
    eng.createObject("deepest", parent);
    engine::SceneObject* found = nullptr;
    EXPECT_EQ(allocationsOf([&] { found = eng.findByName("deepest"); }), 0u);
    EXPECT_TRUE(found);
    EXPECT_EQ(allocationsOf([&] { found = eng.findByName("missing"); }), 0u);
    EXPECT_FALSE(found);
}

// The window's frame: events, the engine's frame with the 3D scene and the UI drawn, present.
TEST(SdlDisplayFrameAllocation, PlayInTheWindowAllocatesNothing) {
    GW_REQUIRE_DISPLAY();
    for (const Map map : kMaps) {
        SCOPED_TRACE(testing::Message() << "theme " << map.theme << " level " << map.level);
        std::string error;
        engine::sdl::WindowOptions options;
        options.title = "glasswalk allocation test";
        options.width = 540;
        options.height = 960;
        options.vsync = false;
        std::unique_ptr<engine::sdl::SdlWindow> window = engine::sdl::SdlWindow::open(options, error);
        ASSERT_TRUE(window) << error;
        {
            PlayingGame game("window", map);
            auto renderer = engine::sdl::SdlRenderer::create({}, error);
            ASSERT_TRUE(renderer) << error;
            engine::sdl::installStandardDrawers(*renderer);
            game.eng->setRenderer(std::move(renderer));
            engine::sdl::SdlLoop loop(*game.eng, *window);
            loop.setPacing(false);
            // The operating system's network state is read as in the game's window (every couple
            // of seconds, into kept buffers); the test's own word keeps play online on any machine.
            loop.setSystemReachability(true);
            game.eng->device().setReachability(engine::Reachability::ViaLocalNetwork);
            for (int i = 0; i < 600 && !PlayingGame::Loaded(); ++i)
                loop.step();
            ASSERT_TRUE(PlayingGame::Loaded());
            ASSERT_TRUE(game.Start());
            const auto frames = [&](int n) {
                for (int i = 0; i < n; ++i) {
                    game.Aim();
                    loop.step();
                }
            };
            frames(kWarmUpFrames);
            expectNone(allocationsOf([&] { frames(kCountedFrames / 2); }));
            EXPECT_TRUE(PlayingGame::Moving()) << "the level ended while counting";
            game.eng->setRenderer(nullptr);  // its GL objects go while the context is still there
        }
    }
}

/*
 * Times two engine jobs without a window: collecting the draw items of a long track for one
 * camera, and decoding a music-sized WAV clip. For the first, buildTrack fills an engine with
 * objects once and the timed loop then collects the same unchanged scene again and again, so the
 * cost depends on the track length given as argument. For the second, the clip's bytes are put
 * together by hand before timing starts, so no file is read.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.hpp"
#include "engine/audio/WavReader.hpp"
#include "engine/render/BlobShadow.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlassPanel.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/RenderModel.hpp"
#include "engine/render/SkinnedRenderer.hpp"

namespace {

// A runway of `pieces` track pieces (floor tile, two rails, a coin), glass walls every fourth
// piece and two characters of 15 limbs, seen from behind and above as in play; the far plane at
// 150 m culls the rest of a long track.
void buildTrack(engine::Engine& e, int pieces) {
    using engine::Primitives;
    using engine::PrimitiveType;
    engine::SceneObject& cam = e.createObject("Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 4, 6});
    cam.transform().setEulerAngles({-20, 0, 0});
    cam.addComponent<engine::Camera>().setClipPlanes(0.3f, 150.0f);
    e.createObject("Sun").addComponent<engine::Light>();

    // One material per kind is shared by all pieces, as are the meshes from Primitives::shared, so
    // a longer track adds objects but no new materials.
    auto floor = std::make_shared<engine::Material>("Floor", glm::vec4(0.9f, 0.8f, 0.85f, 1));
    auto rail = std::make_shared<engine::Material>("Rail", glm::vec4(0.6f, 0.4f, 0.7f, 1));
    auto gold = std::make_shared<engine::Material>("Coin", glm::vec4(1, 0.8f, 0.2f, 1));
    for (int i = 0; i < pieces; ++i) {
        // Pieces lie 2 apart, as long as a tile is scaled. With 25 pieces the track ends at z -48,
        // within the camera's 150 m; with 100 it ends at z -198, so its far end is there to be
        // culled.
        const float z = -2.0f * static_cast<float>(i);
        engine::SceneObject& piece = e.createObject("Piece");
        piece.transform().setPosition({0, 0, z});
        engine::SceneObject& tile = piece.createChild("Tile");
        tile.transform().setLocalScale({3, 0.1f, 2});
        tile.addComponent<engine::MeshRenderer>(Primitives::shared(PrimitiveType::Box), floor);
        for (float x : {-1.6f, 1.6f}) {
            engine::SceneObject& r = piece.createChild("Rail");
            r.transform().setLocalPosition({x, 0.2f, 0});
            r.transform().setLocalScale({0.1f, 0.3f, 2});
            r.addComponent<engine::MeshRenderer>(Primitives::shared(PrimitiveType::Box), rail);
        }
        engine::SceneObject& coin = piece.createChild("Coin");
        coin.transform().setLocalPosition({0.5f, 0.6f, 0});
        coin.transform().setLocalScale({0.4f, 0.05f, 0.4f});
        coin.addComponent<engine::MeshRenderer>(Primitives::shared(PrimitiveType::Cylinder), gold)
            .setCastsBlobShadow(true);
        // Pieces 3, 7, 11 and so on get a wall: 6 walls for 25 pieces, 100 walls for 400.
        if (i % 4 == 3) {
            engine::SceneObject& wall = piece.createChild("Wall");
            auto& panel = wall.addComponent<engine::GlassPanel>();
            panel.setRectOpening({.centerX = 0.5f, .width = 1.0f, .height = 2.0f});
        }
    }
    for (float x : {-0.5f, 0.5f}) {
        engine::SceneObject& character = e.createObject("Character");
        character.transform().setPosition({x, 0, 0});
        std::vector<engine::LimbShape> limbs;
        engine::SceneObject* parent = &character;
        for (int b = 0; b < 15; ++b) {
            engine::SceneObject& bone = parent->createChild("Bone" + std::to_string(b));
            bone.transform().setLocalPosition({0, 0.1f, 0});
            // Each bone turns 5 degrees more than the one before, and the turns add up along a
            // chain: bone 4 ends at 0 + 5 + 10 + 15 + 20 = 50 degrees. The limbs thus point in
            // different directions.
            bone.transform().setLocalEulerAngles({0, 0, 5.0f * static_cast<float>(b)});
            // A limb refers to its bone by name, so the two must stay equal.
            limbs.push_back({.bone = bone.name(), .length = 0.1f, .radius = 0.05f});
            // Bones 4, 9 and 14 end a chain and send the next bone back to the character, which
            // gives three chains of five instead of one of fifteen.
            parent = b % 5 == 4 ? &character : &bone;
        }
        auto& body = character.addComponent<engine::SkinnedRenderer>();
        body.setLimbs(std::move(limbs));
        character.addComponent<engine::BlobShadow>();
    }
}

void BM_CollectTrackFrame(benchmark::State& state) {
    engine::Engine e;
    buildTrack(e, static_cast<int>(state.range(0)));
    // Dereferenced unchecked: it relies on the camera that buildTrack has just made.
    engine::Camera& camera = *engine::Camera::main(e);
    // One frame object serves all rounds, so the loop does not pay for making a new one each time.
    engine::RenderFrame frame;
    for (auto _ : state) {
        e.renderModel().collect(camera, frame);
        benchmark::DoNotOptimize(frame.opaque.data());
    }
    // The counters describe the last collect; the scene does not change, so they stand for the
    // others too.
    state.counters["draw_items"] = static_cast<double>(frame.stats.drawItems());
    state.counters["culled"] = static_cast<double>(frame.stats.culled);
    state.counters["limbs"] = static_cast<double>(frame.stats.limbItems);
}
BENCHMARK(BM_CollectTrackFrame)->Arg(25)->Arg(100)->Arg(400);

// A 30 s mono 22050 Hz 16-bit clip (the size of the music loop) decoded from memory.
void BM_WavDecode30s(benchmark::State& state) {
    const std::uint32_t rate = 22050, samples = rate * 30;
    // RIFF header and the start of a 16-byte format chunk: format 1 (PCM), one channel. The fields
    // that follow must be appended in exactly this order.
    std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 0,  0, 0, 0, 'W', 'A', 'V', 'E',
                                     'f', 'm', 't', ' ', 16, 0, 0, 0, 1,   0,   1,   0};
    // WAV numbers are little-endian, so the lowest byte goes first: 22050 (0x5622) becomes 0x22,
    // 0x56, 0, 0.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put32(rate);
    // Bytes per second: 22050 samples of 2 bytes make 44100.
    put32(rate * 2);
    // Block size of 2 bytes and 16 bits per sample close the format chunk; then the data chunk
    // begins.
    wav.insert(wav.end(), {2, 0, 16, 0, 'd', 'a', 't', 'a'});
    put32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // Low byte, then high byte, each cut to 8 bits, so the samples vary instead of being
        // silence. Sample 40 gets 280 - 256 = 24 and 5, which is 5 * 256 + 24 = 1304.
        wav.push_back(static_cast<std::uint8_t>(i * 7));
        wav.push_back(static_cast<std::uint8_t>(i >> 3));
    }
    for (auto _ : state) {
        auto result = engine::WavReader::readBytes(wav, "bgm", "bench");
        if (!result) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result.clip.get());
    }
    // Counts the whole file per round, header included: 44 + 661500 * 2 = 1323044 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(wav.size()));
}
BENCHMARK(BM_WavDecode30s)->Unit(benchmark::kMillisecond);

}  // namespace

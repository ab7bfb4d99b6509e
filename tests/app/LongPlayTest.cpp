// A long stretch of play: what the headless run keeps per event (sounds started, ads asked for)
// stays within a fixed bound, so memory stays flat however long a bot or a soak test plays.

#include <gtest/gtest.h>

#include <memory>

#include "app/AutoplayBot.hpp"
#include "app/RemoteKeyTable.hpp"
#include "common/TempFolder.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/RecordingMixer.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/SandboxAdNetwork.hpp"
#include "engine/services/Services.hpp"
#include "scenes/GameScenes.hpp"

TEST(LongPlay, WhatTheRunKeepsPerEventStaysBounded) {
    engine::LogCapture quiet;
    testing_support::TempFolder data;
    auto content = std::make_shared<ContentLibrary>();
    engine::Engine eng({.dataDir = data.path(), .seed = 11});
    glasswalk::RemoteKeyTable::serve(eng, *content);
    RegisterGameScenes(eng, content);
    eng.loadScene(kBootSceneIndex);
    engine::HeadlessBackend backend(eng);
    glasswalk::AutoplayBot bot(eng, 1.0, 11);
    backend.setBeforeFrame([&bot] { bot.beforeFrame(); });
    auto& mixer = dynamic_cast<engine::RecordingMixer&>(eng.audio().mixer());
    auto& network = dynamic_cast<engine::SandboxAdNetwork&>(eng.services().adNetwork());

    // About eleven minutes of play: levels won and lost, screens, ads, a sound for each.
    backend.runFrames(40000);
    ASSERT_GT(bot.attemptsEnded(), 5) << "the bot played on";
    ASSERT_GT(mixer.startCount(), engine::RecordingMixer::kKeptStarts) << "more sounds than the mixer keeps";
    EXPECT_GT(network.requestCount(), 0u);
    EXPECT_LE(mixer.heldBytes(),
              engine::RecordingMixer::kKeptStarts * (sizeof(engine::RecordingMixer::Start) + 32));
    EXPECT_LE(network.heldBytes(), engine::SandboxAdNetwork::kKeptRequests * (sizeof(std::string) + 64));
}

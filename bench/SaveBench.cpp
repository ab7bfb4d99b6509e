#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Scripts/DataAssets/UserSO.hpp"
#include "Scripts/System/SaveLoad.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"

namespace {

// One user-file save as a money pickup makes it: the record serialized, written to a temporary,
// flushed to disk, renamed over the old file and the folder synced. The folder is a real one under
// $TMPDIR (else /tmp), so the figure includes the disk's fsync.
void BM_SaveUserData(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("glasswalk_save_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        engine::LogCapture quiet;  // "File ... not found" of the start-up load
        UserSO user;
        engine::Engine world(engine::EngineOptions{folder});
        SaveLoad& save = world.createObject("System").addComponent<SaveLoad>();
        save.canSaveLoadData = true;
        save.userSO = &user;
        world.frame(1.0 / 60);
        save.SaveUserDataToJson();  // the file exists: every timed save replaces it

        for (auto _ : state) {
            user.moneyAmount += 5;
            save.SaveUserDataToJson();
        }
        if (!save.PendingWrites().empty()) state.SkipWithError("a save failed");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveUserData)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Times the JSON round trip of a small save record, and the writing alone. The first benchmark
 * feeds each parsed record into the next write; the second appends to one string that it empties
 * every round, which leaves out parsing and the making of a new string.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/io/JsonRecord.hpp"

namespace {

enum class SkinId : std::int32_t { Skin_01, Skin_02, Skin_03 };

// Same shape as the save manager's user record, rewritten on every money pickup.
struct UserRecord {
    SkinId skinId{};
    std::int32_t moneyAmount = 0;
    std::int32_t levelCurrent = 0;
    std::int32_t percentPrize = 0;
    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("skinId", &UserRecord::skinId),
                          engine::jsonField("moneyAmount", &UserRecord::moneyAmount),
                          engine::jsonField("levelCurrent", &UserRecord::levelCurrent),
                          engine::jsonField("percentPrize", &UserRecord::percentPrize)};
    }
};

void UserRecordWriteAndParse(benchmark::State& state) {
    UserRecord record{SkinId::Skin_03, 150, 4, 30};
    for (auto _ : state) {
        const std::string text = engine::toJson(record);
        record = engine::fromJson<UserRecord>(text);
        // Changes the text from round to round, as a pickup would: 150 is written first, then 151.
        ++record.moneyAmount;
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(UserRecordWriteAndParse);

void UserRecordWrite(benchmark::State& state) {
    UserRecord record{SkinId::Skin_03, 150, 4, 30};
    std::string text;
    for (auto _ : state) {
        // appendJson adds to the end, so without this the text would grow with every round.
        text.clear();
        engine::appendJson(text, record);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(UserRecordWrite);

}  // namespace

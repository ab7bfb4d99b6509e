/*
 * Checks the counting label and the number formatting behind it on a bare headless engine. A new
 * value writes its first step at once and the following ones as frames run, until the label shows
 * the target. The fixture's Count records each different text on the way, so a test can check the
 * number of updates as well as both ends.
 */
#include "Scripts/UI/NumberCounter.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Scripts/UI/NumberFormat.hpp"
#include "common/TempFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Text.hpp"

namespace {

class NumberCounterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SceneObject& o = eng.createObject("label");
        label = &o.addComponent<engine::Text>();
        counter = &o.addComponent<NumberCounter>();
        counter->text = label;
        backend.runFrame();
    }
    // Every text the label shows from now until the count has ended.
    std::vector<std::string> Count(std::int32_t from, std::int32_t to, std::string format = "") {
        // A marker no count produces: if it is still there at the end nothing was written, and the
        // returned list is empty.
        label->setText("-");
        std::vector<std::string> shown;
        auto note = [&] {
            if (label->text() != "-" && (shown.empty() || shown.back() != label->text()))
                shown.push_back(label->text());
        };
        counter->SetBeginValue(from);
        counter->SetFormat(std::move(format));
        counter->Value(to);
        // Noted before any frame runs, because the first step is written inside the Value call
        // itself.
        note();
        // More frames than the longest count needs: thirty steps, one every second frame after the
        // first, take 58.
        for (int frame = 0; frame < 120; ++frame) {
            backend.runFrame();
            note();
        }
        return shown;
    }

    // Order matters: the engine takes the folder's path and the backend takes the engine, so each
    // is built before its user and destroyed after it.
    testing_support::TempFolder tmp;
    engine::Engine eng{engine::EngineOptions{tmp.path()}};
    engine::HeadlessBackend backend{eng};
    engine::Text* label = nullptr;
    NumberCounter* counter = nullptr;
};

}  // namespace

TEST_F(NumberCounterTest, CountsInEqualStepsAtMostThirtyAndEndsExactlyOnTheTarget) {
    struct Case {
        std::int32_t from, to;
        std::size_t updates;
        const char* first;
        const char* last;
    };
    // From 0 to 1000 in thirty steps gives 33.3, rounded up to 34. Twenty-nine steps reach 986 and
    // the last is cut to 14, so the count ends on 1000 and not on 1020. Counting down mirrors
    // this, with 966 first.
    for (const Case c :
         {Case{0, 150, 30, "5", "150"}, Case{0, 1000, 30, "34", "1000"}, Case{0, 1, 1, "1", "1"},
          Case{1000, 0, 30, "966", "0"}, Case{100, 99, 1, "99", "99"}}) {
        const std::vector<std::string> shown = Count(c.from, c.to);
        ASSERT_EQ(shown.size(), c.updates) << c.from << " to " << c.to;
        EXPECT_EQ(shown.front(), c.first);
        EXPECT_EQ(shown.back(), c.last);
        EXPECT_EQ(counter->Value(), c.to);
    }
    EXPECT_TRUE(Count(5, 5).empty()) << "equal values write nothing";
    EXPECT_EQ(Count(0, 1000, "N0").back(), "1,000");
}

TEST_F(NumberCounterTest, ANewTargetRestartsFromThePreviousTargetNotFromTheLabel) {
    counter->Value(150);
    backend.runFrames(10);
    ASSERT_EQ(label->text(), "30");
    counter->Value(300);
    // The step is (300 - 150) / 30 = 5, added to the old target 150. Starting from the label's 30
    // would have given 39.
    EXPECT_EQ(label->text(), "155");
    backend.runFrames(120);
    EXPECT_EQ(label->text(), "300");
}

TEST_F(NumberCounterTest, OnAHiddenLabelTheNewValueShowsAtOnce) {
    counter->object().setActive(false);
    counter->Value(250);
    // No frame has run since the call, so the full value must have been written directly.
    EXPECT_EQ(label->text(), "250");
    EXPECT_EQ(counter->Value(), 250);
}

TEST(NumberFormatTest, N0GroupsThousandsQuotedTextStaysAndOtherFormatsWritePlainDigits) {
    struct Case {
        std::int32_t value;
        const char* format;
        const char* text;
    };
    // INT_MIN has no positive counterpart in 32 bits, so a formatter that simply negates the value
    // would fail here. A quoted percent sign is plain text: 30 stays 30 and is not multiplied by
    // 100.
    for (const Case c :
         {Case{0, "N0", "0"}, Case{999, "N0", "999"}, Case{1000, "N0", "1,000"},
          Case{-1234567, "N0", "-1,234,567"}, Case{INT_MIN, "N0", "-2,147,483,648"}, Case{1234, "", "1234"},
          Case{30, "0'%'", "30%"}, Case{120, "0'%'", "120%"}, Case{5, "'x'0", "x5"}})
        EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.value;
}

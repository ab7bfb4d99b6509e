/*
 * Exercises the parser and the trace check on short expectation texts against one fixed trace,
 * without starting a program. Most tests parse a text, pass the result an exit code and empty
 * standard error, and look at the returned messages, in some cases word for word. Changing the
 * wording of a message or the order of the trace lines therefore breaks tests here.
 */
#include "ExpectFile.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using scenarios::ExpectFile;

namespace {
const char* const kTrace =
    R"({"t":0.000,"frame":0,"kind":"start","v":1,"seed":1,"dataDir":"/d"})"
    "\n"
    R"({"t":0.050,"frame":3,"kind":"log","level":"info","text":"probe: focus off"})"
    "\n"
    R"({"t":0.050,"frame":3,"kind":"analytics","name":"level_start","params":{"level":1,"mode":"walk"}})"
    "\n"
    R"({"t":0.100,"frame":6,"kind":"end","exit":0})"
    "\n";
}

TEST(ExpectFile, ReadsDirectivesAndExpectedLines) {
    // The doubled space in the args line must not produce an empty argument.
    const ExpectFile e = ExpectFile::parse(
        "# comment\nargs --probe  --seed 3\nexit 3\n\nstderr script:2:\n{\"kind\":\"end\"}\n");
    EXPECT_EQ(e.extraArgs(), (std::vector<std::string>{"--probe", "--seed", "3"}));
    EXPECT_EQ(e.exitCode(), 3);
    EXPECT_THROW(ExpectFile::parse("exit three"), std::runtime_error);
    try {
        ExpectFile::parse("\n{\"kind\":");
        FAIL();
    } catch (const std::runtime_error& err) {
        EXPECT_STREQ(err.what(), "expect:2: not a JSON object: {\"kind\":");
    }
}

TEST(ExpectFile, LinesMatchInOrderAsSubsetsOrPieces) {
    struct Case {
        std::string expect;
        bool passes;
    };
    // Every case runs with exit code 0 and empty standard error, so "exit 2" and "stderr boom"
    // fail without any trace expectation. 0.1 matches the trace's 0.100 because numbers are
    // compared by value, not by spelling.
    const std::vector<Case> cases = {
        {"{\"kind\":\"log\",\"text\":\"probe: focus off\"}\n{\"kind\":\"end\",\"exit\":0}", true},
        {"{\"kind\":\"analytics\",\"params\":{\"mode\":\"walk\"}}", true},
        {"{\"kind\":\"analytics\",\"params\":{\"mode\":\"pose\"}}", false},
        {"{\"t\":0.1,\"kind\":\"end\"}", true},
        {"\"text\":\"probe: focus off\"", true},
        {"probe: focus", true},
        {"{\"kind\":\"end\"}\n{\"kind\":\"start\"}", false},  // out of order
        {"{\"kind\":\"log\"}\n{\"kind\":\"log\"}", false},    // one log record cannot match twice
        {"exit 2", false},
        {"stderr boom", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpectFile::parse(c.expect).check(0, kTrace, "").empty(), c.passes) << c.expect;
}

TEST(ExpectFile, AMissNamesTheExpectLineAndWhereTheSearchStarted) {
    const auto failures =
        ExpectFile::parse("{\"kind\":\"start\"}\n\n{\"kind\":\"vibrate\"}\n").check(2, kTrace, "");
    EXPECT_EQ(failures, (std::vector<std::string>{
                            "exit code 2, expected 0",
                            "expect:3: no trace line after line 1 matches {\"kind\":\"vibrate\"}"}));
}

TEST(ExpectFile, OnceWantsExactlyOneMatchingLineAnywhere) {
    EXPECT_TRUE(
        ExpectFile::parse("once {\"kind\":\"analytics\"}\n{\"kind\":\"end\"}").check(0, kTrace, "").empty());
    EXPECT_TRUE(ExpectFile::parse("once focus off").check(0, kTrace, "").empty());
    // This text does not start with '{', so it is searched for as a piece of the raw line.
    EXPECT_EQ(ExpectFile::parse("once \"frame\":3,").check(0, kTrace, ""),
              (std::vector<std::string>{
                  "expect:1: trace lines 2, 3 match what must show exactly once: \"frame\":3,"}));
    EXPECT_EQ(ExpectFile::parse("\nonce {\"kind\":\"vibrate\"}").check(0, kTrace, ""),
              (std::vector<std::string>{
                  "expect:2: no trace line matches what must show exactly once: {\"kind\":\"vibrate\"}"}));
    EXPECT_THROW(ExpectFile::parse("once {\"kind\":"), std::runtime_error);
}

/*
 * Checks how the content folder is found and how an unusable one is described. The running
 * executable's path leads to the expected folder; a missing path, a plain file, an empty path and
 * a locked folder then each have to give a message, while an empty message means the folder can be
 * used.
 */
#include "engine/io/ContentFolder.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/TempFolder.hpp"

namespace fs = std::filesystem;
using engine::ContentFolder;

// The test program sits in the build tree's bin/, as the game does; its share/glasswalk/content is
// the source's content folder.
TEST(ContentFolder, BesideTheExecutableIsTheBuildTreesShareFolder) {
    const fs::path exe = ContentFolder::executable();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.parent_path().filename(), "bin");
    const fs::path content = ContentFolder::besideExecutable();
    // Path comparison goes by spelling, so the expected side is normalized; a program at
    // build/bin/tests gives build/share/glasswalk/content.
    EXPECT_EQ(content, (exe.parent_path().parent_path() / "share/glasswalk/content").lexically_normal());
    EXPECT_TRUE(fs::equivalent(content, GLASSWALK_CONTENT_DIR));
    EXPECT_EQ(ContentFolder::problem(content), "");
}

TEST(ContentFolder, ProblemsNameTheFolder) {
    testing_support::TempFolder dir;
    dir.put("file.txt", "not a folder");
    const fs::path missing = dir.path() / "missing";
    const fs::path file = dir.path() / "file.txt";
    EXPECT_EQ(ContentFolder::problem(missing), "content folder " + missing.string() + " not found");
    EXPECT_EQ(ContentFolder::problem(file), "content folder " + file.string() + " is not a folder");
    EXPECT_NE(ContentFolder::problem(""), "");
    EXPECT_EQ(ContentFolder::problem(dir.path()), "");
}

TEST(ContentFolder, UnreadableFolderIsAProblem) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    testing_support::TempFolder dir;
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::none);
    const std::string problem = ContentFolder::problem(locked);
    // Permissions come back before the check, so a failing expectation leaves no locked folder
    // behind.
    fs::permissions(locked, fs::perms::owner_all);
    // A match at position 0 makes this a prefix test; the reason that follows may vary.
    EXPECT_EQ(problem.rfind("content folder " + locked.string() + " cannot be read", 0), 0u) << problem;
}

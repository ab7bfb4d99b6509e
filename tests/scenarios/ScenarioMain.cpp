// Runs one scenario script through the real program and checks the run against its .expect file.
//   glasswalk_scenario --binary PATH --script NAME.gw --expect NAME.expect --work DIR
// The program runs as: PATH --headless --script NAME.gw --trace DIR/trace.jsonl --data-dir DIR/data
// --seed 1, then the expect file's args. DIR is emptied first.

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ExpectFile.hpp"

namespace fs = std::filesystem;

// Handed to posix_spawn so that the program inherits this process's environment.
extern char** environ;

namespace {

// A file that cannot be opened gives an empty string, so a run that wrote no trace is checked as
// one with no lines.
std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream text;
    text << f.rdbuf();
    return text.str();
}

// Runs the program with its arguments as given (no shell); its output goes to files.
int spawn(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
    // The pointers lead into the strings of `args`, which must stay unchanged until posix_spawn
    // returns. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These steps take effect in the child: its input is empty, and its two outputs go to separate
    // files that are truncated first.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so `rc` is used here and not errno.
    if (rc != 0) {
        std::cerr << "cannot start " << args[0] << ": " << std::strerror(rc) << "\n";
        return -1;
    }
    int status = 0;
    // A signal may interrupt the wait, which is then simply repeated; other errors give up.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // Follows the shell convention, so a program killed by signal 9 reports 137 and an expect file
    // can ask for that with `exit 137`.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    // Arguments are read as name and value pairs; a last name without a value is dropped, and the
    // check below then reports it if it was required.
    for (int i = 1; i + 1 < argc; i += 2)
        opt[argv[i]] = argv[i + 1];
    for (const char* need : {"--binary", "--script", "--expect", "--work"})
        if (!opt.count(need)) {
            std::cerr << "usage: glasswalk_scenario --binary PATH --script FILE --expect FILE --work DIR\n";
            return 2;
        }
    try {
        const scenarios::ExpectFile expect = scenarios::ExpectFile::parse(slurp(opt["--expect"]));
        const fs::path work = opt["--work"];
        // Without this, a trace or data file from an earlier run could satisfy the checks.
        fs::remove_all(work);
        fs::create_directories(work);
        const fs::path trace = work / "trace.jsonl";
        const fs::path data = work / "data";
        // With nothing to seed, the folder is not created, and the program is given a path that
        // does not exist yet.
        if (!expect.seededFiles().empty()) fs::create_directories(data);
        for (const auto& f : expect.seededFiles()) {
            std::ofstream out(data / f.name, std::ios::binary);
            // `parse` sets a text for every `data` line, so the optional holds a value here. No
            // newline is added.
            out << *f.text;
        }
        std::vector<std::string> args = {
            opt["--binary"], "--headless", "--script",    opt["--script"], "--trace",
            trace.string(),  "--data-dir", data.string(), "--seed",        "1"};
        args.insert(args.end(), expect.extraArgs().begin(), expect.extraArgs().end());
        const int code = spawn(args, work / "stdout.txt", work / "stderr.txt");
        auto failures = expect.check(code, slurp(trace), slurp(work / "stderr.txt"));
        for (auto& f : expect.checkFiles([&](const std::string& name) -> std::optional<std::string> {
                 // `slurp` gives the same empty string for a missing and an empty file, so
                 // existence is tested first; `nofile` lines depend on the difference.
                 if (!fs::exists(data / name)) return std::nullopt;
                 return slurp(data / name);
             }))
            failures.push_back(std::move(f));
        for (const auto& f : failures)
            std::cerr << opt["--expect"] << ": " << f << "\n";
        if (!failures.empty()) {
            std::cerr << "trace: " << trace.string() << "\nstandard error:\n" << slurp(work / "stderr.txt");
            // 1 means the run missed an expectation; 2 is kept for wrong usage and for exceptions,
            // such as a malformed expect file.
            return 1;
        }
        std::cout << "scenario passed: " << opt["--script"] << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
}

/*
 * Plays the attempts one after another, each as a HeadlessRun with its own altered copy of the
 * options. run() settles the data folder and the trace stream once; then, for each attempt,
 * prepare() fills a folder, the run plays in it and the folder is removed.
 */
#include "app/AttemptBatch.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "app/CommandLine.hpp"
#include "app/ExitCode.hpp"
#include "app/HeadlessRun.hpp"

namespace glasswalk {

namespace fs = std::filesystem;

AttemptBatch::AttemptBatch(RunOptions options, std::istream& in, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), in_(in), out_(out), err_(err) {}

bool AttemptBatch::prepare(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // Files left from an earlier batch must not mix with the fresh copy.
    fs::remove_all(to, ec);
    fs::create_directories(to, ec);
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
        // The attempt folders lie inside `from` itself; taking regular files only keeps them out
        // of the copy.
        if (ec || !entry.is_regular_file()) continue;
        fs::copy_file(entry.path(), to / entry.path().filename(), ec);
        if (ec) break;
    }
    if (!ec) return true;
    err_ << "glasswalk: --attempts: cannot prepare the data folder '" << to.string() << "': " << ec.message()
         << "\n";
    return false;
}

int AttemptBatch::run() {
    const fs::path base = HeadlessRun::prepareDataDir(options_.dataDir, err_);
    if (base.empty()) return kExitUsage;
    // One output for all the traces: a file is opened once, not truncated by every attempt.
    std::ofstream file;
    std::ostream* traceOut = &out_;
    if (!options_.tracePath.empty() && options_.tracePath != "-") {
        file.open(options_.tracePath, std::ios::binary | std::ios::trunc);
        if (!file)
            return CommandLine::badUsage(
                err_, "cannot write the trace to '" + options_.tracePath + "': " + std::strerror(errno));
        traceOut = &file;
    }
    const std::uint64_t seed = options_.seed.value_or(0);
    int code = kExitOk;
    for (std::int64_t i = 0; i < options_.attempts.value_or(0); ++i) {
        const fs::path data = base / ("attempt-" + std::to_string(i + 1));
        // Failing to prepare ends the batch at once, whereas an attempt that ends with a failing
        // code does not stop the later ones.
        if (!prepare(base, data)) return kExitFailed;
        RunOptions one = options_;
        one.attempts.reset();
        one.dataDir = data.string();
        one.seed = seed + static_cast<std::uint64_t>(i);
        // "-" sends the trace to the output stream passed below, which may be the file opened
        // above. An empty path stays empty.
        if (!one.tracePath.empty()) one.tracePath = "-";
        const int attempt = HeadlessRun(std::move(one), in_, *traceOut, err_).run();
        if (code == kExitOk) code = attempt;
        std::error_code ec;
        // An error here is dropped and leaves the exit code as it was.
        fs::remove_all(data, ec);
    }
    return code;
}

}  // namespace glasswalk

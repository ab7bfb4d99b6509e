/*
 * Chooses the trace's stream from the path: `out` itself for "-", a file this object owns for
 * another non-empty path, and none for an empty path, which still succeeds.
 */
#include "app/TraceFile.hpp"

#include <cerrno>
#include <cstring>

#include "app/CommandLine.hpp"

namespace glasswalk {

bool TraceFile::open(const std::string& path, std::ostream& out, std::ostream& err) {
    if (path == "-") {
        stream_ = &out;
    } else if (!path.empty()) {
        file_ = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
        if (!*file_) {
            CommandLine::badUsage(err, "cannot write the trace to '" + path + "': " + std::strerror(errno));
            return false;
        }
        stream_ = file_.get();
    }
    return true;
}

}  // namespace glasswalk

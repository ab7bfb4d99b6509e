/*
 * Reads a run's script text to the end, parses it against the remote key table and turns down a
 * screenshot without a window, answering with nullopt after one message on the error stream.
 */
#include "app/ScriptFile.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/CommandLine.hpp"
#include "app/RemoteKeyTable.hpp"
#include "app/ScriptError.hpp"
#include "app/ScriptRunner.hpp"
#include "content/ContentLibrary.hpp"

namespace glasswalk {

namespace {

std::string readAll(std::istream& in) {
    std::string text;
    char chunk[4096];
    // The last read usually comes up short and fails, yet its bytes count: 5000 bytes arrive as
    // 4096 and then 904, and the next pass, with gcount 0, ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    return text;
}

}  // namespace

std::optional<Script> ScriptFile::Read(const std::string& path, std::istream& in, bool windowed,
                                       std::ostream& err) {
    std::string text;
    if (path == "-") {
        text = readAll(in);
    } else {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            CommandLine::badUsage(err, "cannot read the script '" + path + "': " + std::strerror(errno));
            return std::nullopt;
        }
        text = readAll(file);
    }
    ContentLibrary content;
    const std::optional<RemoteKeyTable> keys = RemoteKeyTable::read(content);
    std::optional<Script> script;
    try {
        script = Script::parse(text, keys ? &*keys : nullptr);
    } catch (const ScriptError& e) {
        err << e.what() << "\n";
        return std::nullopt;
    }
    if (const ScriptCommand* shot = script->firstScreenshot(); shot && !windowed) {
        // The error is built only for its "script:LINE: " wording and is not thrown.
        err << ScriptError(shot->line, ScriptRunner::kNeedsWindow).what() << "\n";
        return std::nullopt;
    }
    return script;
}

}  // namespace glasswalk

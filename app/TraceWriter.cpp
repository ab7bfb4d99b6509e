/*
 * Turns facts signalled by the engine into JSON lines. The constructor subscribes to the log,
 * file, sound and vibration signals and becomes the trace sink; all of these end in record(),
 * which stamps the fact, appends its line to buffer_ and then calls the observer. flush() moves
 * the buffer to the stream at each frame's end and once more from end(). releaseEngine() has to
 * come before the engine is destroyed, since later stamps and the destructor would otherwise reach
 * through engine_.
 */
#include "app/TraceWriter.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/Engine.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/device/Device.hpp"
#include "engine/io/DataFolder.hpp"

namespace glasswalk {

namespace {
// formatLine() writes these three itself, so a record's own member of the same name would put a
// duplicate key on the line.
bool reservedMember(const std::string& name) {
    return name == "t" || name == "frame" || name == "kind";
}

std::string dumpLeaf(const engine::Trace::Members& value) {
    // Invalid UTF-8 (a damaged file's bytes, say) becomes U+FFFD instead of failing the run.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The library's number writer is not always the shortest (0.31999996 came out as
// 0.31999996000000003), so floats go through std::to_chars, which is.
void appendJson(std::string& out, const engine::Trace::Members& value) {
    if (value.is_object()) {
        out += '{';
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it != value.begin()) out += ',';
            out += dumpLeaf(engine::Trace::Members(it.key()));
            out += ':';
            appendJson(out, it.value());
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) out += ',';
            appendJson(out, value[i]);
        }
        out += ']';
    } else if (value.is_number_float() && std::isfinite(value.get<double>())) {
        // NaN and infinity go to dumpLeaf() instead, which writes null, as to_chars would give
        // text that is not JSON. The longest shortest-form double takes 24 characters, so 32 are
        // enough.
        char text[32];
        const char* end = std::to_chars(text, text + sizeof text, value.get<double>()).ptr;
        const std::string_view number(text, static_cast<std::size_t>(end - text));
        out += number;
        // A text with an exponent, such as 1e+30, already reads as a float, and .0 after it would
        // break the number.
        if (number.find_first_of(".e") == std::string_view::npos) out += ".0";  // stays a float: 1.0
    } else {
        out += dumpLeaf(value);
    }
}

std::string dumpJson(const engine::Trace::Members& value) {
    std::string out;
    appendJson(out, value);
    return out;
}
}  // namespace

TraceWriter::TraceWriter(engine::Engine& engine, std::ostream* out) : engine_(&engine), out_(out) {
    // The world's own log: lines of another world in the process are not this run's. The sink may
    // outlive the writer (the engine's teardown after release); it then drops the lines.
    logSink_ = engine.log().addSink([self = self_](engine::LogLevel level, std::string_view text) {
        if (*self)
            (*self)->record("log",
                            engine::Trace::Members{{"level", engine::logLevelName(level)}, {"text", text}});
    });
    // Unlike the log sink, this listener and the next two capture the bare this, so the destructor
    // removes them by the ids kept here.
    fileListener_ =
        engine.dataFolder().fileWritten.add([this](const std::string& name, const std::string& text) {
            record("file", engine::Trace::Members{{"name", name}, {"text", text}});
        });
    soundListener_ = engine.audio().soundStarted.add([this](const std::string& name, bool muted) {
        record("sound", engine::Trace::Members{{"name", name}, {"muted", muted}});
    });
    vibrateListener_ =
        engine.device().vibrated.add([this] { record("vibrate", engine::Trace::Members::object()); });
    engine.trace().setSink(
        [this](std::string_view kind, const engine::Trace::Members& members) { record(kind, members); });
    engine.setFrameEndCallback([this] { flush(); });
}

TraceWriter::~TraceWriter() {
    *self_ = nullptr;
    // Null after releaseEngine(): the engine may be gone by now, and detaching from it would touch
    // freed memory.
    if (!engine_) return;
    engine_->log().removeSink(logSink_);
    engine_->dataFolder().fileWritten.remove(fileListener_);
    engine_->audio().soundStarted.remove(soundListener_);
    engine_->device().vibrated.remove(vibrateListener_);
    engine_->trace().setSink(nullptr);
    engine_->setFrameEndCallback(nullptr);
}

void TraceWriter::releaseEngine() {
    // Must come before the pointer is cleared: takeStamp() does nothing without an engine, and
    // teardown records reuse the time and frame copied here.
    takeStamp();
    engine_ = nullptr;
}

void TraceWriter::takeStamp() {
    if (!engine_) return;
    t_ = engine_->clock().time();
    frame_ = engine_->clock().frameCount();
}

// For t 1.5, frame 90, kind "log" and one member level "info" this gives
// {"t":1.500,"frame":90,"kind":"log","level":"info"}. Members that are not an object add nothing
// after the kind.
std::string TraceWriter::formatLine(double t, std::uint64_t frame, std::string_view kind,
                                    const engine::Trace::Members& members) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "{\"t\":%.3f,\"frame\":%llu,\"kind\":", t,
                  static_cast<unsigned long long>(frame));
    std::string line = stamp;
    line += dumpJson(engine::Trace::Members(std::string(kind)));
    for (auto it = members.begin(); members.is_object() && it != members.end(); ++it) {
        if (reservedMember(it.key())) continue;
        line += ',';
        line += dumpJson(engine::Trace::Members(it.key()));
        line += ':';
        line += dumpJson(it.value());
    }
    line += '}';
    return line;
}

void TraceWriter::record(std::string_view kind, const engine::Trace::Members& members) {
    if (ended_) return;
    if (out_) {
        takeStamp();
        buffer_ += formatLine(t_, frame_, kind, members);
        buffer_ += '\n';
    }
    if (observer_) observer_(kind, members);
    // Checked after the line is stored. Should this error come back through the log sink, its
    // record has only level and text, neither reserved, so the recursion ends there.
    if (members.is_object())
        for (auto it = members.begin(); it != members.end(); ++it)
            if (reservedMember(it.key()))
                engine::Log::error("trace: the member name '" + it.key() + "' is taken; left out of a '" +
                                   std::string(kind) + "' record");
}

void TraceWriter::start(std::uint64_t seed, const std::string& dataDir) {
    record("start", engine::Trace::Members{{"v", 1}, {"seed", seed}, {"dataDir", dataDir}});
}

void TraceWriter::end(int exitCode) {
    record("end", engine::Trace::Members{{"exit", exitCode}});
    // Set only after the last record, which record() would otherwise drop.
    ended_ = true;
    flush();
}

void TraceWriter::flush() {
    if (!out_ || buffer_.empty()) return;
    out_->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    out_->flush();
    // The flag stays set, and the buffer is cleared even after a failure, so a broken output
    // cannot make it grow.
    if (out_->fail()) writeFailed_ = true;
    buffer_.clear();
}

}  // namespace glasswalk

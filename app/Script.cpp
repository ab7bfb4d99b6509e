/*
 * Turns script text into a list of checked commands, so that mistakes are reported with their line
 * before anything runs. Script::parse cuts the text into lines, tokenize cuts a line into words,
 * and parseLine picks the command and passes a LineReader to the matching parse function, which
 * fills one ScriptCommand. InputState travels from line to line so that touch, mouse and drag
 * commands can be checked against earlier ones. Errors leave as ScriptError, thrown by tokenize or
 * by LineReader's fail, and end the parse at the first one.
 */
#include "app/Script.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "app/AdWords.hpp"
#include "app/RemoteKeyTable.hpp"
#include "app/ScriptError.hpp"
#include "engine/services/SandboxConsent.hpp"

namespace glasswalk {

namespace {

using Op = ScriptCommand::Op;

// The quotes are stripped from text, so quoted is what still tells "none" in quotes from the bare
// word.
struct Token {
    std::string text;
    bool quoted = false;
};

// Every kind of record the game writes (the runner's own start and end records are not waited for).
constexpr std::array<std::string_view, 21> kWatchableKinds = {
    "log",         "file", "sound", "vibrate", "event",   "screen", "analytics",
    "attribution", "ad",   "panel", "bot",     "notice",  "track",  "input",
    "drag",        "pose", "wall",  "bar",     "service", "focus",  "effect"};

// Carriage return counts as space so that scripts with Windows line ends parse alike. Newline is
// absent because parse has already split on it.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Splits a line into words; a word may be "double quoted" to hold spaces or '#'. Stops at a comment.
std::vector<Token> tokenize(std::string_view line, int lineNo, std::string& source) {
    std::vector<Token> tokens;
    // end marks where the command's own text stops: at the comment, or at the end of the line.
    std::size_t i = 0, end = line.size();
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            end = i;
            break;
        }
        Token t;
        if (line[i] == '"') {
            // There is no escape character: the next quote closes the word. An empty pair of
            // quotes gives an empty word, which later checks must expect.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) throw ScriptError(lineNo, "unterminated quote");
            t.text = std::string(line.substr(i + 1, close - i - 1));
            t.quoted = true;
            i = close + 1;
            // Refuses input such as "a"b, which would otherwise become two words without a space
            // between them.
            if (i < line.size() && !isSpace(line[i]) && line[i] != '#')
                throw ScriptError(lineNo, "a closing quote must be followed by a space");
        } else {
            const std::size_t start = i;
            // A # ends a bare word even without a space before it: tap Play#now reads the name
            // Play. Quotes keep the #.
            while (i < line.size() && !isSpace(line[i]) && line[i] != '#')
                ++i;
            t.text = std::string(line.substr(start, i - start));
        }
        tokens.push_back(std::move(t));
    }
    // source keeps the command as written, quotes and inner spacing included, without the comment
    // and the outer spaces.
    std::string_view kept = line.substr(0, end);
    while (!kept.empty() && isSpace(kept.back()))
        kept.remove_suffix(1);
    while (!kept.empty() && isSpace(kept.front()))
        kept.remove_prefix(1);
    source = std::string(kept);
    return tokens;
}

// Reads the words of one command, with messages naming the command and what it expects.
class LineReader {
  public:
    // The reader owns the words, and nothing adds or removes any later, so references returned by
    // word and command hold as long as the reader.
    LineReader(std::vector<Token> tokens, int line) : tokens_(std::move(tokens)), line_(line) {}

    [[noreturn]] void fail(const std::string& message) const { throw ScriptError(line_, message); }

    bool more() const { return next_ < tokens_.size(); }
    // Needs a word to be left; finish calls it only after more has said so.
    const std::string& peek() const { return tokens_[next_].text; }
    // Whether the word read last was written in double quotes.
    bool lastQuoted() const { return next_ > 0 && tokens_[next_ - 1].quoted; }
    // The next word, or an error saying what the command expects.
    const std::string& word(std::string_view usage) {
        // The command's name leads the message, which is why the parse functions call setName as
        // they learn more of the command.
        if (!more()) fail(name_ + ": expected " + std::string(usage));
        return tokens_[next_++].text;
    }
    // Reads without a check, since parse skips lines that have no words.
    const std::string& command() {
        name_ = tokens_[next_++].text;
        return name_;
    }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }

    // isDecimal has already accepted the whole text, so the second conversion cannot fail and its
    // result is not tested.
    double number(const std::string& text, std::string_view what) const {
        if (!Script::isDecimal(text))
            fail(name_ + ": " + std::string(what) + " must be a decimal number, got '" + text + "'");
        double v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
        return v;
    }
    // Both limits are allowed values. The message repeats the number as the script wrote it.
    double ranged(const std::string& text, std::string_view what, double lo, double hi) const {
        const double v = number(text, what);
        if (v < lo || v > hi)
            fail(name_ + ": " + std::string(what) + " must be from " + trimmed(lo) + " to " + trimmed(hi) +
                 ", got " + text);
        return v;
    }
    // A viewport point "X [Y]" (Y defaults to 0.5).
    glm::vec2 point(std::string_view usage) {
        // X is read in a statement of its own before Y, because the order of the words decides
        // which is which.
        const double x = ranged(word(usage), "X", 0, 1);
        const double y = more() ? ranged(word(usage), "Y", 0, 1) : 0.5;
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    // Each command ends with this check, so a surplus word is an error and is not silently
    // dropped.
    void finish(std::string_view usage) const {
        if (more()) fail(name_ + ": unexpected '" + peek() + "' (expected " + std::string(usage) + ")");
    }

  private:
    // Shortens the six decimals of to_string: 0.500000 becomes 0.5, and 1.000000 becomes "1." and
    // then 1. Zeros before the point survive, because the trimming stops at the point, so 100
    // stays 100.
    static std::string trimmed(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
    std::vector<Token> tokens_;
    std::size_t next_ = 0;
    int line_;
    std::string name_;
};

std::string joinKinds() {
    std::string out;
    for (auto k : kWatchableKinds) {
        if (!out.empty()) out += ", ";
        out += k;
    }
    return out;
}

// Refuses paths with an empty part: a leading, trailing or doubled slash.
bool validPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    return path.find("//") == std::string::npos;
}

// A file name that ends in ".png" (any case) and is more than the ending.
bool pngName(const std::string& path) {
    // The length test must come first, since substr below would be given a wrapped-around start
    // for a shorter text.
    if (path.size() < 4 || path.back() == '/') return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
    const std::size_t slash = path.find_last_of('/');
    // Counts the part after the last slash: out/a.png has 5 characters there and passes, while
    // out/.png has 4 and is refused.
    const std::size_t nameLength = slash == std::string::npos ? path.size() : path.size() - slash - 1;
    return ext == ".png" && nameLength > 4;
}

// Where the finger and the mouse button are as the script goes, for the checks of later lines.
struct InputState {
    // Line numbers start at 1, so 0 is free to mean up.
    int fingerSince = 0;  // line of the touch down; 0 while up
    int buttonSince = 0;  // line of the mouse down; 0 while up
};

// Also finishes the line, so its caller must not expect more words.
bool onOff(LineReader& r) {
    const std::string& w = r.word("on or off");
    if (w != "on" && w != "off") r.fail(r.name() + ": expected on or off, got '" + w + "'");
    r.finish("on or off");
    return w == "on";
}

void parseTouch(LineReader& r, ScriptCommand& c, InputState& s) {
    constexpr std::string_view kSubs = "down, move, hold or up";
    // Tested before word so that the message names the choices in the same form as the one for a
    // wrong choice.
    if (!r.more()) r.fail("touch: expected " + std::string(kSubs));
    const std::string sub = r.word(kSubs);
    r.setName("touch " + sub);
    if (sub == "down" || sub == "move") {
        c.op = sub == "down" ? Op::TouchDown : Op::TouchMove;
        c.at = r.point("X [Y]");
        r.finish("X [Y]");
    } else if (sub == "hold" || sub == "up") {
        c.op = sub == "hold" ? Op::TouchHold : Op::TouchUp;
        r.finish("nothing more");
    } else {
        r.fail("touch: expected " + std::string(kSubs) + ", got '" + sub + "'");
    }
    // The state is checked after the words, so a misspelt line is reported as such first. Move,
    // hold and up all need a finger that is down; down needs one that is up.
    if (c.op == Op::TouchDown) {
        if (s.fingerSince)
            r.fail("touch down: the finger is already down (since line " + std::to_string(s.fingerSince) +
                   ")");
        // Remembers the line for the message of a second touch down.
        s.fingerSince = c.line;
    } else {
        if (!s.fingerSince) r.fail(r.name() + ": no finger is down");
        if (c.op == Op::TouchUp) s.fingerSince = 0;
    }
}

void parseMouse(LineReader& r, ScriptCommand& c, InputState& s) {
    constexpr std::string_view kSubs = "down, move or up";
    if (!r.more()) r.fail("mouse: expected " + std::string(kSubs));
    const std::string sub = r.word(kSubs);
    r.setName("mouse " + sub);
    if (sub == "down" || sub == "move") {
        c.op = sub == "down" ? Op::MouseDown : Op::MouseMove;
        c.at = r.point("X [Y]");
        r.finish("X [Y]");
    } else if (sub == "up") {
        c.op = Op::MouseUp;
        r.finish("nothing more");
    } else {
        r.fail("mouse: expected " + std::string(kSubs) + ", got '" + sub + "'");
    }
    // Unlike a finger, the mouse may move with its button up, so a move is not checked and changes
    // nothing.
    if (c.op == Op::MouseDown) {
        if (s.buttonSince)
            r.fail("mouse down: the button is already down (since line " + std::to_string(s.buttonSince) +
                   ")");
        s.buttonSince = c.line;
    } else if (c.op == Op::MouseUp) {
        if (!s.buttonSince) r.fail("mouse up: the button is not down");
        s.buttonSince = 0;
    }
}

// Checks the kind against the list, as a misspelt one would never match a record. The name is
// taken as it is.
void parseUntil(LineReader& r, ScriptCommand& c) {
    constexpr std::string_view kUsage = "KIND NAME [timeout S]";
    c.op = Op::Until;
    c.kind = r.word(kUsage);
    if (std::find(kWatchableKinds.begin(), kWatchableKinds.end(), c.kind) == kWatchableKinds.end())
        r.fail("until: unknown record kind '" + c.kind + "' (one of " + joinKinds() + ")");
    c.name = r.word(kUsage);
    // Set first, so that it stands when no timeout follows.
    c.seconds = Script::kDefaultUntilTimeout;
    if (r.more()) {
        const std::string& w = r.word(kUsage);
        if (w != "timeout") r.fail("until: expected 'timeout S' after the name, got '" + w + "'");
        const std::string& s = r.word("a number of seconds after 'timeout'");
        c.seconds = r.number(s, "the timeout");
        // Zero is refused here, unlike in wait, which accepts it.
        if (c.seconds <= 0 || c.seconds > Script::kMaxSeconds)
            r.fail("until: the timeout must be more than 0 and at most 86400 seconds, got " + s);
    }
    r.finish(kUsage);
}

void parseDrag(LineReader& r, ScriptCommand& c, const InputState& s) {
    constexpr std::string_view kUsage = "DX [over S]";
    c.op = Op::Drag;
    // The sign gives the direction, so -0.25 is as valid as 0.25.
    c.dx = static_cast<float>(r.ranged(r.word(kUsage), "DX", -1, 1));
    c.seconds = Script::kDefaultDragSeconds;
    if (r.more()) {
        const std::string& w = r.word(kUsage);
        if (w != "over") r.fail("drag: expected 'over S' after DX, got '" + w + "'");
        // A duration of 0 is allowed.
        c.seconds = r.ranged(r.word("a number of seconds after 'over'"), "S", 0, Script::kMaxSeconds);
    }
    r.finish(kUsage);
    // A drag needs the button up at its start. It leaves the state as it is, so another drag or a
    // mouse down may follow it.
    if (s.buttonSince)
        r.fail("drag: the mouse button is already down (since line " + std::to_string(s.buttonSince) + ")");
}

void parseAnalytics(LineReader& r, ScriptCommand& c) {
    constexpr std::string_view kOutcomes = "available, unavailable, late S or never";
    c.op = Op::Analytics;
    c.name = r.word(kOutcomes);
    if (c.name != "available" && c.name != "unavailable" && c.name != "late" && c.name != "never")
        r.fail("analytics: expected " + std::string(kOutcomes) + ", got '" + c.name + "'");
    r.setName("analytics " + c.name);
    // Only late takes a number. After the other words a number is caught by finish as unexpected.
    if (c.name == "late") c.seconds = r.ranged(r.word("a number of seconds"), "S", 0, Script::kMaxSeconds);
    r.finish("nothing more");
}

// The seconds an outcome takes after its word: required, optional (then `fallback`) or none.
void outcomeSeconds(LineReader& r, ScriptCommand& c, AdWords::Seconds rule, double fallback) {
    // An optional number is read only if a word is left, and a required one is always read, so its
    // absence becomes an error. With the rule for none, a number given anyway falls through to
    // finish.
    if (rule == AdWords::Seconds::Required || (rule == AdWords::Seconds::Optional && r.more()))
        c.seconds = r.ranged(r.word("a number of seconds"), "S", 0, Script::kMaxSeconds);
    else
        c.seconds = fallback;
    r.finish("nothing more");
}

void parseAd(LineReader& r, ScriptCommand& c) {
    c.op = Op::Ad;
    c.kind = r.word("FORMAT OUTCOME");
    if (!AdWords::isFormat(c.kind))
        r.fail("ad: unknown format '" + c.kind + "' (one of " + AdWords::formats() + ")");
    // From here on messages start with the format as well, as in "ad FORMAT: expected an outcome".
    r.setName("ad " + c.kind);
    c.name = r.word("an outcome (one of " + AdWords::outcomes(c.kind) + ")");
    // The outcome is looked up together with the format, so a word must belong to that very
    // format. The entry found also says whether seconds follow and which default applies.
    const AdWords::Word* w = AdWords::find(c.kind, c.name);
    if (!w)
        r.fail("ad " + c.kind + ": unknown outcome '" + c.name + "' (one of " + AdWords::outcomes(c.kind) +
               ")");
    r.setName("ad " + c.kind + " " + c.name);
    outcomeSeconds(r, c, w->seconds, w->defaultSeconds);
}

void parseConsent(LineReader& r, ScriptCommand& c) {
    constexpr std::string_view kOutcomes =
        "not_required, form_accept [S], form_decline [S], info_error, form_error or never";
    c.op = Op::Consent;
    c.name = r.word(kOutcomes);
    // The two form outcomes are the ones that may carry seconds, so this one flag decides both the
    // wording check and the rule passed on below.
    const bool form = c.name == "form_accept" || c.name == "form_decline";
    if (!form && c.name != "not_required" && c.name != "info_error" && c.name != "form_error" &&
        c.name != "never")
        r.fail("consent: expected " + std::string(kOutcomes) + ", got '" + c.name + "'");
    r.setName("consent " + c.name);
    outcomeSeconds(r, c, form ? AdWords::Seconds::Optional : AdWords::Seconds::None,
                   form ? engine::SandboxConsent::kDefaultFormSeconds : 0);
}

void parseRemote(LineReader& r, ScriptCommand& c, const RemoteKeyTable* keys) {
    c.op = Op::Remote;
    c.kind = r.word("KEY VALUE (or KEY none)");
    c.name = r.word("KEY VALUE (or KEY none)");
    // A quoted "none" is the text none.
    c.on = r.lastQuoted() || c.name != "none";
    // on says whether there is a value; the name is emptied so that the bare word none cannot be
    // taken for one.
    if (!c.on) c.name.clear();
    r.finish("KEY VALUE");
    // Without a table the syntax alone is checked, and any key and value are accepted.
    if (!keys) return;
    // A missing value is passed as nullopt and not as empty text, because an empty quoted value is
    // a real one and is held to the key's type.
    if (const std::string why = keys->problem(c.kind, c.on ? std::optional(c.name) : std::nullopt);
        !why.empty())
        r.fail("remote: " + why);
}

void parseFetch(LineReader& r, ScriptCommand& c) {
    constexpr std::string_view kOutcomes = "ok, fail, late S or never";
    c.op = Op::Fetch;
    c.name = r.word(kOutcomes);
    if (c.name != "ok" && c.name != "fail" && c.name != "late" && c.name != "never")
        r.fail("fetch: expected " + std::string(kOutcomes) + ", got '" + c.name + "'");
    r.setName("fetch " + c.name);
    // late must name its seconds; the other outcomes get 0 and may not have any.
    outcomeSeconds(r, c, c.name == "late" ? AdWords::Seconds::Required : AdWords::Seconds::None, 0);
}

void parseClock(LineReader& r, ScriptCommand& c) {
    c.op = Op::Clock;
    const std::string& w = r.word("+S (seconds ahead)");
    // A lone + is too short and fails here, before its empty rest is read as a number.
    if (w.size() < 2 || w.front() != '+') r.fail("clock: expected +S (seconds ahead), got '" + w + "'");
    // Just one sign is cut off. "+-5" then fails the range and "++5" is no decimal number, so the
    // clock cannot be sent backwards.
    c.seconds = r.ranged(w.substr(1), "S", 0, Script::kMaxClockJump);
    r.finish("+S");
}

// keys may be null; it matters to the remote command alone. state is changed by touch and mouse
// lines and read by drag.
ScriptCommand parseLine(std::vector<Token> tokens, int lineNo, std::string source, InputState& state,
                        const RemoteKeyTable* keys) {
    ScriptCommand c;
    c.line = lineNo;
    c.source = std::move(source);
    LineReader r(std::move(tokens), lineNo);
    const std::string cmd = r.command();
    if (cmd == "wait") {
        c.op = Op::Wait;
        c.seconds = r.ranged(r.word("a number of seconds"), "S", 0, Script::kMaxSeconds);
        r.finish("S");
    } else if (cmd == "frames") {
        c.op = Op::Frames;
        const std::string& w = r.word("a whole number of frames");
        std::int64_t n = 0;
        // The end pointer is compared as well, since from_chars stops quietly at the first
        // character that does not fit: 3.5 would read as 3.
        auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
        // Sixty frames for each second of the longest wait.
        constexpr std::int64_t kMax = static_cast<std::int64_t>(Script::kMaxSeconds) * 60;
        // A number too large for 64 bits also ends here, through the error code, and not in the
        // range check.
        if (ec != std::errc() || ptr != w.data() + w.size())
            r.fail("frames: N must be a whole number, got '" + w + "'");
        if (n < 0 || n > kMax) r.fail("frames: N must be from 0 to " + std::to_string(kMax) + ", got " + w);
        c.count = n;
        r.finish("N");
    } else if (cmd == "until") {
        parseUntil(r, c);
    } else if (cmd == "touch") {
        parseTouch(r, c, state);
    } else if (cmd == "mouse") {
        parseMouse(r, c, state);
    } else if (cmd == "drag") {
        parseDrag(r, c, state);
    } else if (cmd == "tap") {
        c.op = Op::Tap;
        c.name = r.word("the name of a scene object");
        if (!validPath(c.name))
            r.fail("tap: '" + c.name + "' is not an object name or a path 'parent/child'");
        r.finish("NAME");
    } else if (cmd == "key") {
        c.op = Op::Key;
        c.name = r.word("a key (escape)");
        if (c.name != "escape") r.fail("key: expected escape, got '" + c.name + "'");
        r.finish("KEY");
    } else if (cmd == "network" || cmd == "focus") {
        c.op = cmd == "network" ? Op::Network : Op::Focus;
        // onOff has already checked the end of the line, so there is no finish here.
        c.on = onOff(r);
    } else if (cmd == "ad") {
        parseAd(r, c);
    } else if (cmd == "consent") {
        parseConsent(r, c);
    } else if (cmd == "analytics") {
        parseAnalytics(r, c);
    } else if (cmd == "remote") {
        parseRemote(r, c, keys);
    } else if (cmd == "fetch") {
        parseFetch(r, c);
    } else if (cmd == "clock") {
        parseClock(r, c);
    } else if (cmd == "screenshot") {
        c.op = Op::Screenshot;
        c.name = r.word("a file name ending in .png");
        if (!pngName(c.name)) r.fail("screenshot: '" + c.name + "' is not a file name ending in .png");
        r.finish("FILE.png");
    } else if (cmd == "layout") {
        c.op = Op::Layout;
        c.name = r.word("a file name");
        // An empty name can come from a pair of quotes, and testing for it first keeps back from
        // being called on an empty string.
        if (c.name.empty() || c.name.back() == '/') r.fail("layout: '" + c.name + "' is not a file name");
        r.finish("FILE");
    } else if (cmd == "quit") {
        c.op = Op::Quit;
        r.finish("nothing more");
    } else {
        r.fail("unknown command '" + cmd + "'");
    }
    return c;
}

}  // namespace

// The whole text must be one number. The fixed format leaves the e of 1e5 unread, so last is not
// reached and it is refused; a leading plus or space is refused too.
bool Script::isDecimal(std::string_view text) {
    double v = 0;
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), last, v, std::chars_format::fixed);
    // from_chars also accepts inf and nan, which the finite test keeps out.
    return ec == std::errc() && ptr == last && std::isfinite(v);
}

Script Script::parse(std::string_view text, const RemoteKeyTable* keys) {
    Script script;
    // Lives outside the loop so that a touch on one line is known to the lines after it.
    InputState state;
    int lineNo = 0;
    std::size_t pos = 0;
    // The bound includes the size, so a last line without a newline is read, and empty text counts
    // as one blank line.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        // Blank and comment lines are counted too, so the numbers in messages match the text as an
        // editor shows it.
        ++lineNo;
        std::string source;
        std::vector<Token> tokens = tokenize(text.substr(pos, nl - pos), lineNo, source);
        if (!tokens.empty())
            script.commands_.push_back(parseLine(std::move(tokens), lineNo, std::move(source), state, keys));
        // For the last line nl is the size, so pos passes it and the loop ends.
        pos = nl + 1;
    }
    return script;
}

// Null when no command takes a screenshot. The pointer leads into the script's own list and must
// not outlive it.
const ScriptCommand* Script::firstScreenshot() const {
    auto it = std::find_if(commands_.begin(), commands_.end(),
                           [](const ScriptCommand& c) { return c.op == Op::Screenshot; });
    return it == commands_.end() ? nullptr : &*it;
}

// True as soon as one until is present, as that is the command that waits for a record.
bool Script::watchesRecords() const {
    return std::any_of(commands_.begin(), commands_.end(),
                       [](const ScriptCommand& c) { return c.op == Op::Until; });
}

}  // namespace glasswalk

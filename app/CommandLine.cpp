/*
 * Describes the command line to CLI11, checks the arguments and turns them into a RunOptions.
 * Validators refuse a bad value while CLI11 parses; parse() then checks the rules that join
 * several options and converts the texts and numbers into their final fields. Each refusal goes
 * through badUsage(), so a bad command line ends with one message, the usage line and kExitUsage.
 * An Outcome carries either options to run with or just an exit code.
 */
#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

#include "app/ExitCode.hpp"
#include "common/EnumText.hpp"

namespace glasswalk {

namespace {

// A raw string, so the line breaks and indents appear in the help as they are typed here.
const char* const kFooter = R"(Script commands (one a line, # starts a comment):
  wait S | frames N | until KIND NAME [timeout S]
  touch down X [Y] | touch move X [Y] | touch hold | touch up
  mouse down X [Y] | mouse move X [Y] | mouse up | drag DX [over S]
  tap NAME | key escape | network on|off | focus on|off | clock +S | screenshot FILE.png (--window only) | layout FILE | quit
  ad FORMAT OUTCOME [S] | consent OUTCOME [S] | analytics available|unavailable|late S|never
  remote KEY VALUE|none | fetch ok|fail|late S|never
Exit codes: 0 ran to the end; 2 bad usage or a script error; 3 an until timed out; 4 the program failed.)";

// As with all the validators here, func_ returns an empty text to accept a value and the message
// to show otherwise, and name_ is CLI11's label for the check.
struct FiniteNonNegative : CLI::Validator {
    FiniteNonNegative() {
        name_ = "SECONDS";
        func_ = [](const std::string& text) {
            double v = 0;
            // The test for finiteness is needed beside v < 0: a NaN compares false with
            // everything, and infinity is not below 0.
            if (!CLI::detail::lexical_cast(text, v) || !std::isfinite(v) || v < 0)
                return std::string("must be a finite number of seconds, 0 or more: ") + text;
            return std::string();
        };
    }
};

// Digits only, within the type's range: CLI11 would take "-1" for an unsigned option and wrap it
// round, and saturate a number too large.
template <typename Int>
struct WholeNumber : CLI::Validator {
    // The type parameter should match the variable the option fills, since it sets the upper limit
    // both in the test and in the message.
    WholeNumber() {
        name_ = "WHOLE";
        func_ = [](const std::string& text) {
            Int value{};
            const char* last = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), last, value);
            // Each test stops a different input: "12x" leaves ptr at the x, a number too large
            // sets ec, and a minus sign is refused by itself because a signed type would read it.
            if (text.empty() || text.front() == '-' || ec != std::errc() || ptr != last)
                return "must be a whole number from 0 to " + std::to_string(std::numeric_limits<Int>::max()) +
                       ": " + text;
            return std::string();
        };
    }
};

// WIDTHxHEIGHT in points, each from 64 to 8192.
struct WindowSize : CLI::Validator {
    // The test is parseWindowSize() itself, so a text that passes here also converts when parse()
    // calls it again.
    WindowSize() {
        name_ = "WxH";
        func_ = [](const std::string& text) {
            if (!CommandLine::parseWindowSize(text))
                return "must be WIDTHxHEIGHT, each from " + std::to_string(CommandLine::kMinWindow) + " to " +
                       std::to_string(CommandLine::kMaxWindow) + ": " + text;
            return std::string();
        };
    }
};

// The ending is compared in lower case, so "Shot.PNG" passes. A bare ".png" is refused, as it has
// no name before the ending.
struct PngFile : CLI::Validator {
    PngFile() {
        name_ = "FILE.png";
        func_ = [](const std::string& text) {
            std::string ext = std::filesystem::path(text).extension().string();
            // tolower() is undefined for negative values, which a plain char can hold for bytes
            // outside ASCII; hence the cast first.
            for (char& c : ext)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (ext != ".png" || std::filesystem::path(text).filename() == ".png")
                return "must be a file name ending in .png: " + text;
            return std::string();
        };
    }
};

// A drag value: a finite number from 0 to 1.
struct DragValue : CLI::Validator {
    // `what` is the noun in the message, so one check serves both the drag value and the bot's
    // skill: "must be a skill from 0 to 1: 2".
    explicit DragValue(std::string what = "a drag value") {
        name_ = "V";
        func_ = [what = std::move(what)](const std::string& text) {
            double v = 0;
            if (!CLI::detail::lexical_cast(text, v) || !std::isfinite(v) || v < 0 || v > 1)
                return "must be " + what + " from 0 to 1: " + text;
            return std::string();
        };
    }
};

// A theme or level by its number from 1 or by its enumeration name ("Theme_02", "Level_05").
template <NamedEnum E>
std::optional<E> parseOrdinal(const std::string& text) {
    // Names are tried before numbers. A text that is neither, or a number outside 1 to the count
    // of names, gives nullopt, and the caller words the message.
    if (auto named = FromText<E>(text)) return named;
    int n = 0;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), last, n);
    if (text.empty() || ec != std::errc() || ptr != last || n < 1 || n > static_cast<int>(EnumCount<E>()))
        return std::nullopt;
    // Numbers count from 1 and the enumeration from 0, so "3" becomes the value 2. This relies on
    // the enumerators running from 0 without gaps.
    return static_cast<E>(n - 1);
}

// Builds the allowed range from the enumeration's own texts, so the message follows when a theme
// or level is added. The list must not be empty, as its first and last names are quoted.
template <NamedEnum E>
std::string ordinalProblem(const char* what, const std::string& text) {
    const auto& texts = EnumTexts<E>::texts;
    return std::string("--view-map: ") + what + " must be 1 to " + std::to_string(texts.size()) + " or " +
           std::string(texts.front()) + " ... " + std::string(texts.back()) + ": " + text;
}

}  // namespace

// The text is split at the first 'x' and both halves must be whole numbers in range: "540x960"
// gives 540 and 960. In "100x200x3" the second half is "200x3", which is refused for the
// characters left over.
std::optional<std::pair<int, int>> CommandLine::parseWindowSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto whole = [](const char* first, const char* last) -> std::optional<int> {
        int v = 0;
        auto [ptr, ec] = std::from_chars(first, last, v);
        // An empty half, as in "x960", is caught by first == last before *first is read.
        if (first == last || *first == '-' || *first == '+' || ec != std::errc() || ptr != last)
            return std::nullopt;
        if (v < kMinWindow || v > kMaxWindow) return std::nullopt;
        return v;
    };
    const auto w = whole(text.data(), text.data() + x);
    const auto h = whole(text.data() + x + 1, text.data() + text.size());
    if (!w || !h) return std::nullopt;
    return std::make_pair(*w, *h);
}

const char* CommandLine::usage() {
    return "usage: glasswalk [--headless] [--script FILE] [--trace FILE] [--data-dir DIR] [--seed N] "
           "[--frames N | --seconds S] [--autoplay [--autoplay-skill K]] [--platform android|desktop] "
           "[--showcase] [--window [WxH]] "
           "[--screenshot FILE.png] "
           "[--check-content [DIR]] [--view-map THEME LEVEL [--asset MapSO|MapSO_New] [--value V]]  "
           "(glasswalk --help for more)";
}

// Returns the exit code as well as printing, so a caller can report and return in one statement.
int CommandLine::badUsage(std::ostream& err, const std::string& message) {
    err << "glasswalk: " << message << "\n" << usage() << "\n";
    return kExitUsage;
}

// The options are bound to local variables that CLI11 writes during cli.parse(), so those
// variables must outlive that call. The option pointers are kept where a later step asks whether
// the option was given or ties it to another.
CommandLine::Outcome CommandLine::parse(const std::vector<std::string>& args, std::ostream& out,
                                        std::ostream& err) {
    CLI::App cli{"Glasswalk: fit through the glass walls.", "glasswalk"};
    cli.footer(kFooter);
    RunOptions o;
    // Plain numbers stand in for the optional fields of RunOptions while parsing. They are copied
    // at the end only if the option was given, which keeps "--seed 0" apart from no seed at all.
    std::uint64_t seed = 0;
    std::int64_t frames = 0;
    double seconds = 0;

    cli.add_flag("--headless", o.headless,
                 "Run without a window on the simulated clock (exact 1/60 s frames)");
    auto* script =
        cli.add_option("--script", o.scriptPath,
                       "Run the commands of FILE ('-': standard input); the run ends with the script")
            ->type_name("FILE");
    cli.add_option("--trace", o.tracePath, "Write the trace as JSON Lines to FILE ('-': standard output)")
        ->type_name("FILE");
    cli.add_option("--data-dir", o.dataDir,
                   "Persistent data folder (save files, preferences), created if missing; default "
                   "$XDG_DATA_HOME/glasswalk, else ~/.local/share/glasswalk")
        ->type_name("DIR");
    cli.add_option("--content-dir", o.contentDir,
                   "The game's content folder; default share/glasswalk/content beside the program's bin/")
        ->type_name("DIR");
    auto* seedOpt =
        cli.add_option("--seed", seed, "Seed of the random generator; the same seed gives the same run")
            ->type_name("N")
            ->check(WholeNumber<std::uint64_t>());
    auto* framesOpt = cli.add_option("--frames", frames, "Without a script: run N frames, then exit")
                          ->type_name("N")
                          ->check(WholeNumber<std::int64_t>());
    auto* secondsOpt =
        cli.add_option("--seconds", seconds, "Without a script: run S seconds of game clock, then exit")
            ->type_name("S")
            ->check(FiniteNonNegative());
    auto* autoplayOpt = cli.add_flag("--autoplay", o.autoplay,
                                     "Hand the input to the autoplay bot: it taps to start and drags "
                                     "through the level as a person would");
    // needs() makes CLI11 refuse a skill without --autoplay.
    cli.add_option("--autoplay-skill", o.autoplaySkill,
                   "With --autoplay: the bot's skill, 0 to 1 (default 1: reacts quickly, lands "
                   "exactly, never lapses)")
        ->type_name("K")
        ->check(DragValue("a skill"))
        ->needs(autoplayOpt);
    std::string platform;
    auto* platformOpt =
        cli.add_option("--platform", platform,
                       "With --headless: the device the run counts as; android reads touches, desktop "
                       "(the default) the mouse")
            ->type_name("android|desktop")
            ->check(CLI::IsMember({"android", "desktop"}));
    cli.add_flag("--showcase", o.showcase, "Show the engine showcase instead of the game");
    std::string windowSize;
    // expected(0, 1) makes the size optional: a bare --window counts as given and leaves
    // windowSize empty.
    auto* windowOpt = cli.add_option("--window", windowSize,
                                     "The window, its size in points (default 540x960); with --script the "
                                     "script's frames run in it")
                          ->type_name("[WxH]")
                          ->expected(0, 1)
                          ->check(WindowSize());
    auto* shotOpt = cli.add_option("--screenshot", o.screenshotPath,
                                   "Window only: after --frames N, write the last frame to FILE.png and exit")
                        ->type_name("FILE.png")
                        ->check(PngFile());
    std::string checkDir;
    // The folder may be left out here too; an empty checkDir then stands for the game's own
    // content folder, which runApp() fills in.
    auto* checkOpt = cli.add_option("--check-content", checkDir,
                                    "Check every content file and invariant (default: the game's content "
                                    "folder); prints file:field: problem lines, exit 1 on any")
                         ->type_name("[DIR]")
                         ->expected(0, 1);
    std::vector<std::string> viewMap;
    // expected(2) is what makes reading viewMap[0] and viewMap[1] below valid once the option is
    // present.
    auto* viewOpt =
        cli.add_option("--view-map", viewMap,
                       "Show map THEME LEVEL (numbers from 1, or Theme_01, Level_01 ...) from the "
                       "player's camera instead of the showcase")
            ->type_name("THEME LEVEL")
            ->expected(2);
    std::string asset;
    auto* assetOpt = cli.add_option("--asset", asset, "With --view-map: the map asset (default MapSO)")
                         ->type_name("MapSO|MapSO_New")
                         ->check(CLI::IsMember({"MapSO", "MapSO_New"}))
                         ->needs(viewOpt);
    double value = 0;
    auto* valueOpt = cli.add_option("--value", value,
                                    "With --view-map: the drag value 0..1 the character shows (default "
                                    "the level's start point)")
                         ->type_name("V")
                         ->check(DragValue())
                         ->needs(viewOpt);
    // The showcase and the map view would each replace the scene, and a content check runs no
    // scene, so the map view goes with neither.
    viewOpt->excludes("--showcase");
    viewOpt->excludes(checkOpt);
    // Tools only (tools/win-rates): many fresh bot attempts in one process.
    std::string attempts;
    auto* attemptsOpt = cli.add_option("--attempts", attempts, "")->group("");
    // Scenario tests only: a probe object that logs input, focus and reachability.
    cli.add_flag("--probe", o.probe, "")->group("");
    // Layout tests only: a headless view of another shape (the traces of such runs are not the contract's).
    std::string headlessView;
    auto* headlessViewOpt =
        cli.add_option("--headless-view", headlessView, "")->group("")->check(WindowSize());
    // A run takes one way of ending: a number of frames, a number of seconds or the end of its
    // script. These three lines exclude each pair.
    framesOpt->excludes(secondsOpt);
    script->excludes(framesOpt);
    script->excludes(secondsOpt);

    // The pointers refer to the strings in `args`, which outlive the parse. One more place is
    // reserved for the name added when `args` is empty, since CLI11 takes the first entry as the
    // program name.
    std::vector<const char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args)
        argv.push_back(a.c_str());
    if (argv.empty()) argv.push_back("glasswalk");
    try {
        cli.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
        // Asking for help arrives as an exception too. CallForHelp derives from ParseError, so its
        // handler has to stand first, or help would be reported as bad usage.
        out << cli.help();
        return {std::nullopt, kExitOk};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, badUsage(err, e.what())};
    }
    auto usageError = [&](const std::string& message) -> Outcome {
        return {std::nullopt, badUsage(err, message)};
    };
    // Set even when checkDir is empty: the presence of the field asks for the check, and its text
    // says where.
    if (checkOpt->count()) o.checkContent = checkDir;
    if (shotOpt->count()) {
        if (o.headless) return usageError("--screenshot needs the window; it cannot go with --headless");
        // The frame count decides which frame is the last one. The validator has already refused
        // negative numbers, so frames < 1 stops 0, which would leave no frame to write.
        if (!framesOpt->count() || frames < 1)
            return usageError("--screenshot needs --frames N, N of 1 or more");
    }
    if (windowOpt->count()) {
        if (o.headless) return usageError("--window cannot go with --headless");
        o.windowAsked = true;
        // Without a size the field stays unset and only windowAsked records the option.
        if (!windowSize.empty()) o.window = parseWindowSize(windowSize);
    }
    // For example, "--view-map 2 5" gives the theme of value 1 and the level of value 4. Theme is
    // checked first, so when both are wrong the message is about the theme.
    if (viewOpt->count()) {
        MapViewRequest request;
        const auto theme = parseOrdinal<ThemeMap>(viewMap[0]);
        if (!theme) return usageError(ordinalProblem<ThemeMap>("THEME", viewMap[0]));
        const auto level = parseOrdinal<LevelMap>(viewMap[1]);
        if (!level) return usageError(ordinalProblem<LevelMap>("LEVEL", viewMap[1]));
        request.theme = *theme;
        request.level = *level;
        // The asset and the drag value are set only when given; otherwise the request keeps its
        // own defaults.
        if (assetOpt->count()) request.asset = asset;
        if (valueOpt->count()) request.value = static_cast<float>(value);
        o.viewMap = request;
    }
    if (headlessViewOpt->count()) {
        if (!o.headless) return usageError("--headless-view needs --headless");
        o.headlessView = parseWindowSize(headlessView);
    }
    if (attemptsOpt->count()) {
        // Checked here: CLI11 leaves a hidden option's name out of its messages.
        std::int64_t n = 0;
        const auto [end, ec] = std::from_chars(attempts.data(), attempts.data() + attempts.size(), n);
        // An empty text fails in from_chars, "5x" stops before the end, and 0 or a negative number
        // fails n < 1.
        if (ec != std::errc() || end != attempts.data() + attempts.size() || n < 1)
            return usageError("--attempts N needs a whole number N of 1 or more: " + attempts);
        if (!o.headless || !o.autoplay) return usageError("--attempts needs --headless and --autoplay");
        // --window and --screenshot need no test here: both have been refused above together with
        // --headless, which the attempts require.
        if (!o.scriptPath.empty() || framesOpt->count() || secondsOpt->count() || o.probe || o.showcase ||
            viewOpt->count())
            return usageError(
                "--attempts plays whole attempts of the game: not with --script, --frames, --seconds, "
                "--probe, --showcase or --view-map");
        if (o.dataDir.empty())
            return usageError("--attempts needs --data-dir, the folder each attempt copies");
        o.attempts = n;
    }
    // The validator lets just two names through, and "desktop" leaves the field at its default.
    if (platformOpt->count() && platform == "android") o.platform = engine::Platform::Android;
    if (seedOpt->count()) o.seed = seed;
    if (framesOpt->count()) o.frames = frames;
    if (secondsOpt->count()) o.seconds = seconds;
    // The exit code beside the options is a placeholder: runApp() reads it only when there are no
    // options.
    return {o, kExitOk};
}

}  // namespace glasswalk

/*
 * Turns the words after the program name into an AppOptions, and supplies the texts for help and
 * version. ParseCommandLine walks the words once, splits an attached value from its option, and
 * lets two small lambdas decide whether that option takes a value. Sizes pass through
 * ParseWindowSize and ParseSide, which report malformed text as an empty optional that the caller
 * turns into a UsageError. Nothing here prints or exits; help and version are flags left for the
 * caller to act on.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "base/ReadableText.h"

#ifndef NT_VERSION
#define NT_VERSION "0.0.0"
#endif

namespace nt {

namespace {

// Largest width or height accepted, inclusive, and tested on each side separately.
constexpr int MaxWindowSide = 16384;

// A word of the command line as a message shows it: escaped, and cut when long.
std::string Shown(std::string_view word) {
    return ShortText(word, 60).text;
}

std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text: "720px" parses as 720 but stops at "p". Empty text and
    // numbers too large for an int come back as an error code, not an exception.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // A minus sign is valid for from_chars, so "-5" gets this far and is dropped here together
    // with 0.
    if (value <= 0 || value > MaxWindowSide)
        return std::nullopt;
    return value;
}

// "WxH", positive whole numbers up to MaxWindowSide; none when malformed.
std::optional<Vector2> ParseWindowSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    const std::string_view all(text);
    const auto width = ParseSide(all.substr(0, x));
    // Everything after the first "x" must be the height, so "720x1280x2" fails on "1280x2". With
    // "720x" the rest is empty, which ParseSide refuses.
    const auto height = ParseSide(all.substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    // Sides up to 16384 are exact in a float, so the conversion loses nothing.
    return Vector2{static_cast<float>(*width), static_cast<float>(*height)};
}

}  // namespace

// Throws UsageError at the first word it cannot use, so a caller gets complete options or none. A
// repeated option with a value keeps the last one given.
AppOptions ParseCommandLine(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // "--name=value" is the same as "--name value"; short options take no value.
        const std::string& argument = arguments[i];
        const std::size_t equals =
            argument.starts_with("--") ? argument.find('=') : std::string::npos;
        // Without an equals sign the length is npos, which takes the whole word.
        const std::string option = argument.substr(0, equals);
        std::optional<std::string> attached;
        if (equals != std::string::npos)
            attached = argument.substr(equals + 1);
        // Moves `i` past the word it takes, so the loop does not read that word as an option. Call
        // it once per option, since a second call would take another word.
        const auto value = [&]() -> std::string {
            if (attached && !attached->empty())
                return *attached;
            // "--size=" is an error even when another word follows; only an option without an
            // equals sign looks ahead.
            if (attached || i + 1 >= arguments.size())
                throw UsageError("option " + Shown(option) + " needs a value");
            return arguments[++i];
        };
        // Returns true so a branch can store it directly, after refusing forms such as
        // "--verbose=1".
        const auto flag = [&]() {
            if (attached)
                throw UsageError("option " + Shown(option) + " takes no value");
            return true;
        };
        if (option == "--help" || option == "-h") {
            options.help = flag();
        } else if (option == "--version" || option == "-V") {
            options.version = flag();
        } else if (option == "--verbose") {
            options.verbose = flag();
        } else if (option == "--fullscreen") {
            options.fullscreen = flag();
        } else if (option == "--data-dir") {
            const std::string folder = value();
            // An empty word (--data-dir "$UNSET") is no folder, not the current one.
            if (folder.empty())
                throw UsageError("--data-dir needs a folder, e.g. --data-dir ~/ninetiles");
            options.dataDir = folder;
        } else if (option == "--size") {
            const std::string text = value();
            options.size = ParseWindowSize(text);
            if (!options.size)
                throw UsageError("--size wants WxH, e.g. 720x1280, not " + Shown(text));
        } else if (option == "--script") {
            options.script = value();
        } else if (option == "--no-ads") {
            options.noAds = flag();
        } else if (option == "--no-help") {
            options.firstStartHelp = !flag();
        } else if (option == "--resources") {
            options.resources = value();
        } else if (option == "--quit-after-first-frame") {
            options.quitAfterFirstFrame = flag();
        } else if (option == "--level") {
            options.level = value();
        } else {
            throw UsageError("unknown option " + Shown(option));
        }
    }
    return options;
}

std::string UsageText() {
    return "usage: ninetiles [options]\n"
           "  -h, --help                show this text and exit\n"
           "  -V, --version             show the version and exit\n"
           "  --data-dir DIR            keep the saved progress in DIR\n"
           "  --size WxH                open the window WxH points large (default 720x1280,\n"
           "                            scaled down to fit the screen)\n"
           "  --fullscreen              start in fullscreen (F11 or Alt+Enter switches)\n"
           "  --script FILE             play the automation script FILE\n"
           "  --no-ads                  run without advertisements\n"
           "  --no-help                 do not open the how-to-play card on the first start\n"
           "  --resources DIR           read the game's resources from DIR\n"
           "  --verbose                 also log what the game and its services are doing\n"
           "  --quit-after-first-frame  exit once the first frame is shown\n"
           "  --level CODE              play the level of a share code, e.g. 2E08\n"
           "Options with a value also take it as --option=value.\n";
}

std::string VersionText() {
    return std::string("ninetiles ") + NT_VERSION;
}

}  // namespace nt

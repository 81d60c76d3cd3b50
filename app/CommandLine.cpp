#include "app/CommandLine.h"

#include <charconv>
#include <optional>
#include <string_view>

#ifndef NT_VERSION
#define NT_VERSION "0.0.0"
#endif

namespace nt {

namespace {

constexpr int MaxWindowSide = 16384;

std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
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
    const auto height = ParseSide(all.substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    return Vector2{static_cast<float>(*width), static_cast<float>(*height)};
}

}  // namespace

AppOptions ParseCommandLine(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Options with a value take it from the next argument.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw UsageError("option " + option + " needs a value");
            return arguments[++i];
        };
        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else if (option == "--data-dir") {
            options.dataDir = value();
        } else if (option == "--size") {
            const std::string& text = value();
            options.size = ParseWindowSize(text);
            if (!options.size)
                throw UsageError("--size wants WxH, e.g. 720x1280, not " + text);
        } else if (option == "--script") {
            options.script = value();
        } else if (option == "--no-ads") {
            options.noAds = true;
        } else if (option == "--no-help") {
            options.firstStartHelp = false;
        } else if (option == "--resources") {
            options.resources = value();
        } else if (option == "--quit-after-first-frame") {
            options.quitAfterFirstFrame = true;
        } else {
            throw UsageError("unknown option " + option);
        }
    }
    return options;
}

std::string UsageText() {
    return "usage: ninetiles [options]\n"
           "  --help                    show this text and exit\n"
           "  --version                 show the version and exit\n"
           "  --data-dir DIR            keep the saved progress in DIR\n"
           "  --size WxH                open the window WxH points large (default 720x1280,\n"
           "                            scaled down to fit the screen)\n"
           "  --script FILE             play the automation script FILE\n"
           "  --no-ads                  run without advertisements\n"
           "  --no-help                 do not open the how-to-play card on the first start\n"
           "  --resources DIR           read the game's resources from DIR\n"
           "  --quit-after-first-frame  exit once the first frame is shown\n";
}

std::string VersionText() {
    return std::string("ninetiles ") + NT_VERSION;
}

}  // namespace nt

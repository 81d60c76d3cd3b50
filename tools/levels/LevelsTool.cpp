#include "tools/levels/LevelsTool.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>

#include "base/ReadableText.h"
#include "generate/ConstraintText.h"
#include "generate/Daily.h"
#include "generate/FreshLevels.h"
#include "generate/LevelGenerator.h"
#include "generate/LevelGrade.h"
#include "generate/ShareCode.h"
#include "levels/Level.h"
#include "model/BoardSerializer.h"
#include "solve/Par.h"

namespace nt {

namespace {

constexpr const char* kUsage =
    "usage: ninetiles-levels show LEVEL\n"
    "       ninetiles-levels par LEVEL TILES\n"
    "       ninetiles-levels redraws\n"
    "LEVEL is catalogue:N (1-48), seed:E:N, seed:M:N, seed:H:N, daily:YYYY-MM-DD or a share "
    "code\n"
    "TILES is a board as the game saves it: nine Type,Rotation parts joined by |, from the "
    "bottom row\n";

// A level named on the command line: its rules, solutions and grade, and its code when it
// is a generated one.
struct NamedLevel {
    std::string code;
    ConstraintList rules;
    std::vector<std::uint8_t> solutions;
    LevelGrade grade;
};

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

NamedLevel Generated(std::uint64_t seed, Difficulty tier) {
    GeneratedLevel level = LevelGenerator::Generate(seed, tier);
    return {ShareCode::Encode(seed, tier), std::move(level.Constraints),
            std::move(level.SolutionRecords), level.Grade};
}

// The level `text` names, or throws std::invalid_argument with what is wrong with it.
NamedLevel Named(std::string_view text) {
    constexpr std::string_view catalogue = "catalogue:";
    constexpr std::string_view seed = "seed:";
    constexpr std::string_view daily = "daily:";
    if (text.starts_with(catalogue)) {
        const std::optional<std::uint64_t> number = ParseSeed(text.substr(catalogue.size()));
        if (!number || *number < 1 || *number > static_cast<std::uint64_t>(Level::Count()))
            throw std::invalid_argument("a catalogue level is a number from 1 to 48");
        const ConstraintList& rules = Level::Get(static_cast<int>(*number) - 1);
        NamedLevel level{"none", {}, LevelGrading::SolutionRecords(rules), {}};
        for (const auto& rule : rules) {
            if (rule->Type == ConstraintType::PathExists)
                level.rules.push_back(std::make_unique<PathExists>(rule->From, rule->To));
            else
                level.rules.push_back(std::make_unique<PathNotExists>(rule->From, rule->To));
        }
        level.grade = LevelGrading::Grade(level.rules, level.solutions);
        return level;
    }
    if (text.starts_with(seed)) {
        const std::string_view rest = text.substr(seed.size());
        const std::optional<std::uint64_t> number =
            rest.size() > 2 && rest[1] == ':' ? ParseSeed(rest.substr(2)) : std::nullopt;
        const std::string_view letters = "EMH";
        const std::size_t tier = rest.empty() ? std::string_view::npos : letters.find(rest[0]);
        if (!number || tier == std::string_view::npos) {
            throw std::invalid_argument(
                "a seed level is seed:E:N, seed:M:N or seed:H:N with N from 0 to "
                "18446744073709551615");
        }
        return Generated(*number, static_cast<Difficulty>(tier));
    }
    if (text.starts_with(daily)) {
        const std::optional<CivilDate> date = DailyPuzzle::ParseIsoDate(text.substr(daily.size()));
        if (!date)
            throw std::invalid_argument("a daily level is daily:YYYY-MM-DD, a date that exists");
        return Generated(FreshLevels::DailySeed(*date), FreshLevels::DailyDifficulty(*date));
    }
    const DecodedShareCode code = ShareCode::Decode(text);
    if (!code.Ok())
        throw std::invalid_argument(code.Reason);
    return Generated(code.Seed, code.Tier);
}

std::string BandOf(int points) {
    for (int d = 0; d < DifficultyMethods::Count; ++d) {
        const auto tier = static_cast<Difficulty>(d);
        const GradeBand band = DifficultyMethods::Band(tier);
        if (band.Contains(points)) {
            return std::string(DifficultyMethods::Name(tier)) + " band " +
                   std::to_string(band.MinPoints) + "-" + std::to_string(band.MaxPoints);
        }
    }
    return "outside the bands";
}

std::string Show(const NamedLevel& level) {
    const LevelGrade& g = level.grade;
    return "code: " + level.code + "\nrules: " + ConstraintText::Format(level.rules) +
           "\nsolutions: " + std::to_string(g.SolutionCount) +
           "\ngrade: " + std::to_string(g.Points) + " points (" + BandOf(g.Points) + "; " +
           std::to_string(g.RuleCount) + (g.RuleCount == 1 ? " rule, " : " rules, ") +
           std::to_string(g.AnimalCount) + " animals, " + std::to_string(g.FixedCells) +
           " fixed cells)\n";
}

std::string TableOf(const char* name, const std::vector<Redraw>& redraws) {
    std::string text = "constexpr Redraw " + std::string(name) + "[] = {\n";
    for (const Redraw& r : redraws)
        text += "    {" + std::to_string(r.Key) + ", " + std::to_string(r.Draw) + "},\n";
    if (redraws.empty())
        text += "    {0, 0},\n";
    return text + "};\n";
}

}  // namespace

std::vector<Redraw> LevelsTool::Redraws(const std::vector<std::int64_t>& keys, std::size_t window,
                                        const Identity& identity, unsigned threads) {
    // The first draws in parallel; redraws are few and made in order.
    std::vector<std::string> first(keys.size());
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::max(1u, threads); ++t) {
        workers.emplace_back([&, t] {
            for (std::size_t i = t; i < keys.size(); i += std::max(1u, threads))
                first[i] = identity(keys[i], 0);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    std::vector<Redraw> redraws;
    std::map<std::string, std::size_t> lastAt;  // identity -> index of its last key
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto repeats = [&](const std::string& id) {
            const auto seen = lastAt.find(id);
            return seen != lastAt.end() && (window == 0 || i - seen->second <= window);
        };
        std::string id = first[i];
        int draw = 0;
        while (repeats(id))
            id = identity(keys[i], ++draw);
        if (draw > 0)
            redraws.push_back({keys[i], draw});
        lastAt[id] = i;
    }
    return redraws;
}

std::string LevelsTool::RedrawTable(unsigned threads) {
    std::vector<std::int64_t> days;
    for (std::int64_t day = DailyPuzzle::DayNumber(FreshLevels::FirstDaily);
         day <= DailyPuzzle::DayNumber(FreshLevels::LastDaily); ++day)
        days.push_back(day);
    const std::vector<Redraw> daily = Redraws(
        days, FreshLevels::DailyWindow,
        [](std::int64_t day, int draw) {
            const CivilDate date = DailyPuzzle::DateOfDay(day);
            return FreshLevels::Identity(
                LevelGenerator::Generate(FreshLevels::DailyDrawSeed(date, draw),
                                         FreshLevels::DailyDifficulty(date))
                    .Constraints);
        },
        threads);
    std::vector<std::int64_t> numbers;
    for (std::int64_t n = 1; n <= FreshLevels::EndlessFreshLevels; ++n)
        numbers.push_back(n);
    const std::vector<Redraw> endless = Redraws(
        numbers, 0,
        [](std::int64_t n, int draw) {
            const auto number = static_cast<int>(n);
            return FreshLevels::Identity(
                LevelGenerator::Generate(FreshLevels::EndlessDrawSeed(number, draw),
                                         FreshLevels::EndlessDifficulty(number))
                    .Constraints);
        },
        threads);
    return "// Written by `ninetiles-levels redraws` and clang-format; do not edit by hand. The "
           "days (since "
           "1970-01-01) and\n// endless numbers whose first draw repeats a level before them, "
           "and the draw that stands for\n// each.\n\n#include \"generate/FreshLevels.h\"\n\n"
           "namespace nt {\n\nnamespace {\n\n" +
           TableOf("kDaily", daily) + "\n" + TableOf("kEndless", endless) +
           "\n}  // namespace\n\nstd::span<const Redraw> FreshLevels::DailyRedraws() {\n"
           "    return kDaily;\n}\n\nstd::span<const Redraw> FreshLevels::EndlessRedraws() {\n"
           "    return kEndless;\n}\n\n}  // namespace nt\n";
}

int LevelsTool::Run(const std::vector<std::string>& args, std::string& out, std::string& err) {
    if (args.size() == 1 && args[0] == "redraws") {
        out += RedrawTable(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
        return Ok;
    }
    const bool show = args.size() == 2 && args[0] == "show";
    const bool par = args.size() == 3 && args[0] == "par";
    if (!show && !par) {
        err += kUsage;
        return Usage;
    }
    // The board first: it is checked at once, the level may take a generation.
    std::optional<TileGrid> board;
    if (par) {
        std::string why;
        board = BoardSerializer::FromText(args[2], why, BoardSerializer::Fields::Exact);
        if (!board) {
            err += "ninetiles-levels: " + QuotedText(args[2], 160) +
                   " is no board: " + (why.empty() ? "it is empty" : why) + "\n";
            return Usage;
        }
    }
    NamedLevel level;
    try {
        level = Named(args[1]);
    } catch (const std::invalid_argument& e) {
        err += "ninetiles-levels: " + QuotedText(args[1]) + " is no level: " + e.what() + "\n";
        return Usage;
    }
    if (show) {
        out += Show(level);
        return Ok;
    }
    const std::optional<int> moves = Par::Of(*board, level.solutions);
    if (!moves) {
        err += "ninetiles-levels: the level has no solution\n";
        return Failed;
    }
    out += "par: " + std::to_string(*moves) + "\n";
    return Ok;
}

}  // namespace nt

/*
 * Works out the player's statistics afresh on each call and writes nothing to the store.
 * SolvedDays and NumberOf check the kind of value under a key before reading it, so a missing or
 * mistyped one counts as no days or as its row's default. The solved days are parsed once into
 * sorted day numbers, which then feed the daily counts and both streaks.
 */
#include "game/PlayerStats.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/LevelProgress.h"
#include "game/StoredKeys.h"

namespace nt {

namespace {

// The solved days as day numbers, in order, without repeats.
std::vector<std::int64_t> SolvedDays(const IKeyValueStore& store) {
    std::vector<std::int64_t> days;
    if (store.KindOf(StoredKeys::DailySolved.row.name) != StoredKind::Text)
        return days;
    const std::string text = ReadStored(store, StoredKeys::DailySolved).value_or("");
    std::size_t start = 0;
    // For the last piece find gives npos, which min turns into the text's length; start then
    // becomes length + 1 and the loop ends. Pieces that are no ISO date are skipped without losing
    // the others.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        if (const std::optional<CivilDate> date =
                DailyPuzzle::ParseIsoDate(std::string_view(text).substr(start, end - start)))
            days.push_back(DailyPuzzle::DayNumber(*date));
        start = end + 1;
    }
    // unique removes only neighbouring repeats, so the sort must come first. LongestRun needs
    // both, as a repeated day would restart its run.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

// Days 10, 11, 12, 20, 21 give runs of 1, 2, 3, 1, 2 and so 3; no days give 0.
int LongestRun(const std::vector<std::int64_t>& days) {
    int best = 0;
    int run = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        run = i > 0 && days[i] == days[i - 1] + 1 ? run + 1 : 1;
        best = std::max(best, run);
    }
    return best;
}

int NumberOf(const IKeyValueStore& store, const NumberKey& key) {
    if (store.KindOf(key.row.name) != StoredKind::Int)
        return key.row.number;
    // A stored number outside the row's range is pulled to the nearer bound.
    return std::clamp(store.GetInt(key.row.name, key.row.number), key.row.least, key.row.most);
}

}  // namespace

PlayerStats StatsOf(const IKeyValueStore& store, int levelCount, const CivilDate& today) {
    PlayerStats stats;
    const int lastUnlocked = NumberOf(store, StoredKeys::LastUnlockedLevel);
    const std::string solved = store.KindOf(StoredKeys::SolvedLevels.row.name) == StoredKind::Text
                                   ? ReadStored(store, StoredKeys::SolvedLevels).value_or("")
                                   : std::string();
    for (int level = 0; level < levelCount; ++level) {
        const auto index = static_cast<std::size_t>(level);
        // Levels below the last unlocked one count even without a mark, and a mark adds those from
        // there on. With 3 unlocked and the marks "10001", levels 0, 1, 2 and 4 make four. The
        // marks may be shorter than the catalogue, hence the size test.
        if (level < lastUnlocked || (index < solved.size() && solved[index] == '1'))
            ++stats.levelsSolved;
        stats.starsWon += ReadRecord(store, ProgressPlace::Catalogue(level)).stars;
    }
    // Every generated level keeps its stars by its code.
    for (const std::string& key : store.Keys()) {
        if (const std::optional<std::string_view> code = StoredKeys::CodeStars.row.PartOf(key))
            stats.starsWon += ReadRecord(store, ProgressPlace::Generated(std::string(*code))).stars;
    }
    stats.moves = MovesMade(store);
    stats.hintsUsed = std::max(0, NumberOf(store, StoredKeys::HintsUsed));
    const std::vector<std::int64_t> days = SolvedDays(store);
    stats.dailiesSolved = static_cast<int>(days.size());
    // A day solved on its day was played on it, also when it was solved before its plays were
    // counted.
    stats.dailiesPlayed =
        std::max(std::max(0, NumberOf(store, StoredKeys::DailiesPlayed)), stats.dailiesSolved);
    std::vector<CivilDate> dates;
    for (const std::int64_t day : days)
        dates.push_back(DailyPuzzle::DateOfDay(day));
    stats.currentStreak = DailyPuzzle::CurrentStreak(dates, today);
    stats.bestStreak = LongestRun(days);
    stats.endlessReached = NumberOf(store, StoredKeys::Endless);
    return stats;
}

}  // namespace nt

#pragma once
// The ways to play beside the 48 levels: the daily puzzle, an endless run of generated levels
// and a level opened from a share code, with what they keep between runs and the levels they
// make ahead of need.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/KeyValueStore.h"
#include "game/GeneratedSlot.h"
#include "game/LevelFlow.h"
#include "game/StoredKeys.h"
#include "generate/Daily.h"
#include "generate/FreshLevels.h"
#include "generate/LevelGenerator.h"
#include "generate/ShareCode.h"

namespace nt {

// What is being played.
enum class PlayMode { Levels, Daily, Endless, Shared };

// What opening a typed share code came to.
struct CodeOpening {
    // True when the code was good and its level is now played.
    bool opened = false;
    // For a refused code, a sentence for the player.
    std::string reason;
    // Where the level is played: today's puzzle and the endless level in progress keep their
    // own ways; any other code is played as a shared level.
    PlayMode mode = PlayMode::Levels;
};

// The three ways to play generated levels over one store, played through a level flow (each
// call that changes what is played takes the flow).
//
// Keys, beside the ring's (rows of StoredKeys): "mode", "dailySolved", "dailyDay",
// "dailyLateSolved", "dailiesPlayed" and "dailyPlayedDay" (a day counts as played at the first
// move the player makes on its puzzle on its day), "endless", "shared", and each way's board under
// "<way>Tiles", "<way>History" and "<way>BoardChanges", with "<way>BoardCode" naming the level the
// board is of. A value the game could not have written is dropped with one log line and its default
// used; so is a board kept for another level than the one its way now holds (a board of an earlier
// version of the game, whose levels were others).
//
// The daily puzzle of a day is the level of FreshLevels::DailySeed(day) at DailyDifficulty(day).
// Endless level n is the level of FreshLevels::EndlessSeed(n) (the seed n unless it repeated an
// earlier level), easy, medium and hard in turn (1 easy, 2 medium, 3 hard, 4 easy …), so the
// same number is the same level for everyone; the next one is offered once the one on the
// board is solved.
class GeneratedModes {
  public:
    static constexpr const char* ModeKey = StoredKeys::Mode.row.name;
    static constexpr const char* DailySolvedKey = StoredKeys::DailySolved.row.name;
    static constexpr const char* DailyDayKey = StoredKeys::DailyDay.row.name;
    static constexpr const char* EndlessKey = StoredKeys::Endless.row.name;
    static constexpr const char* SharedKey = StoredKeys::Shared.row.name;
    // Solved days kept at most, the latest ones: a hundred years of daily puzzles, some 400 KB
    // under "dailySolved". Past it the oldest go, with one log line a run.
    static constexpr std::size_t MaxSolvedDays = 36'525;

    // `utcNow` reads the wall clock (Unix seconds); `logError` takes the log lines. The store
    // must outlive the modes.
    GeneratedModes(IKeyValueStore& store, std::function<std::int64_t()> utcNow,
                   std::function<void(std::string_view)> logError);

    // The creation phase, before the flow exists: reads the stored values, drops damaged ones,
    // and makes the level of the stored way now. A daily puzzle of another day than today
    // gives way to today's, on a fresh board. A good `startCode` (the command line's) is played
    // instead, resumed when it names the level already on its board; a bad one is kept in
    // StartCodeProblem. Returns the slot to start in, or null for the ring.
    ILevelSlot* Restore(std::string_view startCode = {});
    // Why the start code was refused, a sentence for the player; empty when there was none
    // or it was good.
    const std::string& StartCodeProblem() const { return _startCodeProblem; }

    // Stores which way `played` (the flow's PlayedSlot) belongs to; the game calls it at every
    // level change, so "mode" always names what is on the board.
    void Follow(const ILevelSlot* played);
    PlayMode ModeOf(const ILevelSlot* played) const;
    // The generated level of the slot, or null (the ring).
    const GeneratedLevel* LevelOf(const ILevelSlot* played) const;

    // ---- changing what is played ----

    // Today's puzzle: resumed as left when it is the one on the daily board, else fresh.
    void OpenDaily(LevelFlow& flow);
    // The endless level in progress, resumed as left (the first level on a fresh board).
    void OpenEndless(LevelFlow& flow);
    // The next endless level, fresh, once the one being played is solved; false otherwise.
    bool NextEndless(LevelFlow& flow);
    // Opens the level of a typed code, or says why the text is no code.
    CodeOpening OpenCode(LevelFlow& flow, std::string_view text);
    // The daily puzzle of `date` from the calendar: today's as OpenDaily; an earlier day's
    // (from FreshLevels::FirstDaily) as a shared level by its code, so today's board stays as
    // it was left. A solve of it is kept under "dailyLateSolved" and mends no streak. False,
    // changing nothing, for a day without a puzzle (before the first, after today).
    bool OpenDay(LevelFlow& flow, const CivilDate& date);

    // ---- what the screens show ----

    // The UTC date now, and the streak of solved daily puzzles up to it.
    CivilDate Today() const;
    int DailyStreak() const;
    bool DailySolved(const CivilDate& date) const;
    // Solved on its day or later from the calendar: what the calendar marks.
    bool DaySolvedEver(const CivilDate& date) const;
    // The day whose daily puzzle the slot's level is: the daily slot's day, or for a shared
    // level one of an earlier day's; none otherwise.
    std::optional<CivilDate> DayOf(const ILevelSlot* played) const;
    // Unix seconds now, from the wall clock the modes were given.
    std::int64_t UtcNow() const { return _utcNow(); }
    // True when the daily slot holds today's puzzle (false once midnight has passed).
    bool DailyIsToday() const;
    // The number of the endless level on the board (1 before the first is played).
    int EndlessNumber() const;
    // "Dec 24" for the daily puzzle (an earlier day's played from the calendar too),
    // "Endless 7", "Shared"; empty for the ring.
    std::string Label(const ILevelSlot* played) const;
    // The share code of the slot's level; empty for the ring.
    std::string Code(const ILevelSlot* played) const;

    // ---- the levels made ahead ----

    // Works for about `seconds` (read from `now`, in seconds) on the levels the player may
    // open next, in small slices: the next endless level while endless is played, today's
    // puzzle, and the endless level in progress. True while some are left to make.
    bool Bake(const std::function<double()>& now, double seconds);
    // Units of generation work per slice of Bake, and the share of a frame the game gives it
    // (a slice that starts before the share ends may run a few hundred microseconds past it).
    static constexpr std::uint64_t BakeSlice = 1000;
    static constexpr double FrameShareSeconds = 0.0015;

    // ---- the rules ----

    // The difficulty of the puzzle of `date`: easy early in the week, harder towards its end
    // (Monday and Tuesday easy, Wednesday to Friday medium, the weekend hard).
    static Difficulty DailyDifficulty(const CivilDate& date);
    static Difficulty EndlessDifficulty(int number);
    // "Dec 24".
    static std::string DayLabel(const CivilDate& date);
    // "2024-12-24", and back (none for anything else).
    static std::string IsoDate(const CivilDate& date);
    static std::optional<CivilDate> ParseIsoDate(std::string_view text);
    // The catalogue level whose colour a level of `tier` wears: the first of its run of
    // sixteen (green, amber, violet).
    static int ColorLevel(Difficulty tier);

    // Called when a board change solves a generated level, after the way recorded it.
    std::function<void()> onLevelWon;

    GeneratedSlot& DailySlot() { return _daily; }
    GeneratedSlot& EndlessSlot() { return _endless; }
    GeneratedSlot& SharedSlot() { return _shared; }

  private:
    struct Wanted {
        std::uint64_t seed;
        Difficulty tier;
    };

    void RestoreDailyDays();
    std::optional<CivilDate> RestoreDailyDay();
    void RestoreEndless();
    void RestoreShared();
    // The stored code of the shared level; empty when none.
    std::string SharedCode() const;
    // Puts today's puzzle in the daily slot, forgetting another day's board; true when the
    // slot already held today's.
    bool HoldToday();
    // Puts the endless level in progress in its slot.
    void HoldEndless();
    // Puts `level` in `slot`, dropping with one log line a stored board kept for another.
    void Place(GeneratedSlot& slot, GeneratedLevel level, int historyLevel);
    // A level from the ones made ahead, from the one being made (finished now) or made now.
    GeneratedLevel Obtain(std::uint64_t seed, Difficulty tier);
    // What Bake should have ready, most wanted first.
    std::vector<Wanted> WantedAhead() const;
    void MarkDailySolved();
    // Counts the daily's day in "dailiesPlayed" at its first move ("dailyPlayedDay").
    void MarkDailyPlayed();
    void StoreDailyDays();
    // Reads one list of solved days ("dailySolved" or "dailyLateSolved"), dropping what it
    // cannot read with one line, sorted and without repeats.
    void RestoreDays(const TextKey& key, std::vector<std::int64_t>& days);
    void StoreDays(const TextKey& key, std::vector<std::int64_t>& days);
    // Plays the level of `seed` and `tier` in the shared slot, kept under its code.
    void OpenShared(LevelFlow& flow, std::uint64_t seed, Difficulty tier);
    // The earlier day (from the first daily puzzle to yesterday) whose puzzle is `level`.
    std::optional<CivilDate> PastDayOf(const GeneratedLevel& level) const;

    IKeyValueStore& _store;
    std::function<std::int64_t()> _utcNow;
    std::function<void(std::string_view)> _logError;
    GeneratedSlot _daily;
    GeneratedSlot _endless;
    GeneratedSlot _shared;
    // The day of the daily slot's level.
    CivilDate _dailyDay;
    std::vector<std::int64_t> _solvedDays;
    // Earlier days solved from the calendar, sorted.
    std::vector<std::int64_t> _lateDays;
    // The last level PastDayOf looked up, and its answer (the label asks every frame).
    mutable std::optional<std::pair<std::uint64_t, Difficulty>> _pastDayFor;
    mutable std::optional<CivilDate> _pastDay;
    // Set once days were dropped past MaxSolvedDays in this run, which is logged once.
    bool _solvedDaysCut = false;
    int _endlessNumber = 1;
    std::string _startCodeProblem;
    // The way last followed, which decides what is made ahead.
    PlayMode _followed = PlayMode::Levels;
    // Levels made ahead of need, and the one being made.
    std::vector<GeneratedLevel> _ahead;
    std::optional<LevelGenerator> _making;
    Wanted _makingFor{0, Difficulty::Easy};
};

}  // namespace nt

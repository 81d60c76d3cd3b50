/*
 * Runs three ways of playing generated levels, the daily puzzle, the endless run and levels opened
 * by a share code, each in its own slot over one store. Restore comes first: it reads the kept
 * days, number and codes, clears what is damaged and picks the slot to play. After that the Open
 * methods make the slot hold the right level through Obtain and Place and hand it to LevelFlow,
 * and the slots' callbacks record wins and first moves. Bake, called with a time budget, makes
 * likely levels ahead for Obtain to pick up. A level is identified throughout by its seed and tier
 * together.
 */
#include "game/GeneratedModes.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/ArgumentOutOfRange.h"
#include "base/ReadableText.h"

namespace nt {

namespace {

// The order must follow the values of PlayMode, because NameOf indexes by the enumerator and
// ModeNamed casts the index back. These names are also what is stored under ModeKey, so changing
// one would make files already written hold an unknown mode.
constexpr std::array<std::string_view, 4> ModeNames = {"levels", "daily", "endless", "shared"};

std::string_view NameOf(PlayMode mode) {
    return ModeNames[static_cast<std::size_t>(mode)];
}

std::optional<PlayMode> ModeNamed(std::string_view name) {
    for (std::size_t i = 0; i < ModeNames.size(); ++i) {
        if (ModeNames[i] == name)
            return static_cast<PlayMode>(i);
    }
    return std::nullopt;
}

// Days since 1970-01-01 of a day the calendar can name, as an int.
int HistoryNumber(const CivilDate& date) {
    return static_cast<int>(DailyPuzzle::DayNumber(date));
}

}  // namespace

GeneratedModes::GeneratedModes(IKeyValueStore& store, std::function<std::int64_t()> utcNow,
                               std::function<void(std::string_view)> logError)
    : _store(store),
      _utcNow(std::move(utcNow)),
      _logError(std::move(logError)),
      _daily(store, "daily"),
      _endless(store, "endless"),
      _shared(store, "shared") {
    // The day is recorded before the listener runs, so an onLevelWon that asks for the streak
    // already sees this win counted. The callbacks capture this, so they hold only while the
    // object stays at its address.
    _daily.onWon = [this] {
        MarkDailySolved();
        if (onLevelWon)
            onLevelWon();
    };
    _daily.onMoved = [this] { MarkDailyPlayed(); };
    _endless.onWon = [this] {
        if (onLevelWon)
            onLevelWon();
    };
    _shared.onWon = [this] {
        // An earlier day's puzzle played late: marked on the calendar, never in the streak.
        if (const std::optional<CivilDate> day = DayOf(&_shared)) {
            const std::int64_t number = DailyPuzzle::DayNumber(*day);
            // Inserting at the lower bound keeps the list sorted and free of duplicates, which the
            // binary search in DaySolvedEver relies on. A day already marked causes no write.
            const auto at = std::lower_bound(_lateDays.begin(), _lateDays.end(), number);
            if (at == _lateDays.end() || *at != number) {
                _lateDays.insert(at, number);
                StoreDays(StoredKeys::DailyLateSolved, _lateDays);
            }
        }
        if (onLevelWon)
            onLevelWon();
    };
}

// ---- the rules ----

Difficulty GeneratedModes::DailyDifficulty(const CivilDate& date) {
    return FreshLevels::DailyDifficulty(date);
}

Difficulty GeneratedModes::EndlessDifficulty(int number) {
    return FreshLevels::EndlessDifficulty(number);
}

std::string GeneratedModes::DayLabel(const CivilDate& date) {
    static constexpr std::array<const char*, 12> months = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Month 3 with day 7 gives "Mar 7". A month outside 1 to 12 makes at() throw
    // std::out_of_range.
    return std::string(months.at(static_cast<std::size_t>(date.Month - 1))) + " " +
           std::to_string(date.Day);
}

std::string GeneratedModes::IsoDate(const CivilDate& date) {
    return DailyPuzzle::IsoDate(date);
}

std::optional<CivilDate> GeneratedModes::ParseIsoDate(std::string_view text) {
    return DailyPuzzle::ParseIsoDate(text);
}

int GeneratedModes::ColorLevel(Difficulty tier) {
    // Spaces the tiers 16 levels apart: index 0 gives 0, index 2 gives 32.
    return 16 * static_cast<int>(DifficultyMethods::Index(tier));
}

// ---- restoring ----

ILevelSlot* GeneratedModes::Restore(std::string_view startCode) {
    // The stored values are read and repaired first, because the choice of mode and level below
    // depends on _endlessNumber and the shared code.
    RestoreDailyDays();
    const std::optional<CivilDate> dailyDay = RestoreDailyDay();
    if (dailyDay)
        _dailyDay = *dailyDay;
    RestoreEndless();
    RestoreShared();
    // By now a slot whose day, number or code proved unusable has already had its board cleared,
    // so this looks at the boards that are left.
    for (GeneratedSlot* slot : {&_daily, &_endless, &_shared})
        slot->DropDamaged(_logError);

    PlayMode mode = PlayMode::Levels;
    // A missing key is not a problem worth logging. An empty text, however, is no mode name and is
    // reported like any other unknown one.
    const bool known = _store.KindOf(ModeKey) == StoredKind::None ||
                       ModeNamed(_store.GetString(ModeKey).value_or(""));
    if (!known) {
        _logError("The stored way to play (" + DescribeStored(_store, ModeKey) +
                  ") is not one the game knows; " + StoredKeys::Mode.row.damaged + ".");
    } else {
        mode = ModeNamed(*ReadStored(_store, StoredKeys::Mode)).value_or(PlayMode::Levels);
    }
    // Without a code there is no shared level to build, so the ordinary levels are played instead.
    if (mode == PlayMode::Shared && SharedCode().empty())
        mode = PlayMode::Levels;

    // A start code overrides the stored mode. One that does not decode leaves the mode as chosen
    // above and keeps its reason in _startCodeProblem.
    if (!startCode.empty()) {
        const DecodedShareCode code = ShareCode::Decode(startCode);
        if (!code.Ok()) {
            _startCodeProblem = code.Reason + ".";
            _logError("The code " + QuotedText(startCode) +
                      " opens no level: " + _startCodeProblem);
        } else {
            const CivilDate today = Today();
            // A code for today's puzzle or the current endless level goes to that mode's own slot,
            // so that a win counts there: in the daily's case through MarkDailySolved, which feeds
            // the streak.
            if (code.Seed == FreshLevels::DailySeed(today) && code.Tier == DailyDifficulty(today)) {
                mode = PlayMode::Daily;
            } else if (code.Seed == FreshLevels::EndlessSeed(_endlessNumber) &&
                       code.Tier == EndlessDifficulty(_endlessNumber)) {
                mode = PlayMode::Endless;
            } else {
                // Encoding the decoded parts again gives one fixed spelling to compare with the
                // store, so the same level written differently does not cost the player the saved
                // board.
                const std::string text = ShareCode::Encode(code.Seed, code.Tier);
                if (SharedCode() != text) {
                    _shared.ClearBoard();
                    WriteStored(_store, StoredKeys::Shared, text);
                }
                mode = PlayMode::Shared;
            }
        }
    }

    // Stays null for the ordinary levels, which have no slot here; Follow and the caller both get
    // that null.
    ILevelSlot* slot = nullptr;
    switch (mode) {
        case PlayMode::Levels:
            break;
        case PlayMode::Daily:
            HoldToday();
            slot = &_daily;
            break;
        case PlayMode::Endless:
            HoldEndless();
            slot = &_endless;
            break;
        case PlayMode::Shared: {
            // This code decodes: it either passed RestoreShared or was just written from a code
            // that was checked.
            const DecodedShareCode code = ShareCode::Decode(SharedCode());
            Place(_shared, Obtain(code.Seed, code.Tier), 0);
            slot = &_shared;
            break;
        }
    }
    Follow(slot);
    return slot;
}

void GeneratedModes::RestoreDailyDays() {
    RestoreDays(StoredKeys::DailySolved, _solvedDays);
    RestoreDays(StoredKeys::DailyLateSolved, _lateDays);
}

// Reads a comma-separated list of dates into sorted day numbers without duplicates, dropping only
// the parts that do not parse. For example "2024-03-02,x,2024-03-01,2024-03-02" leaves 1 and 2
// March, logs "x" and writes the shortened list back.
void GeneratedModes::RestoreDays(const TextKey& key, std::vector<std::int64_t>& days) {
    days.clear();
    const std::string name = key.row.name;
    if (_store.KindOf(name) == StoredKind::None)
        return;
    const std::optional<std::string> text = ReadStored(_store, key);
    // When a present key gives no text, its description starts the report. That alone makes
    // `dropped` non-empty, so the value is logged and replaced below although no part was parsed.
    std::string dropped = text ? "" : DescribeStored(_store, name);
    // The line names the first few; a file of megabytes must not come back as a line of them.
    constexpr int NamedParts = 3;
    int droppedParts = 0;
    const std::string all = text.value_or("");
    std::string_view rest = all;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        // With no comma left, the part was the whole remainder and the loop ends. A trailing comma
        // therefore adds no empty entry, while the gap in "a,,b" counts as one unreadable part.
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        if (const std::optional<CivilDate> date = ParseIsoDate(part)) {
            days.push_back(DailyPuzzle::DayNumber(*date));
        } else if (++droppedParts <= NamedParts) {
            if (!dropped.empty())
                dropped.append(", ");
            dropped.append(QuotedText(part));
        }
    }
    // With five unreadable parts the first three are quoted, followed by "and 2 more".
    if (droppedParts > NamedParts)
        dropped += " and " + std::to_string(droppedParts - NamedParts) + " more";
    std::sort(days.begin(), days.end());
    // std::unique removes only neighbouring equals, so the sort has to come first.
    days.erase(std::unique(days.begin(), days.end()), days.end());
    if (!dropped.empty()) {
        // The wording is chosen by the address of `key`, so callers must pass the StoredKeys row
        // itself and not a copy of it.
        _logError(std::string("Unreadable entries were dropped from the ") +
                  (&key == &StoredKeys::DailySolved ? "solved daily puzzles"
                                                    : "daily puzzles solved late") +
                  ": " + dropped + ".");
        // Writing the list back removes the bad entries from the store, so they are not reported
        // again at the next start. StoreDays also applies the size limit, which is why the other
        // branch is needed only when nothing was dropped.
        StoreDays(key, days);
    } else if (days.size() > MaxSolvedDays) {
        StoreDays(key, days);
    }
}

// Gives none silently when the day is absent or empty. Any other text that is no date is logged
// and replaced by an empty one, and the daily board goes with it, since its day can no longer be
// told.
std::optional<CivilDate> GeneratedModes::RestoreDailyDay() {
    if (_store.KindOf(DailyDayKey) == StoredKind::None)
        return std::nullopt;
    const std::optional<std::string> text = ReadStored(_store, StoredKeys::DailyDay);
    if (text && text->empty())
        return std::nullopt;
    if (const std::optional<CivilDate> date = ParseIsoDate(text.value_or("")))
        return date;
    _logError("The stored day of the daily puzzle (" + DescribeStored(_store, DailyDayKey) +
              ") is no date; " + StoredKeys::DailyDay.row.damaged + ".");
    WriteStored(_store, StoredKeys::DailyDay, "");
    _daily.ClearBoard();
    return std::nullopt;
}

void GeneratedModes::RestoreEndless() {
    // When the stored number is not kept, the board goes too, because the number read next need
    // not be the one it was dealt for.
    if (!KeepStored(_store, StoredKeys::Endless.row, {}, _logError))
        _endless.ClearBoard();
    _endlessNumber = ReadStored(_store, StoredKeys::Endless);
}

void GeneratedModes::RestoreShared() {
    if (_store.KindOf(SharedKey) == StoredKind::None)
        return;
    const std::optional<std::string> text = ReadStored(_store, StoredKeys::Shared);
    if (text && text->empty())
        return;
    const DecodedShareCode code = ShareCode::Decode(text.value_or(""));
    // Both tests are needed: a value that is no text is decoded as an empty string, and the log
    // line then says so instead of giving the decoder's reason.
    if (text && code.Ok())
        return;
    _logError("The stored shared level code (" + DescribeStored(_store, SharedKey) +
              ") was dropped: " + (text ? code.Reason : "it is no text") + ".");
    WriteStored(_store, StoredKeys::Shared, "");
    _shared.ClearBoard();
}

// ---- what is played ----

std::string GeneratedModes::SharedCode() const {
    return ReadStored(_store, StoredKeys::Shared).value_or("");
}

// Remembers the mode now played, which WantedAhead uses to decide what to make next, and stores
// its name only when that differs from what is there.
void GeneratedModes::Follow(const ILevelSlot* played) {
    _followed = ModeOf(played);
    const std::string name(NameOf(_followed));
    // A player who never left the levels keeps a file without the key.
    const bool unwritten =
        _store.KindOf(ModeKey) == StoredKind::None && _followed == PlayMode::Levels;
    if (!unwritten && _store.GetString(ModeKey) != name)
        WriteStored(_store, StoredKeys::Mode, name);
}

// Slots are told apart by address. Every other slot, null included, counts as the ordinary levels.
PlayMode GeneratedModes::ModeOf(const ILevelSlot* played) const {
    if (played == &_daily)
        return PlayMode::Daily;
    if (played == &_endless)
        return PlayMode::Endless;
    if (played == &_shared)
        return PlayMode::Shared;
    return PlayMode::Levels;
}

const GeneratedLevel* GeneratedModes::LevelOf(const ILevelSlot* played) const {
    switch (ModeOf(played)) {
        case PlayMode::Daily:
            return _daily.Level();
        case PlayMode::Endless:
            return _endless.Level();
        case PlayMode::Shared:
            return _shared.Level();
        case PlayMode::Levels:
            break;
    }
    return nullptr;
}

// Makes the daily slot hold the puzzle of the current UTC day. Returns true when it already did,
// and false when the level had to be placed.
bool GeneratedModes::HoldToday() {
    const CivilDate today = Today();
    const std::uint64_t seed = FreshLevels::DailySeed(today);
    const Difficulty tier = DailyDifficulty(today);
    if (_dailyDay == today && _daily.Holds(seed, tier))
        return true;
    // The stored day decides whether a saved board survives. After a restart on the same day it
    // matches and the board is kept for Place; on a new day the earlier board is cleared before
    // the new date is written.
    if (ReadStored(_store, StoredKeys::DailyDay).value_or("") != IsoDate(today)) {
        _daily.ClearBoard();
        WriteStored(_store, StoredKeys::DailyDay, IsoDate(today));
    }
    Place(_daily, Obtain(seed, tier), HistoryNumber(today));
    _dailyDay = today;
    return false;
}

void GeneratedModes::HoldEndless() {
    const auto seed = FreshLevels::EndlessSeed(_endlessNumber);
    const Difficulty tier = EndlessDifficulty(_endlessNumber);
    if (!_endless.Holds(seed, tier))
        Place(_endless, Obtain(seed, tier), _endlessNumber);
}

// Puts a level into a slot, keeping a saved board only if the code stored with it equals the code
// of this level. A board without a code, or with another one, is logged and cleared. Callers can
// then use HasBoard to tell a game to resume from a fresh one.
void GeneratedModes::Place(GeneratedSlot& slot, GeneratedLevel level, int historyLevel) {
    const std::string code = ShareCode::Encode(level.Seed, level.Tier);
    const std::string kept = slot.BoardCode();
    if (slot.HasBoard() && kept != code) {
        const std::string way(NameOf(ModeOf(&slot)));
        _logError("The stored board of the " + way + " level was kept for " +
                  (kept.empty() ? std::string("a level of an earlier version of the game")
                                : "the level " + kept) +
                  ", not for " + code + "; it is dropped and the level dealt afresh.");
        slot.ClearBoard();
    }
    slot.SetBoardCode(code);
    slot.Hold(std::move(level), historyLevel);
}

void GeneratedModes::OpenDaily(LevelFlow& flow) {
    HoldToday();
    // The flag is true only when Place or an earlier step left no saved board for this level.
    flow.PlaySlot(_daily, !_daily.HasBoard());
}

void GeneratedModes::OpenEndless(LevelFlow& flow) {
    HoldEndless();
    flow.PlaySlot(_endless, !_endless.HasBoard());
}

bool GeneratedModes::NextEndless(LevelFlow& flow) {
    // Refuses outside the endless run, before the level is solved, and at the largest int, where
    // the increment would overflow.
    if (ModeOf(flow.PlayedSlot()) != PlayMode::Endless || !flow.IsLevelSolved() ||
        _endlessNumber == std::numeric_limits<int>::max())
        return false;
    // HoldEndless derives its seed from _endlessNumber, so the increment must come first. After
    // solving level 7, 8 is stored, the board of 7 is cleared, and level 8 is obtained and played
    // as a fresh one.
    ++_endlessNumber;
    WriteStored(_store, StoredKeys::Endless, _endlessNumber);
    _endless.ClearBoard();
    HoldEndless();
    flow.PlaySlot(_endless, true);
    return true;
}

// Sorts a code the same way Restore sorts a start code: today's puzzle, then the current endless
// level, then the shared slot. A code that does not decode returns its reason and leaves the flow
// as it was.
CodeOpening GeneratedModes::OpenCode(LevelFlow& flow, std::string_view text) {
    const DecodedShareCode code = ShareCode::Decode(text);
    if (!code.Ok())
        return {false, code.Reason + ".", PlayMode::Levels};
    const CivilDate today = Today();
    if (code.Seed == FreshLevels::DailySeed(today) && code.Tier == DailyDifficulty(today)) {
        OpenDaily(flow);
        return {true, {}, PlayMode::Daily};
    }
    if (code.Seed == FreshLevels::EndlessSeed(_endlessNumber) &&
        code.Tier == EndlessDifficulty(_endlessNumber)) {
        OpenEndless(flow);
        return {true, {}, PlayMode::Endless};
    }
    OpenShared(flow, code.Seed, code.Tier);
    return {true, {}, PlayMode::Shared};
}

void GeneratedModes::OpenShared(LevelFlow& flow, std::uint64_t seed, Difficulty tier) {
    const std::string canonical = ShareCode::Encode(seed, tier);
    // Only a different level clears the shared board and replaces the stored code, so opening the
    // same code again resumes the saved game.
    if (SharedCode() != canonical) {
        _shared.ClearBoard();
        WriteStored(_store, StoredKeys::Shared, canonical);
    }
    if (!_shared.Holds(seed, tier))
        Place(_shared, Obtain(seed, tier), 0);
    flow.PlaySlot(_shared, !_shared.HasBoard());
}

// Accepts days from FirstDaily up to and including today. An earlier day is played in the shared
// slot, so its win lands in _lateDays and leaves the streak alone.
bool GeneratedModes::OpenDay(LevelFlow& flow, const CivilDate& date) {
    const CivilDate today = Today();
    const std::int64_t day = DailyPuzzle::DayNumber(date);
    if (day > DailyPuzzle::DayNumber(today) ||
        day < DailyPuzzle::DayNumber(FreshLevels::FirstDaily))
        return false;
    if (date == today)
        OpenDaily(flow);
    else
        OpenShared(flow, FreshLevels::DailySeed(date), DailyDifficulty(date));
    return true;
}

// A level does not carry its date, so the past days are tried one by one until a day's seed and
// tier match. That search grows with each day, so the last answer is remembered for its seed and
// tier, a finding of none included. Today itself is left out of the range.
std::optional<CivilDate> GeneratedModes::PastDayOf(const GeneratedLevel& level) const {
    const std::pair<std::uint64_t, Difficulty> key{level.Seed, level.Tier};
    if (_pastDayFor == key)
        return _pastDay;
    _pastDayFor = key;
    _pastDay.reset();
    const std::int64_t today = DailyPuzzle::DayNumber(Today());
    for (std::int64_t day = DailyPuzzle::DayNumber(FreshLevels::FirstDaily); day < today; ++day) {
        const CivilDate date = DailyPuzzle::DateOfDay(day);
        if (FreshLevels::DailySeed(date) == level.Seed && DailyDifficulty(date) == level.Tier) {
            _pastDay = date;
            break;
        }
    }
    return _pastDay;
}

std::optional<CivilDate> GeneratedModes::DayOf(const ILevelSlot* played) const {
    switch (ModeOf(played)) {
        case PlayMode::Daily:
            return _dailyDay;
        case PlayMode::Shared:
            if (const GeneratedLevel* level = _shared.Level())
                return PastDayOf(*level);
            break;
        case PlayMode::Endless:
        case PlayMode::Levels:
            break;
    }
    return std::nullopt;
}

// ---- what the screens show ----

CivilDate GeneratedModes::Today() const {
    return DailyPuzzle::UtcDateAt(_utcNow());
}

// Built from _solvedDays alone, so days solved late neither extend the streak nor fill a gap in
// it.
int GeneratedModes::DailyStreak() const {
    std::vector<CivilDate> days;
    days.reserve(_solvedDays.size());
    for (const std::int64_t day : _solvedDays)
        days.push_back(DailyPuzzle::DateOfDay(day));
    return DailyPuzzle::CurrentStreak(days, Today());
}

bool GeneratedModes::DailySolved(const CivilDate& date) const {
    return std::binary_search(_solvedDays.begin(), _solvedDays.end(), DailyPuzzle::DayNumber(date));
}

bool GeneratedModes::DaySolvedEver(const CivilDate& date) const {
    return DailySolved(date) ||
           std::binary_search(_lateDays.begin(), _lateDays.end(), DailyPuzzle::DayNumber(date));
}

// Turns false once the UTC date moves on while the slot still holds the earlier day's puzzle,
// unless both happen to share seed and tier.
bool GeneratedModes::DailyIsToday() const {
    const CivilDate today = Today();
    return _daily.Holds(FreshLevels::DailySeed(today), DailyDifficulty(today));
}

int GeneratedModes::EndlessNumber() const {
    return _endlessNumber;
}

std::string GeneratedModes::Label(const ILevelSlot* played) const {
    switch (ModeOf(played)) {
        case PlayMode::Daily:
            return DayLabel(_dailyDay);
        case PlayMode::Endless:
            return "Endless " + std::to_string(_endlessNumber);
        case PlayMode::Shared:
            // A shared level that is a past daily puzzle is labelled with its day, any other with
            // "Shared".
            if (const std::optional<CivilDate> day = DayOf(played))
                return DayLabel(*day);
            return "Shared";
        case PlayMode::Levels:
            break;
    }
    return {};
}

std::string GeneratedModes::Code(const ILevelSlot* played) const {
    const GeneratedLevel* level = LevelOf(played);
    // Empty for the ordinary levels and for a slot that holds no level yet.
    return level != nullptr ? ShareCode::Encode(level->Seed, level->Tier) : std::string{};
}

void GeneratedModes::MarkDailySolved() {
    // Uses the day the puzzle was dealt for, not Today(), so one finished after midnight UTC still
    // counts for its own day. Solving it again changes nothing.
    const std::int64_t day = DailyPuzzle::DayNumber(_dailyDay);
    const auto at = std::lower_bound(_solvedDays.begin(), _solvedDays.end(), day);
    if (at != _solvedDays.end() && *at == day)
        return;
    _solvedDays.insert(at, day);
    StoreDailyDays();
}

void GeneratedModes::MarkDailyPlayed() {
    // A day counts once, at its first move: the daily's board is only ever its own day's.
    const std::string day = IsoDate(_dailyDay);
    if (ReadStored(_store, StoredKeys::DailyPlayedDay) == day)
        return;
    // A damaged count reads as none, as its row says.
    const int played = std::max(0, ReadStored(_store, StoredKeys::DailiesPlayed));
    // At the largest int the count stays where it is instead of overflowing. The day is written
    // afterwards and stops further moves on it from counting again.
    WriteStored(_store, StoredKeys::DailiesPlayed,
                played < std::numeric_limits<int>::max() ? played + 1 : played);
    WriteStored(_store, StoredKeys::DailyPlayedDay, day);
}

void GeneratedModes::StoreDailyDays() {
    StoreDays(StoredKeys::DailySolved, _solvedDays);
}

// Writes the days as comma-separated dates and expects them in ascending order, since the cut
// takes the oldest from the front. It shortens the caller's vector as well as the stored text: a
// list two over MaxSolvedDays loses its first two entries.
void GeneratedModes::StoreDays(const TextKey& key, std::vector<std::int64_t>& days) {
    if (days.size() > MaxSolvedDays) {
        const std::size_t cut = days.size() - MaxSolvedDays;
        days.erase(days.begin(), days.begin() + static_cast<std::ptrdiff_t>(cut));
        // The cut is made whenever the list is too long, but the notice is logged just once per
        // object.
        if (!_solvedDaysCut) {
            _solvedDaysCut = true;
            _logError("Only the latest " + std::to_string(MaxSolvedDays) +
                      " solved daily puzzles are kept; " + std::to_string(cut) +
                      " older ones were dropped.");
        }
    }
    std::string text;
    for (const std::int64_t day : days) {
        if (!text.empty())
            text += ',';
        text += IsoDate(DailyPuzzle::DateOfDay(day));
    }
    WriteStored(_store, key, text);
}

// ---- the levels made ahead ----

std::vector<GeneratedModes::Wanted> GeneratedModes::WantedAhead() const {
    // The order is the priority, as Bake makes the first entry that is not ready. During the
    // endless run the next level leads; today's puzzle and the current endless level follow only
    // if their slots do not hold them yet.
    std::vector<Wanted> wanted;
    if (_followed == PlayMode::Endless && _endlessNumber < std::numeric_limits<int>::max()) {
        const int next = _endlessNumber + 1;
        wanted.push_back({FreshLevels::EndlessSeed(next), EndlessDifficulty(next)});
    }
    const CivilDate today = Today();
    const Wanted daily{FreshLevels::DailySeed(today), DailyDifficulty(today)};
    if (!_daily.Holds(daily.seed, daily.tier))
        wanted.push_back(daily);
    const Wanted endless{FreshLevels::EndlessSeed(_endlessNumber),
                         EndlessDifficulty(_endlessNumber)};
    if (!_endless.Holds(endless.seed, endless.tier))
        wanted.push_back(endless);
    return wanted;
}

// Finds the level in the cheapest place. One made ahead is moved out of _ahead; one in the making
// is finished here, which keeps the work already done; otherwise it is generated from the start.
// The last two hold up the caller until the level is complete.
GeneratedLevel GeneratedModes::Obtain(std::uint64_t seed, Difficulty tier) {
    const auto ready = std::find_if(_ahead.begin(), _ahead.end(), [&](const GeneratedLevel& l) {
        return l.Seed == seed && l.Tier == tier;
    });
    if (ready != _ahead.end()) {
        GeneratedLevel level = std::move(*ready);
        // The level has to be moved out before this, because erasing ends the life of the element
        // `ready` points to.
        _ahead.erase(ready);
        return level;
    }
    if (_making && _makingFor.seed == seed && _makingFor.tier == tier) {
        // The largest possible budget makes this one call run through to the end, so the result
        // can be taken straight away.
        _making->Step(std::numeric_limits<std::uint64_t>::max());
        GeneratedLevel level = _making->TakeResult();
        _making.reset();
        return level;
    }
    return LevelGenerator::Generate(seed, tier);
}

// Makes wanted levels in slices until `seconds` have passed on the clock `now`. Returns false when
// everything wanted is ready and true when the time ran out, so the caller knows to call again. An
// unfinished level stays in _making between calls.
bool GeneratedModes::Bake(const std::function<double()>& now, double seconds) {
    const double start = now();
    for (;;) {
        if (!_making) {
            const std::vector<Wanted> wanted = WantedAhead();
            const auto isWanted = [&](const GeneratedLevel& level) {
                return std::any_of(wanted.begin(), wanted.end(), [&](const Wanted& w) {
                    return w.seed == level.Seed && w.tier == level.Tier;
                });
            };
            // Drops levels that are no longer wanted, such as yesterday's puzzle, which keeps
            // _ahead no longer than the wanted list. This runs only between levels: one already in
            // the making is completed first and then dropped here if its time has passed.
            std::erase_if(_ahead, [&](const GeneratedLevel& level) { return !isWanted(level); });
            const auto next = std::find_if(wanted.begin(), wanted.end(), [&](const Wanted& w) {
                return std::none_of(_ahead.begin(), _ahead.end(), [&](const GeneratedLevel& l) {
                    return l.Seed == w.seed && l.Tier == w.tier;
                });
            });
            if (next == wanted.end())
                return false;
            _making.emplace(next->seed, next->tier);
            // Kept beside the generator so that Obtain can recognise the unfinished level by seed
            // and tier.
            _makingFor = *next;
        }
        if (_making->Step(BakeSlice)) {
            _ahead.push_back(_making->TakeResult());
            _making.reset();
        }
        // The clock is read after a slice, so a call with work to do completes at least one, even
        // with a budget of zero, and may overrun by part of a slice. With a budget of 4 ms and
        // slices of 3 ms it stops after the second, at 6 ms.
        if (now() - start >= seconds)
            return true;
    }
}

}  // namespace nt

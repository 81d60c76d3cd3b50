/*
 * Gathers the result of a played level or daily puzzle from the store and turns it into the text
 * to share. PlayedResult chooses the source: DayResult for a daily, the share code for another
 * generated level, the index for a ring level. Both ReadStoredBest overloads check their key part
 * and hand over to ReadBest. ShareText reads no store and leaves out whatever the result does not
 * hold.
 */
#include "game/ShareText.h"

#include <algorithm>

#include "game/LevelProgress.h"
#include "game/StoredKeys.h"
#include "generate/FreshLevels.h"
#include "generate/ShareCode.h"

namespace nt {

namespace {

// A missing or mistyped value stays none rather than 0, so the text omits it instead of claiming
// "0 moves".
std::optional<int> StoredNumber(const IKeyValueStore& store, const std::string& key) {
    if (store.KindOf(key) != StoredKind::Int)
        return std::nullopt;
    return store.GetInt(key, 0);
}

// The best's moves and stars where they hold numbers, and the par of the best's own deal; its
// stars are then those of the best against that par, so the three agree.
void ReadBest(const IKeyValueStore& store, const ProgressPlace& place, const std::string& part,
              ShareResult& result) {
    const bool level = place.level >= 0;
    result.moves =
        StoredNumber(store, (level ? StoredKeys::LevelBest : StoredKeys::CodeBest).row.Key(part));
    result.stars =
        StoredNumber(store, (level ? StoredKeys::LevelStars : StoredKeys::CodeStars).row.Key(part));
    // Without stored moves the par is left out too, and the stars stay as they were stored.
    result.par = result.moves ? ReadRecord(store, place).par : std::nullopt;
    if (result.moves && result.par)
        result.stars = StarsFor(*result.moves, *result.par);
}

}  // namespace

// With 5 moves, par 5, 3 stars and a streak of 4, the title is followed by "5 moves · par 5 · ★★★"
// and then "Streak 4", each on its own line.
std::string ShareText(const ShareResult& result) {
    std::string text = "Nine Tiles \u00b7 " + result.title;
    std::string play;
    // Puts the separator only between parts, so a missing first part leaves no stray dot.
    const auto add = [&play](const std::string& part) {
        if (!play.empty())
            play += " \u00b7 ";
        play += part;
    };
    if (result.moves)
        add(std::to_string(*result.moves) + (*result.moves == 1 ? " move" : " moves"));
    if (result.par)
        add("par " + std::to_string(*result.par));
    if (result.stars) {
        // Kept within 0 to 3 so that the row always has three marks; 2 gives two filled and one
        // hollow.
        const int stars = std::clamp(*result.stars, 0, 3);
        std::string marks;
        for (int i = 0; i < 3; ++i)
            marks += i < stars ? "\u2605" : "\u2606";
        add(marks);
    }
    if (!play.empty())
        text += "\n" + play;
    if (result.streak)
        text += "\nStreak " + std::to_string(*result.streak);
    if (!result.code.empty())
        text += "\nCode " + result.code;
    return text;
}

void ReadStoredBest(const IKeyValueStore& store, int levelIndex, ShareResult& result) {
    // Counted from 0, as "currentLevel" counts: the first level's best is "level0Best".
    const ProgressPlace place = ProgressPlace::Catalogue(levelIndex);
    // An index the key part does not accept leaves the result without moves, par or stars.
    if (LevelPart.accepts(std::to_string(levelIndex)))
        ReadBest(store, place, std::to_string(levelIndex), result);
}

void ReadStoredBest(const IKeyValueStore& store, const std::string& code, ShareResult& result) {
    if (CodePart.accepts(code))
        ReadBest(store, ProgressPlace::Generated(code), code, result);
}

ShareResult DayResult(const IKeyValueStore& store, const GeneratedModes& modes,
                      const CivilDate& date) {
    ShareResult result;
    result.title = "Daily " + GeneratedModes::DayLabel(date) + ", " + std::to_string(date.Year);
    result.code =
        ShareCode::Encode(FreshLevels::DailySeed(date), GeneratedModes::DailyDifficulty(date));
    // The code must be set by now, as the day's best is stored under it.
    ReadStoredBest(store, result.code, result);
    result.streak = modes.DailyStreak();
    return result;
}

ShareResult PlayedResult(const IKeyValueStore& store, const GeneratedModes& modes,
                         const ILevelSlot* played, int ringLevel) {
    // Asked first, because only DayResult adds the dated title and the streak.
    if (const std::optional<CivilDate> day = modes.DayOf(played))
        return DayResult(store, modes, *day);
    ShareResult result;
    result.code = modes.Code(played);
    if (result.code.empty()) {
        // The index counts from 0 but the title from 1: index 0 reads "Level 1", while its best is
        // looked up under 0.
        result.title = "Level " + std::to_string(ringLevel + 1);
        ReadStoredBest(store, ringLevel, result);
    } else {
        result.title = modes.Label(played);
        ReadStoredBest(store, result.code, result);
    }
    return result;
}

}  // namespace nt

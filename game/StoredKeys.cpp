/*
 * Turns rows of the key table into key names and back, and reads, writes and checks stored values
 * through them. Key puts a part into a pattern and PartOf takes it out again, both by the same
 * accepts test, so a key built by one is recognised by the other. ReadStored and WriteStored do
 * not check a number's range; KeepStored does, and an owner that needs a sound value calls it
 * before reading.
 */
#include "game/StoredKeys.h"

#include <array>
#include <stdexcept>

#include "base/ReadableText.h"

namespace nt {

namespace {

bool IsWay(std::string_view part) {
    return part == "daily" || part == "endless" || part == "shared";
}

// The text around a pattern's part: "<way>Tiles" is "" and "Tiles".
struct PatternEnds {
    std::string_view before;
    std::string_view after;
};

// Only for names with a part in brackets: "level<level>Best" gives "level" and "Best", but a plain
// name would come back whole as both ends. The views point into the row's name.
PatternEnds EndsOf(const StoredKey& key) {
    const std::string_view name = key.name;
    const std::size_t open = name.find('<');
    const std::size_t close = name.find('>', open);
    return {name.substr(0, open), name.substr(close + 1)};
}

bool IsLevelIndex(std::string_view part) {
    // Two digits at most keep the sum below small, and refusing "07" leaves each level a single
    // spelling and so a single key.
    if (part.empty() || part.size() > 2 || (part.size() == 2 && part[0] == '0'))
        return false;
    int value = 0;
    for (const char c : part) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    // The same top index as the "currentLevel" and "lastUnlockedLevel" rows; they have to change
    // together.
    return value <= 47;
}

// Checks the form alone: an accepted part need not be a code that decodes to a level.
bool IsCode(std::string_view part) {
    if (part.size() < 4 || part.size() > 16)
        return false;
    for (const char c : part) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    return true;
}

}  // namespace

// The header's extern declarations give these constants external linkage, which const alone would
// not. Its constexpr rows use only their addresses, so the values can be defined here.
const KeyPart WayPart{"way", "\"daily\", \"endless\" or \"shared\"", &IsWay};
const KeyPart LevelPart{"level", "a level index, 0 … 47", &IsLevelIndex};
const KeyPart CodePart{"code", "a share code in capitals", &IsCode};

std::string StoredKey::Key(std::string_view keyPart) const {
    if (part == nullptr) {
        if (!keyPart.empty())
            throw std::logic_error(std::string("the key \"") + name + "\" takes no part");
        return name;
    }
    // A missing part also ends here, since none of the three tests accepts an empty text.
    if (!part->accepts(keyPart))
        throw std::logic_error(std::string("\"") + std::string(keyPart) + "\" is no " + part->name +
                               " of \"" + name + "\"");
    const PatternEnds ends = EndsOf(*this);
    std::string key(ends.before);
    key.append(keyPart).append(ends.after);
    return key;
}

bool StoredKey::Matches(std::string_view key) const {
    if (part == nullptr)
        return key == name;
    return PartOf(key).has_value();
}

// The result is a view into `key`, so it must not outlive the text behind it.
std::optional<std::string_view> StoredKey::PartOf(std::string_view key) const {
    if (part == nullptr)
        return std::nullopt;
    const PatternEnds ends = EndsOf(*this);
    // The length test keeps the two ends from overlapping and the subtraction below from wrapping.
    // "code2E0KStars" has 13 characters, less 4 and 5, which leaves "2E0K".
    if (key.size() < ends.before.size() + ends.after.size() || !key.starts_with(ends.before) ||
        !key.ends_with(ends.after))
        return std::nullopt;
    const std::string_view value =
        key.substr(ends.before.size(), key.size() - ends.before.size() - ends.after.size());
    if (!part->accepts(value))
        return std::nullopt;
    return value;
}

std::string StoredKey::Called(std::string_view keyPart) const {
    if (called != nullptr)
        return called;
    std::string quoted = "\"";
    quoted.append(Key(keyPart)).append("\"");
    return quoted;
}

std::span<const StoredKey* const> StoredKeys::All() {
    // Static, so the returned span stays valid. A row added to the class must also be listed here,
    // or Find does not know its key.
    static constexpr std::array rows = {
        &CurrentLevel.row,
        &BoardChanges.row,
        &LastUnlockedLevel.row,
        &Tiles.row,
        &MusicOn.row,
        &SoundOn.row,
        &History.row,
        &SolvedLevels.row,
        &HelpSeen.row,
        &Palette.row,
        &Fullscreen.row,
        &ReduceMotion.row,
        &Mode.row,
        &DailySolved.row,
        &DailyDay.row,
        &DailyLateSolved.row,
        &Endless.row,
        &Shared.row,
        &WayTiles.row,
        &WayHistory.row,
        &WayBoardChanges.row,
        &WayBoardCode.row,
        &LevelBest.row,
        &LevelStars.row,
        &CodeBest.row,
        &CodeStars.row,
        &LevelPar.row,
        &CodePar.row,
        &MovesMade.row,
        &HintsUsed.row,
        &DailiesPlayed.row,
        &DailyPlayedDay.row,
    };
    return rows;
}

// The first match wins, so two rows must not match the same key.
const StoredKey* StoredKeys::Find(std::string_view key) {
    for (const StoredKey* row : All()) {
        if (row->Matches(key))
            return row;
    }
    return nullptr;
}

int ReadStored(const IKeyValueStore& store, const NumberKey& key, std::string_view part) {
    return store.GetInt(key.row.Key(part), key.row.number);
}

bool ReadStored(const IKeyValueStore& store, const SwitchKey& key, std::string_view part) {
    // The default counts only when GetInt falls back to it: a stored 2 reads as off even where the
    // default is on.
    return store.GetInt(key.row.Key(part), key.row.number) == 1;
}

std::optional<std::string> ReadStored(const IKeyValueStore& store, const TextKey& key,
                                      std::string_view part) {
    std::optional<std::string> text = store.GetString(key.row.Key(part));
    // A stored empty text is still a text and is not replaced by the default.
    if (!text && key.row.text != nullptr)
        text = key.row.text;
    return text;
}

void WriteStored(IKeyValueStore& store, const NumberKey& key, int value, std::string_view part) {
    store.SetInt(key.row.Key(part), value);
}

void WriteStored(IKeyValueStore& store, const SwitchKey& key, bool value, std::string_view part) {
    store.SetInt(key.row.Key(part), value ? 1 : 0);
}

void WriteStored(IKeyValueStore& store, const TextKey& key, const std::string& value,
                 std::string_view part) {
    store.SetString(key.row.Key(part), value);
}

std::string DescribeStored(const IKeyValueStore& store, const std::string& key) {
    switch (store.KindOf(key)) {
        case StoredKind::Int:
            return "the number " + std::to_string(store.GetInt(key, 0));
        case StoredKind::Text:
            return QuotedText(store.GetString(key).value_or(""));
        case StoredKind::Other:
        case StoredKind::None:
            break;
    }
    return "a value of another kind";
}

bool KeepStored(IKeyValueStore& store, const StoredKey& key, std::string_view part,
                const StoredValueLog& logError) {
    const std::string name = key.Key(part);
    const StoredKind kind = store.KindOf(name);
    if (kind == StoredKind::None || key.onDamage == OnDamage::Kept)
        return true;
    // Built before anything is written, because DescribeStored has to read the damaged value while
    // it is still there.
    std::string line = "The stored " + key.Called(part) + " (" + DescribeStored(store, name) + ")";
    if (key.type == StoredType::Text) {
        if (kind == StoredKind::Text)
            return true;
        line += " is no text";
        store.SetString(name, key.text != nullptr ? key.text : "");
    } else {
        // The kind is tested first because GetInt could answer with the default for another kind,
        // and that would pass the range test.
        if (kind == StoredKind::Int) {
            const int value = store.GetInt(name, key.number);
            if (value >= key.least && value <= key.most)
                return true;
        }
        line += " is not a whole number from " + std::to_string(key.least);
        // An "endless" of 0 gives "is not a whole number from 1 on"; a "currentLevel" of 60 gives
        // "from 0 to 47".
        line += key.most == INT_MAX ? " on" : " to " + std::to_string(key.most);
        store.SetInt(name, key.number);
    }
    logError(line + "; " + key.damaged + ".");
    return false;
}

}  // namespace nt

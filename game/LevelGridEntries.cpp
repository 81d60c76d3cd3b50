// The level grid's band of entries for the ways to play beside the levels.
#include <iterator>
#include <string>

#include "game/CalendarCard.h"
#include "game/CodeCard.h"
#include "game/GameManager.h"
#include "game/LevelGrid.h"
#include "levels/LevelColors.h"

namespace nt {

namespace {

// Shares of an entry's height.
constexpr float TitleText = 0.34f;
constexpr float DetailText = 0.24f;

// In the order of LevelGrid::Entry, since an index here is cast to an Entry and also finds its
// parts in _entryParts. Each name serves as both object name and title, so Entry::Calendar reads
// "Days".
constexpr const char* EntryNames[] = {"Daily", "Endless", "Code", "Days", "Share"};

// Replaces the colour's own alpha rather than multiplying it.
Color Tinted(Color colour, float alpha) {
    return {colour.r, colour.g, colour.b, alpha};
}

}  // namespace

// Appends one EntryParts per name, so it has to run just once, and before RefreshEntries, which
// indexes them unchecked. Texts and face colours that depend on the game are left to
// RefreshEntries.
void LevelGrid::BuildEntries(const LevelGridArt& art) {
    Scene& scene = GetScene();
    // Entries are placed from the panel's top left corner, as the cells are.
    _entries->FillParent();
    for (std::size_t i = 0; i < std::size(EntryNames); ++i) {
        EntryParts entry;
        entry.object = &_entries->CreateChild(EntryNames[i]);
        entry.face = &entry.object->AddComponent<Image>();
        entry.face->sprite = scene.Textures().Load(art.cellPicture);
        const auto chosen = static_cast<Entry>(i);
        // Captures the entry by value, as the loop variable is gone by the time of a press.
        entry.object->AddComponent<Button>().AddListener([this, chosen] { ChooseEntry(chosen); });
        entry.title = &AddLabel(*entry.object, "Title", EntryNames[i], Theme.Text);
        entry.detail = &AddLabel(*entry.object, "Detail", "", Theme.Detail);
        _entryParts.push_back(entry);
    }
}

SceneObject& LevelGrid::EntryOf(Entry entry) const {
    return *_entryParts.at(static_cast<std::size_t>(entry)).object;
}

std::string LevelGrid::EntryText(Entry entry) const {
    const EntryParts& parts = _entryParts.at(static_cast<std::size_t>(entry));
    return parts.title->text + "\n" + parts.detail->text;
}

// Needs the entries and the game manager in place. Build sees to both before its first Refresh.
void LevelGrid::RefreshEntries() {
    const GeneratedModes& modes = _gameManager->Modes();
    const CivilDate today = modes.Today();
    const int streak = modes.DailyStreak();
    const bool solvedToday = modes.DailySolved(today);
    // The day's difficulty is turned into a level that stands for it, so the entry takes its
    // colour from the same provider as the cells.
    const Color daily = LevelColorProvider::GetLevelColor(
        GeneratedModes::ColorLevel(GeneratedModes::DailyDifficulty(today)));
    const Color endless = LevelColorProvider::GetLevelColor(
        GeneratedModes::ColorLevel(GeneratedModes::EndlessDifficulty(modes.EndlessNumber())));

    // Today's puzzle, once solved, is filled in its colour as a solved level's cell is.
    EntryParts& day = _entryParts[static_cast<std::size_t>(Entry::Daily)];
    day.face->color = solvedToday ? daily : Tinted(daily, Theme.UnsolvedFaceAlpha);
    day.title->color = solvedToday ? Theme.Ink : daily;
    day.detail->color = solvedToday ? Theme.Ink : Theme.Detail;
    // A streak of 3 reads "Streak 3"; without a streak the line shows the day instead.
    day.detail->text =
        streak > 0 ? "Streak " + std::to_string(streak) : GeneratedModes::DayLabel(today);

    EntryParts& run = _entryParts[static_cast<std::size_t>(Entry::Endless)];
    run.face->color = Tinted(endless, Theme.UnsolvedFaceAlpha);
    run.title->color = endless;
    run.detail->text = "Level " + std::to_string(modes.EndlessNumber());

    EntryParts& code = _entryParts[static_cast<std::size_t>(Entry::Code)];
    code.face->color = Theme.EntryFace;
    code.detail->text = "Type one in";

    EntryParts& days = _entryParts[static_cast<std::size_t>(Entry::Calendar)];
    days.face->color = Theme.EntryFace;
    days.detail->text = "Calendar";

    EntryParts& share = _entryParts[static_cast<std::size_t>(Entry::Share)];
    share.face->color = Theme.EntryFace;
    // _shareNote is empty until the share entry is chosen, and from then on later refreshes keep
    // showing its result.
    share.detail->text = _shareNote.empty() ? "This level" : _shareNote;
}

void LevelGrid::LayoutEntries(float width, float top, float band) {
    // Includes children that others put in the band; they get the same size and spacing, but only
    // the grid's own entries have their labels laid out below.
    const std::size_t count = _entries->ChildCount();
    if (count == 0)
        return;
    const float pad = 0.04f * width;
    const float gap = 0.03f * width;
    // With 5 entries on a width of 600, the pads take 48 and the four gaps 72, leaving 480 / 5 =
    // 96 for each. The first centre is then at 24 + 48 = 72 and the second at 186.
    const float entryWidth =
        (width - 2.0f * pad - gap * static_cast<float>(count - 1)) / static_cast<float>(count);
    // Entries are centred in the band at 0.8 of its height, which leaves a tenth free above and
    // below. PlaceRingOnEntry reads this size later, so it must be set before the Refresh that
    // ends Layout.
    _entrySize = {entryWidth, 0.8f * band};
    for (std::size_t i = 0; i < count; ++i) {
        const float x =
            pad + (static_cast<float>(i) + 0.5f) * entryWidth + static_cast<float>(i) * gap;
        PlaceFromTopLeft(_entries->GetChild(i), {x, top + 0.5f * band}, _entrySize);
    }
    // Label positions are relative to the entry's own top left corner, not the panel's.
    for (const EntryParts& entry : _entryParts) {
        PlaceFromTopLeft(entry.title->GetObject(), {0.5f * entryWidth, 0.36f * _entrySize.y},
                         {entryWidth, 0.5f * _entrySize.y});
        entry.title->pixelHeight = TitleText * _entrySize.y;
        PlaceFromTopLeft(entry.detail->GetObject(), {0.5f * entryWidth, 0.72f * _entrySize.y},
                         {entryWidth, 0.3f * _entrySize.y});
        entry.detail->pixelHeight = DetailText * _entrySize.y;
    }
}

bool LevelGrid::PlaceEntryRing(Image& ring) const {
    // A shared level keeps this value through the switch, so its ring goes round the "Code" entry.
    Entry entry = Entry::Code;
    switch (_gameManager->Mode()) {
        case PlayMode::Levels:
            // The ring is left untouched; Refresh takes false as the sign to put it round the
            // current level's cell.
            return false;
        case PlayMode::Daily:
            entry = Entry::Daily;
            break;
        case PlayMode::Endless:
            entry = Entry::Endless;
            break;
        case PlayMode::Shared:
            break;
    }
    PlaceRingOnEntry(ring, entry, 0.06f);
    return true;
}

void LevelGrid::PlaceRingOnEntry(Image& ring, Entry entry, float grow) const {
    const SceneObject& object = EntryOf(entry);
    // Both margins come from the height, so the border is equally wide on all sides of an oblong
    // entry. At a height of 67.2, a `grow` of 0.12 adds about 8 on each side.
    const Vector2 margin{grow * _entrySize.y, grow * _entrySize.y};
    // The band fills the panel, so the entry's place in it is its place in the panel.
    const Vector2 centre{object.AnchoredPosition().x, -object.AnchoredPosition().y};
    PlaceFromTopLeft(ring.GetObject(), centre, _entrySize + margin * 2.0f);
}

void LevelGrid::ChooseEntry(Entry entry) {
    GameManager& gameManager = *_gameManager;
    Scene& scene = GetScene();
    // The mode, scene and manager are fetched before Close, so nothing after it reads the grid's
    // members.
    const PlayMode playing = gameManager.Mode();
    // Handled ahead of Close, because the result is shown on the entry itself. The cells do not
    // change, so refreshing the entries is enough.
    if (entry == Entry::Share) {
        _shareNote = ShareWords(SharePlayedLevel(gameManager), "Shared", "Copied", "Not copied");
        RefreshEntries();
        return;
    }
    Close();
    switch (entry) {
        // PlayMode::Daily alone does not settle it: a puzzle of another day has the same mode, and
        // then today's is still opened.
        case Entry::Daily:
            // Today's puzzle on the board only closes the grid.
            if (playing != PlayMode::Daily || !gameManager.Modes().DailyIsToday())
                gameManager.Modes().OpenDaily(gameManager.Flow());
            break;
        case Entry::Endless:
            if (playing != PlayMode::Endless)
                gameManager.Modes().OpenEndless(gameManager.Flow());
            break;
        case Entry::Code:
            CodeCard::Open(scene, gameManager);
            break;
        case Entry::Calendar:
            CalendarCard::Open(scene, gameManager);
            break;
        case Entry::Share:
            break;
    }
}

}  // namespace nt

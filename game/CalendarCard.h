#pragma once
// The calendar of daily puzzles: a month at a time from the first puzzle to today, solved days
// marked, any day's puzzle played again, a solved day's result shared, and the time to the
// next puzzle.

#include <array>
#include <string>

#include "engine/Components.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/ModalCard.h"
#include "generate/DailyCalendar.h"

namespace nt {

class GameManager;

// Shares the result of the level being played (the share sheet or the clipboard) and says
// where it went.
ShareOutcome SharePlayedLevel(GameManager& gameManager);
// The words for where a shared result went.
const char* ShareWords(ShareOutcome outcome, const char* offered, const char* copied,
                       const char* failed);

// The pictures of the calendar beyond its frame.
struct CalendarCardArt : ModalCardArt {
    // A day's face (a white rounded square, tinted by the day's state).
    std::string cellPicture = "art/panel.png";
    // Drawn round today and round the selected day.
    std::string ringPicture = "art/cell_ring.png";
};

// A card with a heading, the month with a button to each side that pages to the month before
// and after (none before the first puzzle's month, none after today's), the days of the week
// from Monday and one cell per day. A day with a puzzle shows its number in the colour of its
// difficulty, filled with it once solved (on its day or later); days before the first puzzle
// and after today are grey and take no press. Today wears a ring; the selected day a ring of
// the heading's colour. Under the days: the time to the next puzzle, a button that plays the
// selected day and one that shares its result once it is solved, and a line that says what
// sharing did.
//
// Pressing a day selects it; pressing the selected day again plays it. Playing today's puzzle
// is the daily way; an earlier day's is played as a shared level by its code
// (GeneratedModes::OpenDay), so today's board and the streak stay as they are.
//
// Keys and gamepads: MoveSelection steps a day or a week, across months; PageMonths pages;
// Play and Share act on the selection; Close (from ModalCard) closes.
class CalendarCard : public CardOf<CalendarCard, CalendarCardArt, GameManager> {
  public:
    static constexpr const char* ObjectName = "Calendar";
    static constexpr const char* PlayName = "Play";
    static constexpr const char* ShareName = "Share";
    static constexpr const char* PreviousName = "Previous month";
    static constexpr const char* NextName = "Next month";
    // Cells laid out: six weeks, enough for any month.
    static constexpr int CellCount = 42;

    // The month shown and the selected day.
    CalendarMonth Month() const { return _month; }
    const CivilDate& Selection() const { return _selection; }
    // The cell of `day` of the month shown, and what its number reads ("" for a cell outside
    // the month).
    SceneObject& CellOfDay(int day) const;
    // How the cell of `day` of the month shown shows it.
    enum class DayState { Unplayable, Playable, Solved };
    DayState StateShown(int day) const;
    SceneObject& ButtonNamed(const std::string& name) const;
    // The heading of the month, the line of the next puzzle and the line under the buttons.
    std::string MonthText() const;
    std::string NextText() const;
    std::string MessageText() const;

    // Pages `by` months (held between the first puzzle's month and today's); the selection
    // follows to the same day, or the nearest day with a puzzle.
    void PageMonths(int by);
    // Moves the selection `days` days and `weeks` weeks, onto days with a puzzle only, paging
    // when it leaves the month.
    void MoveSelection(int days, int weeks);
    // Selects `day` of the month shown, or plays it when it is already selected; nothing for a
    // day without a puzzle.
    void PressDay(int day);
    // Closes the card and plays the selected day.
    void Play();
    // Shares the selected day's result when it is solved (the share sheet or the clipboard),
    // and says so on the message line; false when it is not solved or sharing failed.
    bool Share();

  protected:
    void Layout() override;
    void Update() override;
    void OnDestroy() override;

  private:
    friend CardOf;
    struct CellParts {
        SceneObject* object = nullptr;
        Image* face = nullptr;
        Button* button = nullptr;
        TextLabel* number = nullptr;
        int day = 0;  // 0: outside the month
        DayState state = DayState::Unplayable;
    };
    struct ButtonParts {
        SceneObject* object = nullptr;
        Button* button = nullptr;
        TextLabel* label = nullptr;
    };

    void Build(GameManager& gameManager, const CalendarCardArt& art);
    ButtonParts AddTextButton(const std::string& name, const std::string& text);
    void Select(const CivilDate& date);
    void Refresh();
    void PlaceRing(Image& ring, int cell, float grow) const;
    int CellIndexOfDay(int day) const;

    GameManager* _gameManager = nullptr;
    std::string _cellPicture;
    TextLabel* _heading = nullptr;
    TextLabel* _monthLabel = nullptr;
    std::array<TextLabel*, 7> _weekdays{};
    std::array<CellParts, CellCount> _cells{};
    ButtonParts _previous;
    ButtonParts _next;
    ButtonParts _play;
    ButtonParts _share;
    TextLabel* _nextLine = nullptr;
    TextLabel* _message = nullptr;
    Image* _todayRing = nullptr;
    Image* _selectionRing = nullptr;
    CalendarMonth _month;
    CivilDate _selection;
    CivilDate _today;
    float _pitch = 0.0f;
    Vector2 _firstCell;
    EventToken _wonToken = 0;
};

}  // namespace nt

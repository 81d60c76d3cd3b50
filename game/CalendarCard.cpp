/*
 * Shows the daily puzzles as a month grid on a card, where the player picks a day to play or
 * share. Build creates the parts once, Layout sizes and places them, and Refresh rewrites texts,
 * colours and states from `_month`, `_selection` and `_today`. Paging, moving and pressing another
 * day go through Select, which holds the date between the first puzzle and today and takes the
 * month from it. Build has to run before the other methods, which use its parts and
 * `_gameManager`. Two free functions put a share's outcome into words and share the level being
 * played.
 */
#include "game/CalendarCard.h"

#include <algorithm>
#include <stdexcept>

#include "game/ActiveButton.h"
#include "game/GameManager.h"
#include "game/ShareText.h"
#include "generate/FreshLevels.h"
#include "levels/LevelColors.h"

namespace nt {

namespace {

// Shares of the panel's width.
constexpr float Padding = 0.04f;
constexpr float HeadingBand = 0.11f;
constexpr float HeadingText = 0.055f;
constexpr float MonthBand = 0.10f;
constexpr float MonthLabelText = 0.05f;
constexpr float WeekdayBand = 0.06f;
constexpr float WeekdayText = 0.032f;
constexpr float LineBand = 0.07f;
constexpr float LineText = 0.036f;
constexpr float ButtonBand = 0.12f;
constexpr float ButtonText = 0.045f;
constexpr float MessageBand = 0.06f;
constexpr int Columns = 7;
// CellCount has to be a multiple of Columns, or the last cells would fall in a row that the
// panel's height leaves out.
constexpr int Rows = CalendarCard::CellCount / Columns;
// Shares of a cell's pitch.
constexpr float CellSide = 0.84f;
constexpr float NumberText = 0.38f;

constexpr const char* WeekdayNames[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

float Pitch() {
    return (1.0f - 2.0f * Padding) / static_cast<float>(Columns);
}

// Adds up the bands that Layout steps through, so a band added or dropped there has to follow
// here, or the panel no longer fits its contents. Without the grid they come to 0.60 of the width;
// each row adds a pitch of 0.92 / 7, about 0.131.
float HeightShare() {
    return 2.0f * Padding + HeadingBand + MonthBand + WeekdayBand +
           static_cast<float>(Rows) * Pitch() + LineBand + ButtonBand + MessageBand;
}

Color DayColour(const CivilDate& date) {
    return LevelColorProvider::GetLevelColor(
        GeneratedModes::ColorLevel(GeneratedModes::DailyDifficulty(date)));
}

Image& AddFace(SceneObject& object, const std::string& picture, Color color) {
    auto& image = object.AddComponent<Image>();
    image.sprite = object.GetScene().Textures().Load(picture);
    image.color = color;
    return image;
}

std::int64_t DayNumber(const CivilDate& date) {
    return DailyPuzzle::DayNumber(date);
}

// `date` held between the first puzzle and `today`.
CivilDate HeldToPuzzles(const CivilDate& date, const CivilDate& today) {
    const std::int64_t first = DayNumber(FreshLevels::FirstDaily);
    // std::clamp needs its lower bound not above the upper one. If the clock stands before the
    // first puzzle, both bounds are that first day and any date becomes it.
    const std::int64_t last = std::max(first, DayNumber(today));
    return DailyPuzzle::DateOfDay(std::clamp(DayNumber(date), first, last));
}

}  // namespace

CalendarCard::ButtonParts CalendarCard::AddTextButton(const std::string& name,
                                                      const std::string& text) {
    ButtonParts parts;
    parts.object = &Panel().CreateChild(name);
    AddFace(*parts.object, _cellPicture, Theme.KeyFace);
    parts.button = &parts.object->AddComponent<Button>();
    parts.label = &AddLabel(*parts.object, "Label", text, Theme.Text);
    return parts;
}

void CalendarCard::Build(GameManager& gameManager, const CalendarCardArt& art) {
    _gameManager = &gameManager;
    // Set before the first AddTextButton, which loads the button's face from it.
    _cellPicture = art.cellPicture;
    SceneObject& panel = Panel();
    _heading = &AddLabel(panel, "Heading", "Daily puzzles", Theme.Heading);
    _monthLabel = &AddLabel(panel, "Month", "", Theme.Text);
    _previous = AddTextButton(PreviousName, "\u2039");
    _previous.button->AddListener([this] { PageMonths(-1); });
    _next = AddTextButton(NextName, "\u203a");
    _next.button->AddListener([this] { PageMonths(1); });
    for (std::size_t i = 0; i < _weekdays.size(); ++i)
        _weekdays[i] = &AddLabel(panel, WeekdayNames[i], WeekdayNames[i], Theme.Detail);

    for (std::size_t i = 0; i < _cells.size(); ++i) {
        CellParts& cell = _cells[i];
        cell.object = &panel.CreateChild("Cell " + std::to_string(i));
        cell.face = &AddFace(*cell.object, art.cellPicture, Theme.LockedFace);
        cell.button = &cell.object->AddComponent<Button>();
        // Captures the cell's index and not a day, because Refresh gives the cell another day when
        // the month changes; the press reads the day it holds then.
        cell.button->AddListener([this, i] { PressDay(_cells[i].day); });
        cell.number = &AddLabel(*cell.object, "Number", "", Theme.LockedMark);
    }
    // After the cells, so that they are drawn over them; presses go through to the cells.
    for (Image** ring : {&_todayRing, &_selectionRing}) {
        *ring = &AddFace(panel.CreateChild("Ring"), art.ringPicture, Theme.CurrentRing);
        (*ring)->raycastTarget = false;
    }
    _selectionRing->color = Theme.Heading;

    _nextLine = &AddLabel(panel, "Next puzzle", "", Theme.Detail);
    _play = AddTextButton(PlayName, "Play");
    _play.button->AddListener([this] { Play(); });
    _share = AddTextButton(ShareName, "Share");
    _share.button->AddListener([this] { Share(); });
    _message = &AddLabel(panel, "Message", "", Theme.Detail);

    const GeneratedModes& modes = gameManager.Modes();
    _today = modes.Today();
    // The day being played when it is a daily puzzle, else today.
    const std::optional<CivilDate> playing = modes.DayOf(gameManager.Flow().PlayedSlot());
    _selection = HeldToPuzzles(playing.value_or(_today), _today);
    _month = DailyCalendar::MonthOf(_selection);
    // A win while the card is up recolours the day's cell and the Share label.
    _wonToken = gameManager.OnGeneratedLevelWon.Add([this] { Refresh(); });
    _nextLine->text = "Next puzzle in " + DailyCalendar::TimeToNextText(modes.UtcNow());
    Refresh();
}

// The listener captures this card, so a later win would call Refresh on a destroyed object if it
// stayed on. The manager has to be alive still at this point.
void CalendarCard::OnDestroy() {
    if (_gameManager != nullptr)
        _gameManager->OnGeneratedLevelWon.Remove(_wonToken);
    _wonToken = 0;
}

// Cells count from 0 along the rows, days from 1. In a month whose first day has weekday 2, day 1
// is in cell 2 and day 15 in cell 16, the third cell of the third row.
int CalendarCard::CellIndexOfDay(int day) const {
    return DailyCalendar::Weekday({_month.Year, _month.Month, 1}) + day - 1;
}

SceneObject& CalendarCard::CellOfDay(int day) const {
    return *_cells.at(static_cast<std::size_t>(CellIndexOfDay(day))).object;
}

// Gives the state set by the last Refresh, without asking the saved results again. A cell index
// outside the grid makes at() throw.
CalendarCard::DayState CalendarCard::StateShown(int day) const {
    return _cells.at(static_cast<std::size_t>(CellIndexOfDay(day))).state;
}

// Searches just the two arrows, Play and Share; a day's cell comes from CellOfDay. An unknown name
// throws, so the reference returned is valid.
SceneObject& CalendarCard::ButtonNamed(const std::string& name) const {
    for (const ButtonParts* parts : {&_previous, &_next, &_play, &_share}) {
        if (parts->object->Name() == name)
            return *parts->object;
    }
    throw std::invalid_argument("no calendar button named " + name);
}

std::string CalendarCard::MonthText() const {
    return _monthLabel->text;
}

std::string CalendarCard::NextText() const {
    return _nextLine->text;
}

std::string CalendarCard::MessageText() const {
    return _message->text;
}

// Taking the month from the held date keeps the selected day inside the month shown, which the
// selection ring in Refresh relies on. The message is cleared because it spoke of the day selected
// before.
void CalendarCard::Select(const CivilDate& date) {
    _selection = HeldToPuzzles(date, _today);
    _month = DailyCalendar::MonthOf(_selection);
    _message->text.clear();
    Refresh();
}

void CalendarCard::PageMonths(int by) {
    const CalendarMonth month = DailyCalendar::Paged(_month, by, _today);
    // Keeps the day of the month where the new month has it: from 31 January a step forward
    // selects the last day of February, and a further step keeps that day number in March. Select
    // may still move the date to the first puzzle or today.
    const int day = std::min(_selection.Day, DailyCalendar::DaysInMonth(month.Year, month.Month));
    Select({month.Year, month.Month, day});
}

// Works on day numbers, so a step runs over the end of a month or year and the grid follows. One
// week back and one day on is a step of -6.
void CalendarCard::MoveSelection(int days, int weeks) {
    Select(DailyPuzzle::DateOfDay(DayNumber(_selection) + days + 7 * weeks));
}

void CalendarCard::PressDay(int day) {
    // Day 0 marks a cell outside the month and has to be tested first: in a month starting in cell
    // 0, StateShown(0) would look up index -1 and throw.
    if (day < 1 || StateShown(day) == DayState::Unplayable)
        return;
    const CivilDate date{_month.Year, _month.Month, day};
    // The first press on a day selects it, a second one plays it.
    if (date == _selection)
        Play();
    else
        Select(date);
}

void CalendarCard::Play() {
    GameManager& gameManager = *_gameManager;
    const CivilDate date = _selection;
    // A slot that is no daily puzzle gives an empty optional, which equals no date, so the day is
    // opened. For today's date DailyIsToday has to hold as well. When the day is already being
    // played, closing the card is enough.
    const bool playingIt = gameManager.Modes().DayOf(gameManager.Flow().PlayedSlot()) == date &&
                           (date != _today || gameManager.Modes().DailyIsToday());
    // Closed first, so that an advertisement the level change shows comes up alone.
    Close();
    if (!playingIt)
        gameManager.Modes().OpenDay(gameManager.Flow(), date);
}

bool CalendarCard::Share() {
    const GeneratedModes& modes = _gameManager->Modes();
    // Only a solved day has a result to share. The reason stays on the card until the next Select
    // or Share.
    if (!modes.DaySolvedEver(_selection)) {
        _message->text = "Solve this day's puzzle to share it";
        return false;
    }
    const std::string text = ShareText(DayResult(GetScene().Prefs(), modes, _selection));
    const ShareOutcome shared = GetScene().App().ShareText(text);
    _message->text =
        ShareWords(shared, "Result shared", "Result copied", "The result could not be copied");
    return shared != ShareOutcome::Failed;
}

const char* ShareWords(ShareOutcome outcome, const char* offered, const char* copied,
                       const char* failed) {
    // Without a default case, compilers can warn when an outcome is added and not handled here.
    // Failed, and any value outside the enumeration, falls to the last return.
    switch (outcome) {
        case ShareOutcome::Offered:
            return offered;
        case ShareOutcome::Copied:
            return copied;
        case ShareOutcome::Failed:
            break;
    }
    return failed;
}

// Shares the level in play, whichever day a calendar has selected, and leaves the outcome for the
// caller to report.
ShareOutcome SharePlayedLevel(GameManager& gameManager) {
    Scene& scene = gameManager.GetScene();
    const LevelFlow& flow = gameManager.Flow();
    return scene.App().ShareText(ShareText(PlayedResult(
        scene.Prefs(), gameManager.Modes(), flow.PlayedSlot(), flow.GetCurrentLevel())));
}

void CalendarCard::Refresh() {
    const GeneratedModes& modes = _gameManager->Modes();
    _monthLabel->text = DailyCalendar::Title(_month);
    const std::vector<CalendarDay> days = DailyCalendar::Days(_month, _today);
    const int offset = DailyCalendar::Weekday({_month.Year, _month.Month, 1});
    int todayCell = -1;
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        CellParts& cell = _cells[i];
        // Negative before the month's first day: with an offset of 2, cell 0 gives -2 and stays
        // empty, and cell 2 gives 0, which is day 1.
        const int index = static_cast<int>(i) - offset;
        const bool inMonth = index >= 0 && index < static_cast<int>(days.size());
        cell.day = inMonth ? index + 1 : 0;
        cell.face->enabled = inMonth;
        cell.number->text = inMonth ? std::to_string(cell.day) : "";
        // Reset on each pass, so that a cell that held a playable day in the last month shown does
        // not stay pressable.
        cell.state = DayState::Unplayable;
        if (inMonth) {
            const CalendarDay& day = days[static_cast<std::size_t>(index)];
            if (day.Today)
                todayCell = static_cast<int>(i);
            const Color colour = DayColour(day.Date);
            if (!day.Playable) {
                cell.face->color = Theme.LockedFace;
                cell.number->color = Theme.LockedMark;
            } else if (modes.DaySolvedEver(day.Date)) {
                cell.state = DayState::Solved;
                cell.face->color = colour;
                cell.number->color = Theme.Ink;
            } else {
                cell.state = DayState::Playable;
                cell.face->color = Color{colour.r, colour.g, colour.b, Theme.UnsolvedFaceAlpha};
                cell.number->color = colour;
            }
        }
        // No picture is passed, since SetButtonActive would hide it and a locked day has to keep
        // its face.
        SetButtonActive(cell.button, nullptr, cell.state != DayState::Unplayable);
    }
    const CalendarMonth first = DailyCalendar::FirstMonth();
    const CalendarMonth last = DailyCalendar::LastMonth(_today);
    SetButtonActive(_previous.button, nullptr, _month > first);
    SetButtonActive(_next.button, nullptr, _month < last);
    _previous.label->color = _month > first ? Theme.Text : Theme.LockedMark;
    _next.label->color = _month < last ? Theme.Text : Theme.LockedMark;
    const bool solved = modes.DaySolvedEver(_selection);
    // Only the label dims; the button still takes presses, so that Share can say why there is
    // nothing to share.
    _share.label->color = solved ? Theme.Text : Theme.LockedMark;
    _play.label->text = "Play " + GeneratedModes::DayLabel(_selection);

    // The rings need the pitch that Layout sets, so they stay hidden until then. Today's ring is
    // also hidden while another month is shown.
    _todayRing->enabled = todayCell >= 0 && _pitch > 0.0f;
    _selectionRing->enabled = _pitch > 0.0f;
    if (_pitch > 0.0f) {
        if (todayCell >= 0)
            PlaceRing(*_todayRing, todayCell, 1.12f);
        // The larger ring goes round today's, so both can be seen on one day: 0.84 * 1.24 is about
        // 1.04 of a pitch, against 0.94 for today's.
        PlaceRing(*_selectionRing, CellIndexOfDay(_selection.Day), 1.24f);
    }
}

void CalendarCard::Update() {
    const GeneratedModes& modes = _gameManager->Modes();
    const std::int64_t now = modes.UtcNow();
    const std::string next = "Next puzzle in " + DailyCalendar::TimeToNextText(now);
    if (_nextLine->text != next)
        _nextLine->text = next;
    // A new day while the card is up: today moves on and a new day has its puzzle.
    if (const CivilDate today = DailyPuzzle::UtcDateAt(now); !(today == _today)) {
        // The selection and month stay as the player left them; Refresh unlocks the new day's cell
        // if its month is shown.
        _today = today;
        Refresh();
    }
    // Asks for a frame at the next full minute: 45 seconds into one it waits 15, and on the minute
    // itself 60, never 0. Adding 60 before the second remainder keeps this right for a negative
    // time.
    GetScene().RequestFrameIn(static_cast<double>(60 - (now % 60 + 60) % 60));
}

void CalendarCard::PlaceRing(Image& ring, int cell, float grow) const {
    PlaceOnGridCell(ring.GetObject(), _firstCell, _pitch, Columns, cell, CellSide * _pitch * grow);
}

// Steps `top` down the panel band by band, in shares of its width. At a width of 1000 the padding
// is 40, the pitch about 131, and the grid starts at 40 + 110 + 100 + 60 = 310.
void CalendarCard::Layout() {
    const float width = PlacePanelOfShare(HeightShare());
    const float pad = Padding * width;
    const float inner = width - 2.0f * pad;
    float top = pad;

    PlaceFromTopLeft(_heading->GetObject(), {0.5f * width, top + 0.5f * HeadingBand * width},
                     {0.7f * width, HeadingBand * width});
    _heading->pixelHeight = HeadingText * width;
    top += HeadingBand * width;

    const float month = MonthBand * width;
    PlaceFromTopLeft(_monthLabel->GetObject(), {0.5f * width, top + 0.5f * month},
                     {0.6f * width, month});
    _monthLabel->pixelHeight = MonthLabelText * width;
    const Vector2 arrow{1.4f * 0.8f * month, 0.8f * month};
    PlaceFromTopLeft(*_previous.object, {pad + 0.5f * arrow.x, top + 0.5f * month}, arrow);
    PlaceFromTopLeft(*_next.object, {width - pad - 0.5f * arrow.x, top + 0.5f * month}, arrow);
    for (ButtonParts* arrows : {&_previous, &_next}) {
        arrows->label->GetObject().FillParent();
        arrows->label->pixelHeight = 0.7f * arrow.y;
    }
    top += month;

    _pitch = inner / static_cast<float>(Columns);
    for (std::size_t i = 0; i < _weekdays.size(); ++i) {
        PlaceFromTopLeft(
            _weekdays[i]->GetObject(),
            {pad + (static_cast<float>(i) + 0.5f) * _pitch, top + 0.5f * WeekdayBand * width},
            {_pitch, WeekdayBand * width});
        _weekdays[i]->pixelHeight = WeekdayText * width;
    }
    top += WeekdayBand * width;

    _firstCell = {pad, top};
    const float side = CellSide * _pitch;
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        PlaceOnGridCell(*_cells[i].object, _firstCell, _pitch, Columns, static_cast<int>(i), side);
        _cells[i].number->GetObject().FillParent();
        _cells[i].number->pixelHeight = NumberText * _pitch;
    }
    top += static_cast<float>(Rows) * _pitch;

    PlaceFromTopLeft(_nextLine->GetObject(), {0.5f * width, top + 0.5f * LineBand * width},
                     {inner, LineBand * width});
    _nextLine->pixelHeight = LineText * width;
    top += LineBand * width;

    const float gap = 0.04f * width;
    // Two buttons and the gap fill the inner width: at a width of 1000 each is 440 wide, from 40
    // to 480 and from 520 to 960.
    const Vector2 button{0.5f * (inner - gap), 0.8f * ButtonBand * width};
    PlaceFromTopLeft(*_play.object, {pad + 0.5f * button.x, top + 0.5f * ButtonBand * width},
                     button);
    PlaceFromTopLeft(*_share.object,
                     {width - pad - 0.5f * button.x, top + 0.5f * ButtonBand * width}, button);
    for (ButtonParts* parts : {&_play, &_share}) {
        parts->label->GetObject().FillParent();
        parts->label->pixelHeight = ButtonText * width;
    }
    top += ButtonBand * width;

    PlaceFromTopLeft(_message->GetObject(), {0.5f * width, top + 0.5f * MessageBand * width},
                     {inner, MessageBand * width});
    _message->pixelHeight = LineText * width;
    // Places the rings, which need the new `_pitch` and `_firstCell`.
    Refresh();
}

}  // namespace nt

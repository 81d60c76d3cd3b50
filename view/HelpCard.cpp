/*
 * Builds and lays out the how-to-play card and decides when it opens. Build makes the labels and
 * pictures once and keeps pointers to them; Layout then only sizes and places them, with every
 * measure a share of one unit taken from the canvas. The button's controller opens the card on a
 * press, or from Update on a first start, and the card's closing callback stores that help was
 * seen, which stops later starts from opening it.
 */
#include "view/HelpCard.h"

#include <algorithm>

#include "game/GamePreferences.h"

namespace nt {

namespace {

// Sizes as shares of one topic's width.
constexpr float Padding = 0.05f;
constexpr float TitleBand = 0.12f;
constexpr float TitleText = 0.06f;
constexpr float ClosingBand = 0.12f;
constexpr float ClosingText = 0.034f;
constexpr float TopicHeight = 0.3f;
constexpr float PictureWidth = 0.32f;
constexpr float HeadingText = 0.06f;
constexpr float LineText = 0.042f;
// The pictures' own shape.
constexpr float PictureAspect = 160.0f / 256.0f;

}  // namespace

// Build pairs these with the pictures by index, so reordering the topics means reordering
// HelpCardArt::pictures as well.
const std::array<HelpTopic, 4>& HelpTopics() {
    // Lines stay short so that they fit beside the pictures on a narrow phone.
    static const std::array<HelpTopic, 4> topics{{
        {"Swap", "Drag a tile onto another", "to swap the two."},
        {"Turn", "Tap a tile to turn it", "a quarter turn clockwise."},
        {"The rules", "Join the animals an arrow joins;", "a struck arrow keeps them apart."},
        {"Hint", "The bulb marks in red the tiles", "that differ from a solution."},
    }};
    return topics;
}

const std::array<const char*, 2>& HelpClosingLines() {
    static const std::array<const char*, 2> lines{"A level is solved when every rule holds",
                                                  "and track meets track on every inner edge."};
    return lines;
}

void HelpCard::Build(const HelpCardArt& art) {
    SceneObject& panel = Panel();
    _title = &AddLabel(panel, "Title", "How to play", Theme.Heading);
    // One index walks the rows, topics and pictures, which all hold four entries; a fifth topic
    // needs all three arrays enlarged.
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const HelpTopic& topic = HelpTopics()[i];
        Row& row = _rows[i];
        row.picture = &panel.CreateChild("Picture");
        auto& image = row.picture->AddComponent<Image>();
        image.sprite = GetScene().Textures().Load(art.pictures[i]);
        image.preserveAspect = true;
        // Keeps the picture from taking pointer events meant for what lies around or under it.
        image.raycastTarget = false;
        row.heading = &AddLabel(panel, "Heading", topic.heading, Theme.Heading);
        row.line1 = &AddLabel(panel, "Line", topic.line1, Theme.Text);
        row.line2 = &AddLabel(panel, "Line", topic.line2, Theme.Text);
    }
    for (std::size_t i = 0; i < _closing.size(); ++i)
        _closing[i] = &AddLabel(panel, "Closing", HelpClosingLines()[i], Theme.Text);
}

void HelpCard::Layout() {
    const Vector2 canvas = GetObject().RectSize();
    const int columns = canvas.x > canvas.y ? 2 : 1;
    const auto perRow = static_cast<std::size_t>(columns);
    // Rounds up, so an odd last topic would still get a row: four topics make (4 + 1) / 2 = 2 rows
    // in two columns and 4 in one.
    const auto rows = static_cast<float>((_rows.size() + perRow - 1) / perRow);
    // Every size is a share of one topic's width, so the words keep their size beside each
    // other on a wide screen; the card takes what the canvas allows.
    const float widthShare = static_cast<float>(columns) + 2.0f * Padding;
    const float heightShare = 2.0f * Padding + TitleBand + rows * TopicHeight + ClosingBand;
    // The tighter side decides. A 400 by 800 canvas has one column and shares of 1.1 and 1.54, so
    // the unit is min(334.5, 477.9) = 334.5 and the panel is 368 wide. The outer max keeps a
    // negative canvas size from giving negative sizes.
    const float unit =
        std::max(0.0f, std::min(0.92f * canvas.x / widthShare, 0.92f * canvas.y / heightShare));
    const float width = widthShare * unit;
    PlacePanel({width, heightShare * unit}, Theme.CloseShare * unit);

    const float pad = Padding * unit;
    const float topicHeight = TopicHeight * unit;
    const auto place = [](TextLabel& label, Vector2 centre, Vector2 size, float text) {
        PlaceFromTopLeft(label.GetObject(), centre, size);
        label.pixelHeight = text;
    };
    place(*_title, {0.5f * width, pad + 0.5f * TitleBand * unit}, {0.7f * width, TitleBand * unit},
          TitleText * unit);
    const float top = pad + TitleBand * unit;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const Row& row = _rows[i];
        // Topics fill row by row: in two columns the third, i = 2, goes to column 0 of row 1.
        const float left = pad + static_cast<float>(i % perRow) * unit;
        const float y = top + static_cast<float>(i / perRow) * topicHeight;
        const float pictureWidth = PictureWidth * unit;
        PlaceFromTopLeft(*row.picture, {left + 0.5f * pictureWidth, y + 0.5f * topicHeight},
                         {pictureWidth, pictureWidth * PictureAspect});
        // The words are centred in the room right of the picture.
        const float gap = 0.04f * unit;
        // In units this leaves 1 - 0.32 - 0.04 = 0.64 for the words; a wider picture takes its
        // room from them.
        const float textWidth = unit - pictureWidth - gap;
        const float textX = left + pictureWidth + gap + 0.5f * textWidth;
        const float line = 1.5f * LineText * unit;
        const float middle = y + 0.5f * topicHeight;
        place(*row.heading, {textX, middle - 1.3f * line}, {textWidth, 1.4f * HeadingText * unit},
              HeadingText * unit);
        place(*row.line1, {textX, middle}, {textWidth, line}, LineText * unit);
        place(*row.line2, {textX, middle + line}, {textWidth, line}, LineText * unit);
    }
    const float closingTop = top + rows * topicHeight;
    // The band is split evenly between two closing lines, so the 0.5 has to change with their
    // number.
    const float closingLine = 0.5f * ClosingBand * unit;
    for (std::size_t i = 0; i < _closing.size(); ++i) {
        place(*_closing[i],
              {0.5f * width, closingTop + (static_cast<float>(i) + 0.5f) * closingLine},
              {width - 2.0f * pad, closingLine}, ClosingText * unit);
    }
}

// Without a store the answer is false, because a closed card could not be remembered and would
// return at each start.
bool HelpButtonController::IsFirstStart() {
    IKeyValueStore* store = GamePreferences::Store();
    return store != nullptr && !GamePreferences::HelpSeen() &&
           !store->HasKey(GamePreferences::TilesKey);
}

void HelpButtonController::OpenHelp() {
    if (HelpCard::Find(GetScene()) != nullptr)
        return;
    // The callback captures nothing, so it does not depend on this controller still existing when
    // the card closes.
    HelpCard::Open(GetScene(), art).onClosed = [] {
        if (GamePreferences::Store() != nullptr)
            GamePreferences::SetHelpSeen(true);
    };
}

void HelpButtonController::Start() {
    _button.Wire(&GetObject(), [this] { OpenHelp(); });
    // This frame's Update counts as the first, and asks for the next.
    if (showAtFirstStart && IsFirstStart())
        _framesBeforeFirstCard = 1;
}

// The counter goes from 1 to 0 in the first Update, which requests another frame, and from 0 to -1
// in the second, which opens the card. At -1 the method returns at once, so the card opens by
// itself no more than once.
void HelpButtonController::Update() {
    if (_framesBeforeFirstCard < 0)
        return;
    if (_framesBeforeFirstCard-- > 0) {
        GetScene().RequestFrameIn(0.0);
        return;
    }
    // A move made meanwhile (a key pressed at once) is no first start any more.
    if (IsFirstStart())
        OpenHelp();
}

void HelpButtonController::OnDestroy() {
    // The wired callback captures this object and must not outlive it.
    _button.Unwire();
}

}  // namespace nt

/*
 * Shows the player's statistics as a card of labelled rows. Build reads the numbers once and
 * creates the heading and a pair of labels per line; Layout then sizes and places them for the
 * canvas, so it needs Build to have run. Lines only turns numbers into text and touches no scene
 * object. Measures are shares of the card's width, so the whole card scales together.
 */
#include "game/StatsCard.h"

#include <algorithm>

#include "game/GameManager.h"

namespace nt {

namespace {

// Shares of the card's width.
constexpr float Padding = 0.06f;
constexpr float TitleBand = 0.16f;
constexpr float TitleText = 0.075f;
constexpr float RowHeight = 0.085f;
constexpr float RowText = 0.05f;
// The card is never wider than this share of the canvas's height.
constexpr float WidestShare = 0.6f;

std::string Days(int days) {
    return std::to_string(days) + (days == 1 ? " day" : " days");
}

}  // namespace

std::vector<std::pair<std::string, std::string>> StatsCard::Lines(const PlayerStats& stats,
                                                                  int levelCount) {
    // The order here is the order on the card. Layout counts the rows, so a line added here makes
    // the card taller by itself.
    return {
        {"Levels solved", std::to_string(stats.levelsSolved) + " of " + std::to_string(levelCount)},
        {"Stars won", std::to_string(stats.starsWon)},
        {"Moves", std::to_string(stats.moves)},
        {"Hints used", std::to_string(stats.hintsUsed)},
        {"Dailies played", std::to_string(stats.dailiesPlayed)},
        {"Dailies solved", std::to_string(stats.dailiesSolved)},
        {"Current streak", Days(stats.currentStreak)},
        {"Best streak", Days(stats.bestStreak)},
        {"Endless level reached", std::to_string(stats.endlessReached)},
    };
}

void StatsCard::Build(GameManager& gameManager, const ModalCardArt& /*art*/) {
    const int levelCount = gameManager.Flow().LevelCount();
    _stats = StatsOf(GetScene().Prefs(), levelCount, gameManager.Modes().Today());
    SceneObject& panel = Panel();
    _title = &AddLabel(panel, "Title", "Stats", Theme.Heading);
    for (const auto& [words, value] : Lines(_stats, levelCount))
        _rows.emplace_back(&AddLabel(panel, "Words", words, Theme.Detail),
                           &AddLabel(panel, "Value", value, Theme.Text));
}

void StatsCard::Layout() {
    const Vector2 canvas = GetObject().RectSize();
    const float heightShare =
        2.0f * Padding + TitleBand + static_cast<float>(_rows.size()) * RowHeight;
    // The tightest of three limits wins. Nine rows give a heightShare of 1.045, so a 1000 by 800
    // canvas allows 920, about 704 and 441.6: the card is 441.6 wide and about 461 tall.
    const float width = std::max(0.0f, std::min({0.92f * canvas.x, 0.92f * canvas.y / heightShare,
                                                 WidestShare * 0.92f * canvas.y}));
    PlacePanel({width, heightShare * width}, Theme.CloseShare * width);
    const float pad = Padding * width;
    const float inner = width - 2.0f * pad;
    PlaceFromTopLeft(_title->GetObject(), {0.5f * width, pad + 0.5f * TitleBand * width},
                     {0.7f * width, TitleBand * width});
    _title->pixelHeight = TitleText * width;
    // Positions are centres, so y starts half a row below the title band. Words span 0 to 0.7 of
    // the inner width and values 0.7 to 1, so the columns meet without overlapping.
    float y = pad + TitleBand * width + 0.5f * RowHeight * width;
    for (const auto& [words, value] : _rows) {
        PlaceFromTopLeft(words->GetObject(), {pad + 0.35f * inner, y},
                         {0.7f * inner, RowHeight * width});
        PlaceFromTopLeft(value->GetObject(), {pad + 0.85f * inner, y},
                         {0.3f * inner, RowHeight * width});
        words->pixelHeight = value->pixelHeight = RowText * width;
        y += RowHeight * width;
    }
}

}  // namespace nt

/*
 * Works out the largest animal side at which rule pictures fit their area, then places the
 * pictures and their parts. Shapes measured in animal sides go through PlanHeight, which flows
 * them onto shelves for a given width; CommonUnit searches for the side in pixels, and
 * PlaceShelves turns the final plan into positions. When that side falls below the legible
 * minimum, the layout splits the rules into pages and hands the page of each rule to the pager.
 * The pager owns the current page, and the layout polls it in Update and lays out again when it
 * has changed.
 */
#include "app/ConstraintsLayout.h"

#include <algorithm>
#include <optional>

#include "app/ScreenLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/GameManager.h"
#include "game/SpokenWords.h"
#include "levels/Level.h"
#include "view/TrackTracer.h"

namespace nt {

namespace {

constexpr float ColumnGapUnits = 0.3f;
constexpr float RowGapUnits = 0.18f;

using Shapes = std::vector<PictureShape>;

// Rounds up for a non-negative `a` and a positive `b`: 5 animals in 2 rows need (5 + 1) / 2 = 3
// columns.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// How one side's animals stand with at most `rows` rows: rows, columns.
struct Block {
    int rows;
    int columns;
};
// Rows are held between 1 and the count, so the division is never by zero. Five animals in at most
// 2 rows give 2 rows of 3 columns; no animals give 1 row of 0 columns, which adds no width.
Block BlockOf(int count, int rows) {
    const int used = std::clamp(rows, 1, std::max(count, 1));
    return {used, CeilDiv(count, used)};
}

// Rows of pictures, each with the rows its animals take.
struct Plan {
    std::vector<int> rows;
    std::vector<std::vector<std::size_t>> shelves;
    // In animal sides, gaps included.
    float height = 0.0f;
};

// The height of the plan for pictures in an area `width` animal sides wide, in animal sides,
// gaps included: each picture with the fewest rows that fit the width, shelves filled in
// order; the plan itself too when `plan` is given (the search for the common side tries
// thousands of widths and needs the heights alone). None when a picture cannot fit.
std::optional<float> PlanHeight(const Shapes& shapes, float width, Plan* plan) {
    float used = 0.0f;
    float shelfHeight = 0.0f;
    float height = 0.0f;
    std::size_t shelves = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const PictureShape& shape = shapes[i];
        // Each extra row can only narrow the picture, so the first count that fits is also the
        // flattest. Three From animals and one To without a badge are 5.46 wide in one row and
        // 4.46 in two, so a width of 5 gives two rows.
        int rows = 1;
        while (rows < shape.MostRows() && shape.WidthInUnits(rows) > width)
            ++rows;
        const float w = shape.WidthInUnits(rows);
        if (w > width)
            return std::nullopt;
        const float h = shape.HeightInUnits(rows);
        // The first picture opens a shelf whatever its width, so `shelves.back()` below is valid.
        // A later one opens a shelf when it and its gap no longer fit, and only then is the
        // finished shelf's height added.
        if (shelves == 0 || used + ColumnGapUnits + w > width) {
            height += shelfHeight;
            shelfHeight = 0.0f;
            ++shelves;
            used = w;
            if (plan != nullptr)
                plan->shelves.emplace_back();
        } else {
            used += ColumnGapUnits + w;
        }
        shelfHeight = std::max(shelfHeight, h);
        if (plan != nullptr) {
            plan->rows.push_back(rows);
            plan->shelves.back().push_back(i);
        }
    }
    // The last shelf is still open when the loop ends, so its height is added here.
    height += shelfHeight;
    // One gap fewer than there are shelves. The maximum keeps the unsigned subtraction from
    // wrapping when there are no pictures.
    height += RowGapUnits * static_cast<float>(std::max<std::size_t>(shelves, 1) - 1);
    if (plan != nullptr)
        plan->height = height;
    return height;
}

std::optional<Plan> PlanFor(const Shapes& shapes, float width) {
    Plan plan;
    if (!PlanHeight(shapes, width, &plan))
        return std::nullopt;
    return plan;
}

// For an area too narrow for any plan: every picture in its most rows on a shelf of its own,
// cut off at the sides.
Plan NarrowestPlan(const Shapes& shapes) {
    Plan plan;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        plan.rows.push_back(shapes[i].MostRows());
        plan.shelves.push_back({i});
        plan.height += shapes[i].HeightInUnits(shapes[i].MostRows()) + (i > 0 ? RowGapUnits : 0.0f);
    }
    return plan;
}

// Shows or hides every picture on `object` and below it.
void ShowImages(SceneObject& object, bool shown) {
    if (auto* image = object.GetComponent<Image>())
        image->enabled = shown;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        ShowImages(object.GetChild(i), shown);
}

// Plans are in animal sides, so the width is divided by `unit` and the resulting height multiplied
// back to pixels. `unit` must be positive.
bool Fits(const Shapes& shapes, Vector2 area, float unit) {
    const auto height = PlanHeight(shapes, area.x / unit, nullptr);
    return height && *height * unit <= area.y;
}

}  // namespace

int PictureShape::MostRows() const {
    // The 1 keeps a picture with no animals at one row.
    return std::max({fromCount, toCount, 1});
}

// With two From animals, one To and a badge, one row is 3 + 1.1 + 0.36 + 0.53 = 4.99 animal sides
// wide.
float PictureShape::WidthInUnits(int rows) const {
    const float cue = hasCue ? ConstraintPicture::CueGapUnits + ConstraintPicture::CueUnits : 0.0f;
    return static_cast<float>(BlockOf(fromCount, rows).columns + BlockOf(toCount, rows).columns) +
           ConstraintPicture::ArrowUnits + 2.0f * ConstraintPicture::PaddingUnits + cue;
}

// The side with more rows sets the height: one row gives 1.28 animal sides, two give 2.28.
float PictureShape::HeightInUnits(int rows) const {
    const int tallest = std::max(BlockOf(fromCount, rows).rows, BlockOf(toCount, rows).rows);
    return static_cast<float>(tallest) + 2.0f * ConstraintPicture::VerticalPaddingUnits;
}

// Finds the children by position, so their order and the two flags must agree with how the picture
// was built. It sizes the picture with the same shape formulas as the planning, which keeps the
// parts inside the space reserved for them.
void ConstraintPicture::LayoutChildren(float unit, int rows) {
    SceneObject& picture = GetObject();
    const PictureShape shape = Shape();
    const Block from = BlockOf(fromCount, rows);
    const Block to = BlockOf(toCount, rows);
    const float height = shape.HeightInUnits(rows) * unit;
    picture.SetSize({shape.WidthInUnits(rows) * unit, height});
    const float middle = 0.5f * height;
    const float pad = PaddingUnits * unit;
    const float arrowX = pad + static_cast<float>(from.columns) * unit;
    const float toX = arrowX + ArrowUnits * unit;

    // Animal k of a side's block, rows from the top, each row centred in the block.
    const auto placeAnimal = [&](SceneObject& animal, int k, int count, Block block, float x0) {
        // For 5 animals in 3 columns, animal 3 falls in row 1, which holds 2, so it starts half an
        // animal side in from the block's left edge.
        const int row = k / block.columns;
        const int inRow = std::min(block.columns, count - row * block.columns);
        const float x = x0 + (0.5f * static_cast<float>(block.columns - inRow) +
                              static_cast<float>(k % block.columns)) *
                                 unit;
        // Heights grow upwards and an animal is placed by its lower edge, hence the `row + 1`
        // below.
        const float top = middle + 0.5f * static_cast<float>(block.rows) * unit;
        PlaceInParent(animal, x, top - static_cast<float>(row + 1) * unit, unit, unit);
    };

    // Index of the child that holds the animals: the forbidden sign, when there is one, pushes it
    // from 1 to 2.
    const std::size_t group = hasForbiddenSign ? 2 : 1;
    for (std::size_t i = 0; i < picture.ChildCount(); ++i) {
        SceneObject& child = picture.GetChild(i);
        if (i == 0) {
            PlaceInParent(child, arrowX, middle - 0.25f * unit, ArrowUnits * unit, 0.5f * unit);
        } else if (i < group) {
            const float sign = 0.8f * unit;
            PlaceInParent(child, arrowX + 0.5f * (ArrowUnits * unit - sign), middle - 0.5f * sign,
                          sign, sign);
        } else if (i == group) {
            // Filling the picture gives the group the same coordinates, so the animal positions
            // computed for the picture hold inside it.
            child.FillParent();
            for (std::size_t k = 0; k < child.ChildCount(); ++k) {
                const int index = static_cast<int>(k);
                if (index < fromCount) {
                    placeAnimal(child.GetChild(k), index, fromCount, from, pad);
                } else {
                    placeAnimal(child.GetChild(k), index - fromCount, toCount, to, toX);
                }
            }
        } else if (hasCue) {
            const float side = CueUnits * unit;
            const float x = toX + (static_cast<float>(to.columns) + CueGapUnits) * unit;
            PlaceInParent(child, x, middle - 0.5f * side, side, side);
        }
    }
}

// The halving relies on a smaller side fitting wherever a larger one does. With no sets at all the
// answer is `largest`.
float CommonUnit(std::span<const std::vector<PictureShape>> sets, Vector2 area, float largest) {
    const auto allFit = [&](float unit) {
        return std::all_of(sets.begin(), sets.end(),
                           [&](const Shapes& shapes) { return Fits(shapes, area, unit); });
    };
    if (allFit(largest))
        return largest;
    // Establishes that the lower end fits before the search starts; 0 tells the caller that no
    // usable side was found.
    if (!allFit(1.0f))
        return 0.0f;
    // The largest side that fits, found by halving the interval.
    float low = 1.0f;
    float high = largest;
    // `low` always holds a side that passed the test, so the result fits. After 24 halvings an
    // interval of 64 pixels is under 0.00001 wide.
    for (int step = 0; step < 24; ++step) {
        const float mid = 0.5f * (low + high);
        (allFit(mid) ? low : high) = mid;
    }
    return low;
}

const std::vector<std::vector<PictureShape>>& CataloguePictureShapes() {
    // Built on the first call and kept for the rest of the run, so spans over the result stay
    // valid.
    static const std::vector<Shapes> shapes = [] {
        std::vector<Shapes> all;
        for (int level = 0; level < Level::Count(); ++level) {
            Shapes pictures;
            for (const auto& constraint : Level::Get(level)) {
                pictures.push_back({static_cast<int>(constraint->From.size()),
                                    static_cast<int>(constraint->To.size()), true});
            }
            all.push_back(std::move(pictures));
        }
        return all;
    }();
    return shapes;
}

void ConstraintsLayout::Layout() {
    SceneObject& panel = GetObject();
    std::vector<ConstraintPicture*> pictures;
    Shapes own;
    for (std::size_t i = 0; i < panel.ChildCount(); ++i) {
        if (auto* picture = panel.GetChild(i).GetComponent<ConstraintPicture>()) {
            pictures.push_back(picture);
            own.push_back(picture->Shape());
        }
    }
    const Vector2 area = panel.RectSize();
    // With no area there is nothing to divide by; a later size change runs the layout again.
    if (pictures.empty() || area.x <= 0.0f || area.y <= 0.0f)
        return;

    std::vector<Shapes> sets(sizedWith.begin(), sizedWith.end());
    // The level's own pictures always take part, since a generated level is not in the catalogue.
    sets.push_back(own);
    // At least 2, so the search interval above 1 is never empty. An area of 700 by 300 with a
    // fraction of 0.1 gives 70.
    const float largest = std::max(maxUnitFraction * std::max(area.x, area.y), 2.0f);
    // An area too small for any of them still shows its own pictures, as large as they fit.
    float unit = CommonUnit(sets, area, largest);
    if (unit <= 0.0f)
        unit = std::max(CommonUnit(std::span<const Shapes>(&own, 1), area, largest), 1.0f);

    // `unit` is the common side, so a level with few rules can take this path because of a fuller
    // one. If its rules then fill one page, the pager stays hidden.
    if (smallestUnit > 0.0f && pager != nullptr && unit < smallestUnit) {
        LayOutPages(pictures, own, area);
        return;
    }
    // Pictures left hidden by an earlier paged layout have to come back before all of them are
    // placed.
    if (_hidden)
        ShowAll(pictures);
    _hidden = false;
    _shownPage = -1;
    if (pager != nullptr)
        pager->Offer(this, {});
    PlaceShelves(pictures, own, area, unit, 0.0f);
}

void ConstraintsLayout::LayOutPages(const std::vector<ConstraintPicture*>& pictures,
                                    const Shapes& own, Vector2 area) {
    const float unit = smallestUnit;
    // The strip is one animal side high but takes at most 30% of the area, leaving most of a low
    // area to the rules.
    const float strip = std::min(unit, 0.3f * area.y);
    const float gap = RowGapUnits * unit;
    const Vector2 pageArea{area.x, std::max(area.y - strip - gap, 1.0f)};

    // Pages filled in order, each with as many pictures as fit; one too large for a page alone
    // still has a page of its own.
    std::vector<int> pageOf;
    Shapes page;
    int pages = 0;
    // `page` holds the shapes on the page being filled. A shape that breaks the fit starts the
    // next page alone, so page numbers never decrease from one rule to the next, which the pager
    // relies on.
    for (const PictureShape& shape : own) {
        page.push_back(shape);
        if (page.size() == 1) {
            ++pages;
        } else if (!Fits(page, pageArea, unit)) {
            page.assign(1, shape);
            ++pages;
        }
        pageOf.push_back(pages - 1);
    }
    // Placed before the offer, because the pager sizes its label and arrow from the strip's
    // rectangle.
    PlaceInParent(pager->GetObject(), 0.0f, 0.0f, area.x, strip);
    pager->Offer(this, pageOf);
    // Read after the offer, which may have reset the page or pulled it back into range.
    const int shown = std::clamp(pager->Page(), 0, pages - 1);
    _shownPage = shown;
    _hidden = true;

    std::vector<ConstraintPicture*> onPage;
    Shapes shapes;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const bool here = pageOf[i] == shown;
        ShowPicture(*pictures[i], here);
        if (here) {
            onPage.push_back(pictures[i]);
            shapes.push_back(own[i]);
        }
    }
    PlaceShelves(onPage, shapes, pageArea, unit, strip + gap);
}

void ConstraintsLayout::Update() {
    // A `_shownPage` of -1 means nothing is paged, so the pager's page is ignored then.
    if (_shownPage >= 0 && pager != nullptr && pager->Page() != _shownPage)
        Layout();
}

void ConstraintsLayout::ShowAll(const std::vector<ConstraintPicture*>& pictures) {
    for (ConstraintPicture* picture : pictures)
        ShowPicture(*picture, true);
}

// Every picture of the rule, the badge's among them; a hidden face takes no taps either.
void ConstraintsLayout::ShowPicture(ConstraintPicture& picture, bool shown) {
    ShowImages(picture.GetObject(), shown);
}

// The pictures in centred shelves, the block centred in an area of `area` whose bottom is
// `bottom` above the panel's.
void ConstraintsLayout::PlaceShelves(const std::vector<ConstraintPicture*>& pictures,
                                     const Shapes& own, Vector2 area, float unit, float bottom) {
    // When even the tallest form of some picture is too wide, the fallback still yields a plan for
    // every picture.
    const std::optional<Plan> planned = PlanFor(own, area.x / unit);
    const Plan plan = planned ? *planned : NarrowestPlan(own);
    std::vector<float> shelfHeights;
    for (const auto& shelf : plan.shelves) {
        float h = 0.0f;
        for (const std::size_t index : shelf)
            h = std::max(h, own[index].HeightInUnits(plan.rows[index]));
        shelfHeights.push_back(h);
    }
    // Top edge of the centred block: an area 300 high with a plan of 200 and `bottom` 0 starts at
    // 250 and works down.
    float top = bottom + 0.5f * (area.y + plan.height * unit);
    for (std::size_t s = 0; s < plan.shelves.size(); ++s) {
        const auto& shelf = plan.shelves[s];
        // Starting one gap below zero cancels the extra gap the loop adds, leaving gaps only
        // between pictures.
        float rowWidth = -ColumnGapUnits;
        for (const std::size_t index : shelf)
            rowWidth += own[index].WidthInUnits(plan.rows[index]) + ColumnGapUnits;
        float x = 0.5f * (area.x - rowWidth * unit);
        const float shelfHeight = shelfHeights[s] * unit;
        for (const std::size_t index : shelf) {
            const int rows = plan.rows[index];
            const float w = own[index].WidthInUnits(rows) * unit;
            const float h = own[index].HeightInUnits(rows) * unit;
            pictures[index]->LayoutChildren(unit, rows);
            // Centres a lower picture on its shelf: on a shelf of 60, a picture of 40 has its
            // lower edge 50 below `top`, leaving 10 above and below.
            PlaceInParent(pictures[index]->GetObject(), x, top - 0.5f * (shelfHeight + h), w, h);
            x += w + ColumnGapUnits * unit;
        }
        top -= shelfHeight + RowGapUnits * unit;
    }
}

float SmallestRuleUnit() {
    // The badge decides: 12 / 0.45 is about 26.7, more than the 24 the animals need.
    return std::max(SmallestRuleAnimal, SmallestRuleBadge / ConstraintPicture::CueUnits);
}

void RulePager::Next() {
    // Also keeps the remainder below from dividing by zero when no pages are offered.
    if (_pages <= 1)
        return;
    _page = (_page + 1) % _pages;
    Show();
    if (gameManager != nullptr) {
        GetScene().App().Announce(
            RulePageWords(_page, _pages, gameManager->GetCurrentConstraints(), _pageOfRule));
    }
}

void RulePager::Offer(const ConstraintsLayout* layout, std::vector<int> pageOfRule) {
    // The pointer serves only to tell layouts apart. Forgetting the traced rule lets a trace still
    // in progress turn the new layout to its page.
    if (layout != _layout) {
        _layout = layout;
        _page = 0;
        _traced.reset();
    }
    _pageOfRule = std::move(pageOfRule);
    // The last rule is on the last page, so its page number plus one is the count.
    _pages = _pageOfRule.empty() ? 0 : _pageOfRule.back() + 1;
    // A resize can leave fewer pages: page 2 of three becomes page 1 when only two remain.
    _page = std::clamp(_page, 0, std::max(_pages - 1, 0));
    Show();
}

void RulePager::Update() {
    if (tracer == nullptr)
        return;
    const std::optional<int> traced = tracer->TracedRule();
    // Acts only when the traced rule changes, so a page turned by hand during a trace stays
    // turned. The end of a trace leaves the page as it is.
    if (traced == _traced)
        return;
    _traced = traced;
    // Without pages the list is empty and the bounds check skips the lookup.
    if (traced && *traced >= 0 && static_cast<std::size_t>(*traced) < _pageOfRule.size() &&
        _pageOfRule[static_cast<std::size_t>(*traced)] != _page) {
        _page = _pageOfRule[static_cast<std::size_t>(*traced)];
        Show();
    }
}

void RulePager::Show() {
    const bool paged = _pages > 1;
    SceneObject& object = GetObject();
    if (auto* button = object.GetComponent<Button>())
        button->interactable = paged;
    ShowImages(object, paged);
    if (label != nullptr) {
        label->text = paged ? "Rules " + std::to_string(_page + 1) + " of " + std::to_string(_pages)
                            : std::string{};
        label->pixelHeight = 0.6f * object.RectSize().y;
    }
    if (arrow != nullptr) {
        const Vector2 size = object.RectSize();
        // A square as high as the strip, flush right: in a strip 300 by 26 it starts at 274.
        PlaceInParent(*arrow, size.x - size.y, 0.0f, size.y, size.y);
    }
}

}  // namespace nt

#pragma once
// Arranges a level's constraint pictures in centred rows that fit their area, with the animals
// of every level at one size: that of the level with the most to show.

#include <optional>
#include <span>
#include <vector>

#include "engine/Components.h"

namespace nt {

class ConstraintsLayout;
class GameManager;
class TextLabel;
class TrackTracer;

// The smallest sides, in canvas pixels, at which a rule's animals and its badge stay legible.
// Where the rules would be drawn smaller, they are shown a page at a time instead.
inline constexpr float SmallestRuleAnimal = 24.0f;
inline constexpr float SmallestRuleBadge = 12.0f;

// What a rule's picture holds, which is all its size depends on. Each side's animals stand in a
// block of at most `rows` rows, filled from the top; the arrow sits between the two blocks and
// the badge, when there is one, after the To animals. Sizes are in animal sides.
struct PictureShape {
    int fromCount = 1;
    int toCount = 1;
    bool hasCue = false;

    // More rows than the larger side has animals add nothing.
    int MostRows() const;
    float WidthInUnits(int rows) const;
    float HeightInUnits(int rows) const;
};

// One constraint picture: its From animals, the arrow (with the forbidden sign over it for a
// path that must not exist), its To animals and the badge of its state. The children are, in
// order: the arrow, the forbidden sign when there is one, one group (without a picture of its
// own) holding the From and then the To animals, and the badge when there is one.
class ConstraintPicture : public Component {
  public:
    int fromCount = 1;
    int toCount = 1;
    // True when the second child is the forbidden sign.
    bool hasForbiddenSign = false;
    // True when the last child is the badge.
    bool hasCue = false;

    PictureShape Shape() const { return {fromCount, toCount, hasCue}; }
    // Sizes the picture for animals of side `unit`, each side in at most `rows` rows, and
    // places its children.
    void LayoutChildren(float unit, int rows);

    // Sizes of the parts, in animal sides: the arrow's width, the empty border left and right
    // and above and below, the badge's side and its gap from the last animal.
    static constexpr float ArrowUnits = 1.1f;
    static constexpr float PaddingUnits = 0.18f;
    static constexpr float VerticalPaddingUnits = 0.14f;
    static constexpr float CueUnits = 0.45f;
    static constexpr float CueGapUnits = 0.08f;
};

// The animal side at which both the animals and the badge are at their smallest legible size.
float SmallestRuleUnit();

// The strip under the rules that turns their pages when the area cannot show them all at the
// smallest legible size: "Rules 1 of 2" and an arrow, the whole strip one button that shows the
// next page (after the last, the first). Hidden, and not pressable, while every rule fits. The
// layout tells it the pages; while a rule's track is traced (the controller's way to every
// rule), the page that holds the rule is shown.
class RulePager : public Component {
  public:
    // Set in the scene.
    TextLabel* label = nullptr;
    // The next arrow, placed at the strip's right end.
    SceneObject* arrow = nullptr;
    const TrackTracer* tracer = nullptr;
    // The level whose rules a turn of the page says for a screen reader.
    const GameManager* gameManager = nullptr;

    int Page() const { return _page; }
    int Pages() const { return _pages; }
    // The next page, wrapping round; its rules are said in words.
    void Next();

    // From the layout: the number of pages (1 or fewer hides the strip) and each rule's page.
    // A layout other than the last one (another level's rules) starts on the first page.
    void Offer(const ConstraintsLayout* layout, std::vector<int> pageOfRule);

  protected:
    // Hidden until a layout offers pages, so no frame shows an empty strip.
    void Awake() override { Show(); }
    void Update() override;

  private:
    void Show();

    const ConstraintsLayout* _layout = nullptr;
    std::vector<int> _pageOfRule;
    int _page = 0;
    int _pages = 0;
    std::optional<int> _traced;
};

// Flows the ConstraintPicture children of its object into rows, each row centred, the block
// centred, wrapping a picture's animals into more rows only when it is wider than the area.
// The animal side is the largest at which its own pictures and every set in `sizedWith` fit
// the area, and at most `maxUnitFraction` of the area's longer side. Where that side is under
// `smallestUnit`, the pictures keep that side and fill pages in order, one page shown above the
// pager. Runs at start, whenever the rectangle changes size and when the pager turns.
class ConstraintsLayout : public Component {
  public:
    // Largest animal side, as a fraction of the area's longer side, so one short constraint
    // does not fill the whole area.
    float maxUnitFraction = 0.1f;
    // The pictures of the other levels shown in the same area; empty sizes the level alone.
    std::span<const std::vector<PictureShape>> sizedWith;
    // Below this animal side the pictures are not shrunk further but shown a page at a time,
    // turned by `pager`; 0, or no pager, shrinks them to fit.
    float smallestUnit = 0.0f;
    RulePager* pager = nullptr;

    // Lays the pictures out for the current size.
    void Layout();

  protected:
    void Start() override { Layout(); }
    void Update() override;
    void OnRectSizeChanged() override { Layout(); }

  private:
    void LayOutPages(const std::vector<ConstraintPicture*>& pictures,
                     const std::vector<PictureShape>& own, Vector2 area);
    static void ShowAll(const std::vector<ConstraintPicture*>& pictures);
    static void ShowPicture(ConstraintPicture& picture, bool shown);
    static void PlaceShelves(const std::vector<ConstraintPicture*>& pictures,
                             const std::vector<PictureShape>& own, Vector2 area, float unit,
                             float bottom);

    // The page laid out last; -1 when every picture was shown.
    int _shownPage = -1;
    bool _hidden = false;
};

// The largest animal side, at most `largest`, at which every set of pictures fits `area`; 0
// when one does not fit even at a side of 1.
float CommonUnit(std::span<const std::vector<PictureShape>> sets, Vector2 area, float largest);
// The pictures of every level of the catalogue, each with its badge, in level order.
const std::vector<std::vector<PictureShape>>& CataloguePictureShapes();

}  // namespace nt

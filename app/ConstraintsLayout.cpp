#include "app/ConstraintsLayout.h"

#include <algorithm>
#include <vector>

#include "app/ScreenLayout.h"

namespace nt {

namespace {

constexpr float RowHeightUnits = 1.0f + 2.0f * ConstraintPicture::PaddingUnits;
constexpr float ColumnGapUnits = 0.35f;
constexpr float RowGapUnits = 0.25f;

// Rows of picture indices when each row may be `rowWidth` units wide.
std::vector<std::vector<std::size_t>> FlowRows(const std::vector<float>& widths, float rowWidth) {
    std::vector<std::vector<std::size_t>> rows;
    float used = 0.0f;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const float needed =
            rows.empty() || rows.back().empty() ? widths[i] : used + ColumnGapUnits + widths[i];
        if (rows.empty() || (needed > rowWidth && !rows.back().empty())) {
            rows.emplace_back();
            used = 0.0f;
        }
        used = rows.back().empty() ? widths[i] : used + ColumnGapUnits + widths[i];
        rows.back().push_back(i);
    }
    return rows;
}

}  // namespace

float ConstraintPicture::WidthInUnits() const {
    return static_cast<float>(fromCount + toCount) + ArrowUnits + 2.0f * PaddingUnits;
}

void ConstraintPicture::LayoutChildren(float unit) {
    SceneObject& picture = GetObject();
    const float pad = PaddingUnits * unit;
    picture.SetSize({WidthInUnits() * unit, RowHeightUnits * unit});
    const std::size_t group = hasForbiddenSign ? 2 : 1;
    const float arrowX = pad + static_cast<float>(fromCount) * unit;
    for (std::size_t i = 0; i < picture.ChildCount(); ++i) {
        SceneObject& child = picture.GetChild(i);
        if (i == 0) {
            PlaceInParent(child, arrowX, pad + 0.25f * unit, ArrowUnits * unit, 0.5f * unit);
        } else if (i < group) {
            const float sign = 0.8f * unit;
            PlaceInParent(child, arrowX + 0.5f * (ArrowUnits * unit - sign),
                          pad + 0.5f * (unit - sign), sign, sign);
        } else if (i == group) {
            child.FillParent();
            for (std::size_t k = 0; k < child.ChildCount(); ++k) {
                float x = pad + static_cast<float>(k) * unit;
                if (static_cast<int>(k) >= fromCount)
                    x += ArrowUnits * unit;
                PlaceInParent(child.GetChild(k), x, pad, unit, unit);
            }
        }
    }
}

void ConstraintsLayout::Layout() {
    SceneObject& panel = GetObject();
    std::vector<ConstraintPicture*> pictures;
    std::vector<float> widths;
    for (std::size_t i = 0; i < panel.ChildCount(); ++i) {
        if (auto* picture = panel.GetChild(i).GetComponent<ConstraintPicture>()) {
            pictures.push_back(picture);
            widths.push_back(picture->WidthInUnits());
        }
    }
    const Vector2 area = panel.RectSize();
    if (pictures.empty() || area.x <= 0.0f || area.y <= 0.0f)
        return;

    // The largest animal size whose rows fit the area, found by halving the interval.
    auto fits = [&](float unit) {
        const auto rows = FlowRows(widths, area.x / unit);
        for (const auto& row : rows) {
            if (row.size() == 1 && widths[row[0]] * unit > area.x)
                return false;
        }
        const auto n = static_cast<float>(rows.size());
        return (n * RowHeightUnits + (n - 1.0f) * RowGapUnits) * unit <= area.y;
    };
    float low = 1.0f;
    float high = std::max(maxUnitFraction * std::max(area.x, area.y), 2.0f);
    if (fits(high)) {
        low = high;
    } else {
        for (int step = 0; step < 24; ++step) {
            const float mid = 0.5f * (low + high);
            (fits(mid) ? low : high) = mid;
        }
    }
    const float unit = low;

    const auto rows = FlowRows(widths, area.x / unit);
    const auto n = static_cast<float>(rows.size());
    const float blockHeight = (n * RowHeightUnits + (n - 1.0f) * RowGapUnits) * unit;
    float top = 0.5f * (area.y + blockHeight);
    for (const auto& row : rows) {
        float rowWidth = -ColumnGapUnits;
        for (std::size_t index : row)
            rowWidth += widths[index] + ColumnGapUnits;
        float x = 0.5f * (area.x - rowWidth * unit);
        const float y = top - RowHeightUnits * unit;
        for (std::size_t index : row) {
            ConstraintPicture& picture = *pictures[index];
            picture.LayoutChildren(unit);
            PlaceInParent(picture.GetObject(), x, y, widths[index] * unit, RowHeightUnits * unit);
            x += (widths[index] + ColumnGapUnits) * unit;
        }
        top = y - RowGapUnits * unit;
    }
}

}  // namespace nt

#include "game/SavingNotice.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <utility>

namespace nt {
namespace {

// A character of the game's font is about this share of the line's height wide, on average
// over letters, digits and slashes; a line of text is planned with it.
constexpr float CharacterWidth = 0.56f;
// Lines of the reason at most; a longer one is drawn smaller.
constexpr std::size_t MaxReasonLines = 4;

}  // namespace

std::vector<std::string> SavingNotice::Wrap(const std::string& text, std::size_t width) {
    width = std::max<std::size_t>(width, 1);
    std::vector<std::string> lines;
    std::string line;
    const auto endLine = [&] {
        if (!line.empty())
            lines.push_back(std::exchange(line, {}));
    };
    const auto append = [&](std::string_view piece) {
        if (!line.empty())
            line.push_back(' ');
        line.append(piece);
    };
    const std::string_view all(text);
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = std::min(all.find(' ', at), all.size());
        std::string_view rest = all.substr(at, end - at);
        at = end + 1;
        while (!rest.empty()) {
            const std::size_t used = line.empty() ? 0 : line.size() + 1;
            if (used + rest.size() <= width) {
                append(rest);
                break;
            }
            if (!line.empty()) {
                endLine();  // the word starts the next line
                continue;
            }
            // Longer than a whole line: as much as fits, up to a '/' where there is one.
            std::size_t cut = width;
            const std::size_t slash = rest.rfind('/', width - 1);
            if (slash != std::string_view::npos && slash > 0)
                cut = slash + 1;
            append(rest.substr(0, cut));
            endLine();
            rest.remove_prefix(cut);
        }
    }
    endLine();
    return lines;
}

std::vector<std::string> SavingNotice::Lines() const {
    std::vector<std::string> lines;
    for (const TextLabel* label : _labels)
        lines.push_back(label->text);
    return lines;
}

void SavingNotice::Update() {
    if (_panel != nullptr) {
        // Cards opened since are drawn above what came before them; the notice stays on top.
        if (GetObject().SiblingIndex() + 1 != GetObject().Parent()->ChildCount())
            GetObject().SetAsLastSibling();
        return;
    }
    if (_done)
        return;
    const std::string& problem = GetScene().App().SavingProblem();
    if (!problem.empty())
        Show(problem);
}

void SavingNotice::Show(const std::string& problem) {
    _done = true;
    _reason = problem;
    _reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(_reason[0])));
    if (_reason.back() != '.')
        _reason += '.';
    GetScene().Log().Info(std::string("Told the player: ") + HeadingText + ": " + problem);

    GetObject().FillParent();
    _panel = &GetObject().CreateChild("Panel");
    _face.Build(*_panel, cornerPicture, Theme.Panel, false);
    _labels.push_back(&AddLabel(*_panel, "Heading", HeadingText, Theme.Heading));
    GetObject().SetAsLastSibling();
    Layout();
    bool waited = false;
    StartRoutine([this, waited]() mutable -> std::optional<double> {
        if (!waited) {
            waited = true;
            return ShownSeconds;
        }
        Hide();
        return std::nullopt;
    });
}

void SavingNotice::Hide() {
    if (_panel == nullptr)
        return;
    GetScene().Destroy(*_panel);
    _panel = nullptr;
    _labels.clear();
}

void SavingNotice::Layout() {
    if (_panel == nullptr)
        return;
    const Vector2 canvas = GetObject().RectSize();
    // Upright, across the top; on a wide screen, over the top of the right-hand side, clear of
    // the board on the left.
    const bool wide = canvas.x > canvas.y;
    const float width =
        WidthShare * std::min(wide ? WideShare * canvas.x : canvas.x, 0.75f * canvas.y);
    const float pad = 0.04f * width;
    float text = TextShare * width;
    std::vector<std::string> reason;
    for (;;) {
        const auto columns =
            static_cast<std::size_t>((width - 2.0f * pad) / (CharacterWidth * text));
        reason = Wrap(_reason, columns);
        const std::vector<std::string> closing = Wrap(ClosingText, columns);
        reason.insert(reason.end(), closing.begin(), closing.end());
        if (reason.size() <= MaxReasonLines + closing.size() || text < 8.0f)
            break;
        text *= 0.9f;
    }

    // Heading, then the reason's lines and what it means.
    const std::size_t lineCount = 1 + reason.size();
    while (_labels.size() > lineCount) {
        GetScene().Destroy(_labels.back()->GetObject());
        _labels.pop_back();
    }
    while (_labels.size() < lineCount)
        _labels.push_back(&AddLabel(*_panel, "Line", "", Theme.Text));
    const float line = 1.35f * text;
    const float headingLine = 1.6f * text;
    const Vector2 size{width, 2.0f * pad + headingLine + line * static_cast<float>(reason.size())};
    _panel->SetAnchors({wide ? 1.0f : 0.5f, 1.0f});
    _panel->SetPivot({wide ? 1.0f : 0.5f, 1.0f});
    _panel->SetAnchoredPosition({wide ? -pad : 0.0f, -pad});
    _panel->SetSize(size);
    _face.Place(size, 0.04f * std::min(size.x, size.y) + pad * 0.5f);

    PlaceFromTopLeft(_labels[0]->GetObject(), {0.5f * width, pad + 0.5f * headingLine},
                     {width - 2.0f * pad, headingLine});
    _labels[0]->pixelHeight = 1.15f * text;
    for (std::size_t i = 0; i < reason.size(); ++i) {
        TextLabel& label = *_labels[i + 1];
        label.text = reason[i];
        label.pixelHeight = text;
        PlaceFromTopLeft(label.GetObject(),
                         {0.5f * width, pad + headingLine + line * (static_cast<float>(i) + 0.5f)},
                         {width - 2.0f * pad, line});
    }
}

}  // namespace nt

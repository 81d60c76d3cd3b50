/*
 * Shows the share code of the level on the board and, for a moment after a tap, that it was
 * copied. Refresh sets text, face and button from the game manager's LevelCode; Copy starts a
 * timed routine that ends in Refresh. Both use _copied to find a confirmation still running.
 */
#include "game/ShareCodeLabel.h"

#include "game/GameManager.h"

namespace nt {

void ShareCodeLabel::Start() {
    _label = GetComponentInChildren<TextLabel>();
    _face = GetComponent<Image>();
    _button = GetComponent<Button>();
    if (_button != nullptr)
        _clickToken = _button->AddListener([this] { Copy(); });
    _levelChangeToken = gameManager->OnLevelChange.Add([this](int) { Refresh(); });
    Update();
    Refresh();
}

void ShareCodeLabel::OnDestroy() {
    // The listeners capture this, so they must be gone before the object is.
    if (gameManager != nullptr)
        gameManager->OnLevelChange.Remove(_levelChangeToken);
    if (_button != nullptr)
        _button->onClick.Remove(_clickToken);
    _levelChangeToken = _clickToken = 0;
}

void ShareCodeLabel::Fit(Vector2 size) {
    SceneObject& strip = GetObject();
    strip.SetAnchors({0.5f, 0.0f});
    strip.SetPivot({0.5f, 0.0f});
    strip.SetAnchoredPosition({0.0f, 0.02f * size.y});
    strip.SetSize({WidthShare * size.x, HeightShare * size.y});
    if (_label != nullptr) {
        _label->GetObject().FillParent();
        // A number 100 high gives a strip of 20 and text of 17.
        _label->pixelHeight = TextFill * HeightShare * size.y;
    }
}

const std::string& ShareCodeLabel::Shown() const {
    static const std::string none;
    return _label != nullptr ? _label->text : none;
}

void ShareCodeLabel::Refresh() {
    // A wait left running here would later cut short the confirmation of a copy made on the new
    // level.
    if (_copied) {
        StopRoutine(_copied);
        _copied = {};
    }
    const std::string code = gameManager->LevelCode();
    if (_label != nullptr)
        _label->text = code;
    // Off the ring's levels the strip must not take the taps that open the level grid.
    if (_face != nullptr)
        _face->enabled = !code.empty();
    if (_button != nullptr)
        _button->interactable = !code.empty();
}

void ShareCodeLabel::Copy() {
    const std::string code = gameManager->LevelCode();
    if (code.empty() || !GetScene().App().SetClipboardText(code))
        return;
    if (_label != nullptr)
        _label->text = CopiedText;
    // A second tap starts the full time again.
    if (_copied)
        StopRoutine(_copied);
    bool waited = false;
    // The first call returns the delay, the second restores the code; waited lives in the closure
    // between them.
    _copied = StartRoutine([this, waited]() mutable -> std::optional<double> {
        if (!waited) {
            waited = true;
            return CopiedSeconds;
        }
        // Cleared first, so that Refresh does not stop the routine it is being called from.
        _copied = {};
        Refresh();
        return std::nullopt;
    });
}

}  // namespace nt

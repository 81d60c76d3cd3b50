#pragma once
// The notice that tells the player their progress is not being saved, and why.

#include <string>
#include <vector>

#include "engine/Components.h"
#include "engine/ui/ModalCard.h"

namespace nt {

// Lives on an object over the whole canvas. The first frame in which the platform says that
// progress cannot be saved (IAppServices::SavingProblem: a read-only folder, a full disk, a
// browser without storage), it shows a panel at the top of the screen (of its right-hand side
// on a wide screen, where the board is on the left) in the cards' colours: a
// heading, the reason and what it means, with one info line in the log. It stays ShownSeconds,
// above any card, then goes and never comes back in that run. It takes no pointer hits and no
// keys, so the game goes on under it as if it were not there; while saving works it shows and
// costs nothing.
class SavingNotice : public Component {
  public:
    static constexpr const char* HeadingText = "Progress can't be saved";
    static constexpr const char* ClosingText =
        "You can play on, but what you do now is lost when the game is closed.";
    static constexpr double ShownSeconds = 10.0;
    // The panel's share of the width it may take, that width's share of a wide canvas (the
    // side the board leaves free), and the text's height as a share of the panel's width.
    static constexpr float WidthShare = 0.94f;
    static constexpr float WideShare = 0.42f;
    static constexpr float TextShare = 0.036f;

    // The corner picture of the panel.
    std::string cornerPicture = ModalCardArt{}.cornerPicture;

    // Whether the notice is on the screen now, and the lines it shows (heading first).
    bool IsShown() const { return _panel != nullptr; }
    std::vector<std::string> Lines() const;

    // `text` in lines of at most `width` characters, broken between words, or inside a word
    // after a '/' (a long folder path) or, failing that, anywhere.
    static std::vector<std::string> Wrap(const std::string& text, std::size_t width);

  protected:
    void Update() override;
    void OnRectSizeChanged() override { Layout(); }

  private:
    void Show(const std::string& problem);
    void Hide();
    void Layout();

    bool _done = false;
    std::string _reason;
    SceneObject* _panel = nullptr;
    RoundedFace _face;
    std::vector<TextLabel*> _labels;
};

}  // namespace nt

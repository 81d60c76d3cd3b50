#pragma once
// Application services that record what was asked.

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AppServices.h"

namespace nt {

// Records Quit, whether a card is open, the opened addresses, the clipboard and the announced
// words; opens only https addresses, like the real one. Saving works unless a test says otherwise.
// Has a window to switch to fullscreen, as the desktop does, unless a test says otherwise.
class NullAppServices : public IAppServices {
  public:
    void Quit() override { _quit = true; }
    bool QuitRequested() const override { return _quit; }
    bool OpenUrl(const std::string& url) override;
    bool SetClipboardText(const std::string& text) override {
        _clipboard = text;
        return true;
    }
    // To the clipboard, or to a share sheet where the test gives one.
    ShareOutcome ShareText(const std::string& text) override {
        if (!_shareSheet)
            return IAppServices::ShareText(text);
        _sheet = text;
        return ShareOutcome::Offered;
    }
    // False unless the test sets it.
    bool IsDevelopmentBuild() const override { return _development; }

    bool SupportsFullscreen() const override { return _fullscreenSupported; }
    bool IsFullscreen() const override { return _fullscreen; }
    bool SetFullscreen(bool fullscreen) override;
    void SetCardOpen(bool open) override { _cardOpen = open; }

    // Keeps the last KeptAnnouncements texts, so that a long soak does not grow the heap.
    void Announce(const std::string& text) override;
    static constexpr std::size_t KeptAnnouncements = 32;
    // The texts announced so far, and the last of them (up to KeptAnnouncements), in order.
    std::size_t AnnouncedCount() const { return _announcedCount; }
    const std::deque<std::string>& LastAnnounced() const { return _announced; }

    // Empty unless the test sets it.
    const std::string& SavingProblem() const override { return _savingProblem; }

    void SetDevelopmentBuild(bool development) { _development = development; }
    // As a failing store or a browser without storage would report it.
    void SetSavingProblem(std::string problem) { _savingProblem = std::move(problem); }
    void SetFullscreenSupported(bool supported) { _fullscreenSupported = supported; }
    // As a browser with a share sheet: what is shared goes there instead of the clipboard.
    void SetShareSheet(bool sheet) { _shareSheet = sheet; }
    // In order.
    const std::vector<std::string>& OpenedUrls() const { return _opened; }
    // What SetCardOpen last said.
    bool CardOpen() const { return _cardOpen; }
    // The last text put on the clipboard.
    const std::string& Clipboard() const { return _clipboard; }
    // The last text offered to the share sheet.
    const std::string& SharedToSheet() const { return _sheet; }

  private:
    bool _quit = false;
    bool _development = false;
    bool _fullscreenSupported = true;
    bool _fullscreen = false;
    bool _cardOpen = false;
    bool _shareSheet = false;
    std::string _sheet;
    std::vector<std::string> _opened;
    std::deque<std::string> _announced;
    std::size_t _announcedCount = 0;
    std::string _clipboard;
    std::string _savingProblem;
};

}  // namespace nt

#pragma once
// Services of the application around the game: quitting, opening addresses, fullscreen, the
// clipboard, build flags, whether progress can be saved, words for a screen reader.

#include <string>

namespace nt {

// Where a shared text went: nowhere, onto the clipboard, or to a share sheet (where the player
// picks what gets it, or closes it).
enum class ShareOutcome { Failed, Copied, Offered };

class IAppServices {
  public:
    virtual ~IAppServices() = default;
    // The application ends after the current frame.
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
    // Opens a web address in the system's browser or store; false when that failed. Only
    // https addresses are opened.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Puts `text` on the system's clipboard, for the player to paste elsewhere; false when
    // that failed.
    virtual bool SetClipboardText(const std::string& text) = 0;
    // Offers `text` (a result to share) to the system's share sheet where there is one (the
    // browser's, where it has one), else puts it on the clipboard; says which, or that
    // neither worked.
    virtual ShareOutcome ShareText(const std::string& text) {
        return SetClipboardText(text) ? ShareOutcome::Copied : ShareOutcome::Failed;
    }
    // True in a debug build.
    virtual bool IsDevelopmentBuild() const = 0;

    // Fullscreen, where the platform has a window to switch (a settings card shows its switch
    // only then). SetFullscreen returns false when the switch failed or is not supported; the
    // desktop remembers the choice for the next run.
    virtual bool SupportsFullscreen() const { return false; }
    virtual bool IsFullscreen() const { return false; }
    virtual bool SetFullscreen(bool /*fullscreen*/) { return false; }

    // Words for a screen reader: the browser puts them in the page's live region, which reads
    // each new text out once; the desktop has no reader to hand them to. Each call takes the
    // place of the one before, so one frame's words go in one call.
    virtual void Announce(const std::string& /*text*/) {}
    // True when the player asked the system for less motion (a browser's
    // prefers-reduced-motion); read at every use, so a change applies at once.
    virtual bool PrefersReducedMotion() const { return false; }
    // Told each time a card of the game's own opens or the last one closes, for a platform whose
    // back gesture should close the card first (a browser's history: the page then answers its
    // back gesture with the back key while a card is open, and leaves as usual while none is).
    virtual void SetCardOpen(bool /*open*/) {}

    // Why the player's progress cannot be kept beyond this run, in words for the player ("the
    // folder … is read-only", "the disk that holds … is full", "this browser keeps no storage
    // for the game"), or empty while saving works. It may change after any preferences flush;
    // the frame loop asks after each one, so it must be cheap.
    virtual const std::string& SavingProblem() const {
        static const std::string none;
        return none;
    }
};

}  // namespace nt

/*
 * Keeps the accepted addresses and the fullscreen state in memory.
 */
#include "platform/null/NullAppServices.h"

namespace nt {

bool NullAppServices::OpenUrl(const std::string& url) {
    // Searching backwards from position 0 can match only at the very start of the text.
    if (url.rfind("https://", 0) != 0)
        return false;
    _opened.push_back(url);
    return true;
}

bool NullAppServices::SetFullscreen(bool fullscreen) {
    if (!_fullscreenSupported)
        return false;
    _fullscreen = fullscreen;
    return true;
}

}  // namespace nt

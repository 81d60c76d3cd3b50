/*
 * Keeps requests in memory for a test to read back; a refused address or fullscreen switch returns
 * false and records nothing.
 */
#include "platform/null/NullAppServices.h"

namespace nt {

bool NullAppServices::OpenUrl(const std::string& url) {
    if (url.rfind("https://", 0) != 0)
        return false;
    _opened.push_back(url);
    return true;
}

void NullAppServices::Announce(const std::string& text) {
    // Counts dropped texts too, so it can exceed the deque's size.
    ++_announcedCount;
    _announced.push_back(text);
    if (_announced.size() > KeptAnnouncements)
        _announced.pop_front();
}

bool NullAppServices::SetFullscreen(bool fullscreen) {
    if (!_fullscreenSupported)
        return false;
    _fullscreen = fullscreen;
    return true;
}

}  // namespace nt

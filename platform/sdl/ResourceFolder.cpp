// Desktop and browser: the code of ResourceFolder.h.
#include "platform/sdl/ResourceFolder.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "base/ReadableText.h"

namespace nt {

// Builds an ordered list of candidate folders and returns the first that is a directory. A
// requested path is the sole candidate, so a mistyped one fails here and never falls back to the
// installed or built-in folder. Each rejected candidate is added to the text of the exception
// thrown when the list runs out.
std::filesystem::path FindResourceFolder(const std::optional<std::filesystem::path>& requested,
                                         const std::filesystem::path& executableDir,
                                         const std::filesystem::path& builtIn) {
    std::vector<std::filesystem::path> candidates;
    if (requested) {
        candidates.push_back(*requested);
    } else {
        if (!executableDir.empty()) {
            candidates.push_back(executableDir / ".." / "share" / "ninetiles");
        }
        candidates.push_back(builtIn);
    }
    std::string tried;
    for (const auto& candidate : candidates) {
        std::error_code error;
        // With an error code passed in, a missing or unreadable path gives false instead of an
        // exception, so the loop moves on.
        if (!candidate.empty() && std::filesystem::is_directory(candidate, error)) {
            return candidate.lexically_normal();
        }
        if (!tried.empty())
            tried += ", ";
        tried += candidate.empty() ? std::string("(none built in)")
                                   : ShortText(candidate.string(), 200).text;
    }
    throw std::runtime_error("resource folder not found (tried " + tried +
                             "); build the resources or pass --resources DIR");
}

}  // namespace nt

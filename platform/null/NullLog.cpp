/*
 * Filters the kept lines by level into fresh copies, oldest first, so a result stays valid after
 * more is logged or Clear is called.
 */
#include "platform/null/NullLog.h"

namespace nt {

std::vector<std::string> NullLog::Errors() const {
    std::vector<std::string> texts;
    for (const Line& line : _lines) {
        if (line.error)
            texts.push_back(line.text);
    }
    return texts;
}

std::vector<std::string> NullLog::Infos() const {
    std::vector<std::string> texts;
    for (const Line& line : _lines) {
        if (!line.error)
            texts.push_back(line.text);
    }
    return texts;
}

}  // namespace nt

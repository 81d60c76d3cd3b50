#include "platform/null/NullAppServices.h"

namespace nt {

bool NullAppServices::OpenUrl(const std::string& url) {
    if (url.rfind("https://", 0) != 0)
        return false;
    _opened.push_back(url);
    return true;
}

}  // namespace nt

#include "platform/null/NullAppServices.h"

namespace nt {

bool NullAppServices::OpenUrl(const std::string& url) {
    if (url.rfind("https://", 0) != 0)
        return false;
    opened_.push_back(url);
    return true;
}

}  // namespace nt

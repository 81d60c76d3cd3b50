/*
 * Builds a folder name from the test's name, has mkdtemp create the folder, and keeps the path for
 * the destructor.
 */
#include "tests/support/ScratchFolder.h"

#include <cctype>
#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace nt::test {

ScratchFolder::ScratchFolder(std::string_view name) {
    // Test names of parameterised tests hold "/", which would make the template a path.
    std::string stem(name);
    // "Fits/3" becomes "Fits_3". The cast matters because isalnum is undefined for negative char
    // values.
    for (char& c : stem) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            c = '_';
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("nt-" + stem + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so `pattern` then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    _path = pattern;
}

ScratchFolder::~ScratchFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace nt::test

/*
 * Puts raw bytes into a scratch folder, reads them back and lists its entries by name, using
 * binary streams so that no line ending is translated.
 */
#include "tests/prefs/PrefsTestSupport.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace nt::test {

void TempFolder::Write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(Path() / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open ends up here too, since writing to a failed stream does nothing.
    if (!out) {
        throw std::runtime_error("cannot write " + (Path() / name).string());
    }
}

// A file that cannot be opened reads as empty text, just like an empty file.
std::string TempFolder::Read(const std::string& name) const {
    std::ifstream in(Path() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> TempFolder::Names() const {
    return NamesStartingWith("");
}

std::vector<std::string> TempFolder::NamesStartingWith(std::string_view prefix) const {
    std::vector<std::string> names;
    // Subfolders are listed by name too, but not entered.
    for (const auto& entry : std::filesystem::directory_iterator(Path())) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) {
            names.push_back(std::move(name));
        }
    }
    // Directory iteration has no specified order, so comparing lists needs this sort.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace nt::test

// Arbitrary bytes as the preferences file: loading must never crash, whatever loads must write
// out and read back as exactly the same values, and a limit on the size of an entry drops
// entries without moving the fault a damaged file is judged by.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/prefs/PreferencesFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const nt::ParsedPreferences loaded = nt::ParsePreferences(bytes);
    const std::string written = nt::SerializePreferences(loaded.values);
    const nt::ParsedPreferences reloaded = nt::ParsePreferences(written);
    if (!reloaded.problem.empty() || !(reloaded.values == loaded.values) ||
        nt::SerializePreferences(reloaded.values) != written) {
        std::fprintf(stderr, "round trip changed the values (%s)\n%s\n", reloaded.problem.c_str(),
                     written.c_str());
        std::abort();
    }
    constexpr std::size_t SmallEntry = 24;
    const nt::ParsedPreferences limited = nt::ParsePreferences(bytes, SmallEntry);
    if (limited.problem != loaded.problem) {
        std::fprintf(stderr, "an entry limit changed the fault: \"%s\" against \"%s\"\n",
                     limited.problem.c_str(), loaded.problem.c_str());
        std::abort();
    }
    for (const auto& [key, value] : limited.values.All()) {
        if (key.size() > SmallEntry) {
            std::fprintf(stderr, "an entry past the limit was kept: %s\n", key.c_str());
            std::abort();
        }
    }
    return 0;
}

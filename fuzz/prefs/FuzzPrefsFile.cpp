// Arbitrary bytes as the preferences file: loading must never crash, and whatever loads must
// write out and read back as exactly the same values.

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
    return 0;
}

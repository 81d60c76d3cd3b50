// Every sound is a valid 16-bit mono WAV (effects) or mono Ogg Vorbis (music) of the expected rate
// and length that never clips and starts and ends silently, so it plays without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "tests/assets/ResourceFiles.h"

namespace nt::test {
namespace {

struct SoundCase {
    const char* file;   // under the resource folder
    int sampleRate;     // expected rate
    double minSeconds;  // shortest acceptable length
    double maxSeconds;  // longest acceptable length
};

constexpr SoundCase SoundCases[] = {
    {"sound/win.wav", 44100, 0.6, 1.6},      {"sound/drag.wav", 44100, 0.05, 0.12},
    {"sound/drop.wav", 44100, 0.06, 0.15},   {"sound/rotate.wav", 44100, 0.08, 0.2},
    {"sound/click.wav", 44100, 0.02, 0.07},  {"sound/music1.ogg", 22050, 40.0, 60.0},
    {"sound/music2.ogg", 22050, 40.0, 60.0}, {"sound/music3.ogg", 22050, 40.0, 60.0},
};

// Names the case in test failures instead of dumping its bytes.
void PrintTo(const SoundCase& c, std::ostream* out) {
    *out << c.file;
}

// −1 dBFS on a 16-bit scale.
const int PeakLimit = static_cast<int>(32768.0 * std::pow(10.0, -1.0 / 20.0));

class SoundTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundTest, IsCleanMonoPcmOfItsLength) {
    const SoundCase& expected = GetParam();
    const auto wave = LoadSound(expected.file);
    ASSERT_TRUE(wave) << "missing or malformed " << ResourcePath(expected.file);
    EXPECT_EQ(wave->format, 1);
    EXPECT_EQ(wave->channels, 1);
    EXPECT_EQ(wave->bitsPerSample, 16);
    EXPECT_EQ(wave->sampleRate, expected.sampleRate);
    ASSERT_FALSE(wave->samples.empty());

    const double seconds = static_cast<double>(wave->samples.size()) / wave->sampleRate;
    EXPECT_GE(seconds, expected.minSeconds);
    EXPECT_LE(seconds, expected.maxSeconds);

    int peak = 0;
    for (const std::int16_t s : wave->samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_LE(peak, PeakLimit) << "louder than -1 dBFS";
    EXPECT_GE(peak, PeakLimit / 10) << "barely audible";
    // A jump from or to silence at either end would click.
    EXPECT_LE(std::abs(wave->samples.front()), 64);
    EXPECT_LE(std::abs(wave->samples.back()), 64);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundTest, ::testing::ValuesIn(SoundCases),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param.file + 6;  // after "sound/"
                             return name.substr(0, name.size() - 4);
                         });

}  // namespace
}  // namespace nt::test

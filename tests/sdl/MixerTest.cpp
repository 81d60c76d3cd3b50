// The game's mixer: effects and music summed into stereo frames, ends counted, paused and held
// voices keeping their place, music fading in and out, and silence told so the device can stop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sdl/Mixer.h"

namespace nt {
namespace {

// A clip with the same value on both sides. Left and right samples alternate, so 3 frames take 6
// samples.
std::shared_ptr<const StereoFrames> Constant(std::int16_t value, std::size_t frames) {
    return std::make_shared<const StereoFrames>(frames * 2, value);
}

// Music of `frames` frames counting up from 1, so a skipped or repeated frame shows.
class CountingMusic : public IMusicStream {
  public:
    explicit CountingMusic(std::size_t frames) : _frames(frames) {}
    // Gives fewer frames than asked when the music runs out, and 0 from then on. With 2 frames
    // left and 3 asked for, it writes 1, 1, 2, 2, returns 2 and leaves the rest of `out`
    // untouched.
    std::size_t Read(std::int16_t* out, std::size_t frames) override {
        std::size_t given = 0;
        for (; given < frames && _next < _frames; ++given, ++_next) {
            out[2 * given] = static_cast<std::int16_t>(_next + 1);
            out[2 * given + 1] = static_cast<std::int16_t>(_next + 1);
        }
        return given;
    }

  private:
    std::size_t _frames;
    // Frames given so far. It carries over between reads, so each read goes on where the last one
    // stopped.
    std::size_t _next = 0;
};

// The buffer starts filled with 7, so a zero in the result proves that the mixer wrote the silence
// itself.
std::vector<std::int16_t> Mix(Mixer& mixer, std::size_t frames, int* ended = nullptr) {
    std::vector<std::int16_t> out(frames * 2, 7);
    const int count = mixer.Mix(out.data(), frames);
    if (ended != nullptr)
        *ended = count;
    return out;
}

TEST(MixerTest, EffectsAddUpAndClipAtTheSampleRange) {
    struct Case {
        std::int16_t first;
        std::int16_t second;
        std::int16_t mixed;
    };
    // The sum must be clipped, not wrapped: 30000 + 30000 is 60000, beyond the 16-bit range, and
    // becomes 32767.
    for (const Case& c : {Case{1000, 2000, 3000}, Case{30000, 30000, 32767},
                          Case{-30000, -30000, -32768}, Case{-5, 5, 0}}) {
        SCOPED_TRACE(c.first);
        Mixer mixer;
        ASSERT_GE(mixer.Play(Constant(c.first, 4)), 0);
        ASSERT_GE(mixer.Play(Constant(c.second, 4)), 0);
        EXPECT_EQ(Mix(mixer, 4), std::vector<std::int16_t>(8, c.mixed));
    }
}

// The mono samples go to both sides: 10 + 1 and 10 + 2 give 11 and 12, then 20 + 3 and 20 + 4 give
// 23 and 24. The third mono sample sounds alone, followed by silence.
TEST(MixerTest, AMonoEffectSoundsOnBothSidesBesideAStereoOneAndEndsWithItsLastSample) {
    Mixer mixer;
    const auto mono = std::make_shared<const StereoFrames>(StereoFrames{10, 20, 30});
    const auto stereo = std::make_shared<const StereoFrames>(StereoFrames{1, 2, 3, 4});
    const int channel = mixer.Play(mono, 1);
    ASSERT_GE(channel, 0);
    ASSERT_GE(mixer.Play(stereo, 2), 0);
    int ended = 0;
    EXPECT_EQ(Mix(mixer, 2, &ended), (std::vector<std::int16_t>{11, 12, 23, 24}));
    EXPECT_EQ(ended, 1) << "the stereo one: two frames";
    EXPECT_EQ(Mix(mixer, 2, &ended), (std::vector<std::int16_t>{30, 30, 0, 0}));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(mixer.IsActive(channel));
    EXPECT_EQ(mixer.Play(mono, 3), -1) << "one or two channels only";
}

// Two of the three frames go into the first mix, so the clip ends in the middle of the second.
// That end is counted in this one call and not again in the third.
TEST(MixerTest, AnEffectEndsOnceAndLeavesSilenceAfterIt) {
    Mixer mixer;
    const int channel = mixer.Play(Constant(100, 3));
    ASSERT_GE(channel, 0);
    int ended = 0;
    EXPECT_EQ(Mix(mixer, 2, &ended), std::vector<std::int16_t>(4, 100));
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(mixer.IsActive(channel));
    EXPECT_EQ(Mix(mixer, 3, &ended), (std::vector<std::int16_t>{100, 100, 0, 0, 0, 0}));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(mixer.IsActive(channel));
    EXPECT_FALSE(mixer.Sounding());
    Mix(mixer, 3, &ended);
    EXPECT_EQ(ended, 0);
}

TEST(MixerTest, LongMixesGoOnAcrossPasses) {
    Mixer mixer(0);  // no fades: the music is the stream's own samples
    mixer.PlayMusic(std::make_unique<CountingMusic>(3000));
    const std::vector<std::int16_t> out = Mix(mixer, 2000);
    for (std::size_t frame = 0; frame < 2000; ++frame)
        ASSERT_EQ(out[2 * frame], static_cast<std::int16_t>(frame + 1)) << frame;
}

TEST(MixerTest, PausedEffectsAndPausedOrHeldMusicKeepTheirPlace) {
    Mixer mixer(0);  // no fades: the music is the stream's own samples
    const int channel = mixer.Play(Constant(10, 4));
    mixer.PlayMusic(std::make_unique<CountingMusic>(100));
    EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{11, 11}));

    mixer.SetPaused(channel, true);
    mixer.SetMusicPaused(true);
    EXPECT_TRUE(mixer.IsPaused(channel));
    EXPECT_TRUE(mixer.MusicPaused());
    EXPECT_FALSE(mixer.Sounding());
    EXPECT_EQ(Mix(mixer, 2), std::vector<std::int16_t>(4, 0));

    mixer.SetPaused(channel, false);
    mixer.SetMusicPaused(false);
    mixer.SetMusicHeld(true);  // the window hides: the effect goes on, the music holds
    EXPECT_TRUE(mixer.Sounding());
    EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{10, 10}));
    mixer.SetMusicHeld(false);
    EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{12, 12}));
    EXPECT_TRUE(mixer.MusicActive());
}

TEST(MixerTest, MusicEndsWhenItsStreamRunsOutAndTheNextReplacesIt) {
    Mixer mixer(0);  // no fades: the music is the stream's own samples
    mixer.PlayMusic(std::make_unique<CountingMusic>(2));
    int ended = 0;
    EXPECT_EQ(Mix(mixer, 3, &ended), (std::vector<std::int16_t>{1, 1, 2, 2, 0, 0}));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(mixer.MusicActive());
    EXPECT_FALSE(mixer.Sounding());

    mixer.PlayMusic(std::make_unique<CountingMusic>(5));
    EXPECT_TRUE(mixer.MusicActive());
    EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{1, 1}));
    mixer.StopMusic();
    EXPECT_FALSE(mixer.MusicActive());
    EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{0, 0}));
}

// Music of a loud constant level, endless.
class LoudMusic : public IMusicStream {
  public:
    std::size_t Read(std::int16_t* out, std::size_t frames) override {
        std::fill(out, out + frames * 2, std::int16_t{24000});
        return frames;
    }
};

// The largest step between two frames of the left side, the one before `out` included.
int LargestStep(std::int16_t before, const std::vector<std::int16_t>& out) {
    int largest = 0;
    int previous = before;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        largest = std::max(largest, std::abs(out[i] - previous));
        previous = out[i];
    }
    return largest;
}

// Music comes and goes over the fade length in steps a listener cannot hear as a click, and
// reaches its full level, or silence, at the end of it.
TEST(MixerTest, MusicFadesInAndOutInsteadOfStepping) {
    struct Case {
        const char* name;
        std::function<void(Mixer&)> change;
        std::int16_t level;  // after the fade
    };
    const Case cases[] = {
        {"paused", [](Mixer& mixer) { mixer.SetMusicPaused(true); }, 0},
        {"held", [](Mixer& mixer) { mixer.SetMusicHeld(true); }, 0},
        {"stopped", [](Mixer& mixer) { mixer.StopMusic(); }, 0},
        {"replaced", [](Mixer& mixer) { mixer.PlayMusic(std::make_unique<LoudMusic>()); }, 24000},
        {"the game quits", [](Mixer& mixer) { mixer.FadeOut(); }, 0},
    };
    const int gentle = 24000 / static_cast<int>(Mixer::FadeFrames) + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer mixer;
        mixer.PlayMusic(std::make_unique<LoudMusic>());
        const std::vector<std::int16_t> start = Mix(mixer, Mixer::FadeFrames + 10);
        EXPECT_LE(LargestStep(0, start), gentle) << "the music stepped in";
        EXPECT_EQ(start.back(), 24000);

        c.change(mixer);
        const std::vector<std::int16_t> fade = Mix(mixer, Mixer::FadeFrames + 10);
        EXPECT_LE(LargestStep(start.back(), fade), gentle);
        EXPECT_EQ(fade.back(), c.level);
        EXPECT_EQ(mixer.Sounding(), c.level != 0);
    }
    // Going on after a pause fades in again.
    Mixer mixer;
    mixer.PlayMusic(std::make_unique<LoudMusic>());
    mixer.SetMusicPaused(true);
    Mix(mixer, 10);
    mixer.SetMusicPaused(false);
    EXPECT_LE(LargestStep(0, Mix(mixer, Mixer::FadeFrames + 10)), gentle);
}

TEST(MixerTest, EveryChannelBusyOrAnEmptyClipPlaysNothing) {
    Mixer mixer;
    EXPECT_EQ(mixer.Play(nullptr), -1);
    EXPECT_EQ(mixer.Play(Constant(1, 0)), -1);
    // Free channels are handed out from 0 upwards, and the clips are long enough to keep them all
    // busy.
    for (int i = 0; i < Mixer::Channels; ++i)
        EXPECT_EQ(mixer.Play(Constant(1, 10)), i);
    EXPECT_EQ(mixer.Play(Constant(1, 10)), -1);
    // Stopping frees the channel at once, without a mix in between, and the next clip gets that
    // same number.
    mixer.Stop(3);
    EXPECT_FALSE(mixer.IsActive(3));
    EXPECT_EQ(mixer.Play(Constant(1, 10)), 3);
    // Numbers just outside the range on either side are answered with false.
    EXPECT_FALSE(mixer.IsActive(-1));
    EXPECT_FALSE(mixer.IsActive(Mixer::Channels));
}

}  // namespace
}  // namespace nt

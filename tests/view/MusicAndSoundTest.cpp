// Background music, the music and sound buttons, and click sounds.
#include "tests/view/ViewFixture.h"
#include "view/ClickSound.h"
#include "view/MusicController.h"
#include "view/SwitchButton.h"

namespace nt::test {
namespace {

// Shared by the music tests and the button tests. The music object is made only by StartMusic, so
// a test can set the switch before the controller exists.
class MusicTest : public ViewTest {
  protected:
    // Three clips, so that the playlist's wrap shows apart from a single clip repeating.
    std::vector<AudioClip> clips{Clip("music/a.ogg"), Clip("music/b.ogg"), Clip("music/c.ogg")};
    // Both are null until StartMusic, and the scene owns what they point to.
    MusicController* music = nullptr;
    AudioSource* source = nullptr;

    // A music object with its source and the playlist; the first frame runs.
    void StartMusic() {
        SceneObject& object = root().CreateChild("music");
        source = &object.AddComponent<AudioSource>();
        music = &object.AddComponent<MusicController>();
        // The playlist must be in place before the frame below, which starts clip 0 if the music
        // is on.
        music->audioClips = clips;
        Frame();
    }
    // A button with an image and a click sound, or a switch controller, on a new object.
    SceneObject& ButtonObject(const std::string& name) {
        // Anchors and pivot at zero put the 100 by 100 square on the canvas origin, so the tap at
        // (50, 50) hits its centre. A second such button would lie on top of the first.
        SceneObject& object = root().CreateChild(name);
        object.SetAnchors({0.0f, 0.0f});
        object.SetPivot({0.0f, 0.0f});
        object.SetSize({100.0f, 100.0f});
        object.AddComponent<Image>();
        object.AddComponent<Button>();
        return object;
    }
    // A click on the button at the canvas origin, over the two frames a tap takes.
    void ClickButton() {
        null.events.Tap(50.0f, 50.0f);
        Frame();
        Frame();
    }
};

// The index keeps counting and wraps only when a clip is picked: after four endings it is 4, and 4
// modulo 3 clips gives clip 1, the last one expected. Five plays are the first clip plus those
// four.
TEST_F(MusicTest, PlaylistAdvancesRoundAndRound) {
    StartMusic();
    EXPECT_EQ(PlayedClips(), std::vector<ClipId>{clips[0].id});
    // Each clip that ends is followed by the next in the next frame: 1, 2, then 0 again.
    for (const std::size_t expected : {1u, 2u, 0u, 1u}) {
        null.audio.Finish(null.audio.LastVoice());
        Frame(0.25);
        EXPECT_EQ(null.audio.LastPlayed(), clips[expected].id);
        EXPECT_TRUE(source->IsPlaying());
    }
    EXPECT_EQ(music->ClipIndex(), 4);
    EXPECT_EQ(PlayedClips().size(), 5u);
}

// Starts from the second clip, so that a restart of the playlist would show. A paused voice must
// not be taken for one that has ended, or the five idle frames would move on to the next clip.
TEST_F(MusicTest, SwitchPausesAndResumesTheSameClip) {
    StartMusic();
    null.audio.Finish(null.audio.LastVoice());
    Frame();
    const VoiceId voice = null.audio.LastVoice();
    ASSERT_EQ(null.audio.LastPlayed(), clips[1].id);

    GamePreferences::SetMusicOn(false);
    EXPECT_TRUE(null.audio.IsPaused(voice));
    for (int i = 0; i < 5; ++i)
        Frame(1.0);
    EXPECT_EQ(PlayedClips().size(), 2u);

    GamePreferences::SetMusicOn(true);
    Frame();
    EXPECT_TRUE(null.audio.IsPlaying(voice));
    // The last operation is a resume and the number of plays stays 2, so the same voice goes on
    // and the clip does not start afresh.
    EXPECT_EQ(null.audio.History().back().op, NullAudio::Op::Resume);
    EXPECT_EQ(PlayedClips().size(), 2u);
    EXPECT_EQ(music->ClipIndex(), 1);
}

TEST_F(MusicTest, MusicOffAtLaunchStaysSilentUntilSwitchedOn) {
    GamePreferences::SetMusicOn(false);
    StartMusic();
    Frame(1.0);
    EXPECT_TRUE(PlayedClips().empty());
    // No frame runs before the check, so the switch's notification itself has to start the music.
    GamePreferences::SetMusicOn(true);
    EXPECT_EQ(PlayedClips(), std::vector<ClipId>{clips[0].id});
}

// The notification outlives the scene's objects, so a listener left behind would be called after
// its death. The count is compared with the one at the start because others may be listening too.
TEST_F(MusicTest, DestroyedControllerLeavesTheSwitchNotification) {
    const std::size_t before = GamePreferences::MusicOnEvent().Count();
    StartMusic();
    EXPECT_EQ(GamePreferences::MusicOnEvent().Count(), before + 1);
    scene().Destroy(music->GetObject());
    Frame();
    EXPECT_EQ(GamePreferences::MusicOnEvent().Count(), before);
    GamePreferences::SetMusicOn(false);  // would call into the destroyed controller
}

// An empty stored value means that the key is absent, as on a first launch, and the switch then
// reads as on.
struct SwitchCase {
    const char* name;
    bool music;
    std::optional<int> stored;
    bool onAtStart;
    int storedAfterClick;
};

class SwitchButtonTest : public MusicTest, public ::testing::WithParamInterface<SwitchCase> {};

// Runs both kinds of switch through two clicks. The second must store the opposite of the first, 1
// - 0 = 1 for a switch that started on, and bring back the other sprite.
TEST_P(SwitchButtonTest, ShowsTheSwitchAndFlipsAndStoresItOnClick) {
    const SwitchCase& c = GetParam();
    const char* key = c.music ? GamePreferences::MusicOnKey : GamePreferences::SoundOnKey;
    if (c.stored)
        store.SetInt(key, *c.stored);
    const Sprite onSprite{11, {64, 64}};
    const Sprite offSprite{12, {64, 64}};
    SceneObject& button = ButtonObject("switch");
    if (c.music) {
        auto& toggle = button.AddComponent<MusicToggleController>();
        toggle.MusicOnSprite = onSprite;
        toggle.MusicOffSprite = offSprite;
    } else {
        auto& toggle = button.AddComponent<SoundToggleController>();
        toggle.SoundOnSprite = onSprite;
        toggle.SoundOffSprite = offSprite;
    }
    const Image& image = *button.GetComponent<Image>();
    std::vector<bool> raised;
    // The listener refers to the local vector above while the event is shared by the whole
    // program, so it has to be removed before the test returns.
    const EventToken token =
        GamePreferences::MusicOnEvent().Add([&raised](bool on) { raised.push_back(on); });
    Frame();
    EXPECT_EQ(image.sprite, c.onAtStart ? onSprite : offSprite);

    ClickButton();
    EXPECT_EQ(store.GetInt(key, -1), c.storedAfterClick);
    EXPECT_EQ(image.sprite, c.storedAfterClick == 1 ? onSprite : offSprite);
    // Only the music switch tells anyone.
    EXPECT_EQ(raised, c.music ? std::vector<bool>{c.storedAfterClick == 1} : std::vector<bool>{});

    ClickButton();
    EXPECT_EQ(store.GetInt(key, -1), 1 - c.storedAfterClick);
    EXPECT_EQ(image.sprite, c.storedAfterClick == 1 ? offSprite : onSprite);
    GamePreferences::MusicOnEvent().Remove(token);
}

// Only 1 reads as on. A stored 2 shows the off sprite, and the click stores 1, not some other
// number.
INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchButtonTest,
    ::testing::Values(SwitchCase{"MusicFirstLaunch", true, std::nullopt, true, 0},
                      SwitchCase{"MusicOff", true, 0, false, 1},
                      SwitchCase{"MusicStoredTwoReadsOff", true, 2, false, 1},
                      SwitchCase{"SoundFirstLaunch", false, std::nullopt, true, 0},
                      SwitchCase{"SoundOn", false, 1, true, 0},
                      SwitchCase{"SoundStoredTwoReadsOff", false, 2, false, 1}),
    CaseName{});

// Checks the whole path from the click through the preference to the source. One play after two
// clicks means that the clip was paused and resumed, not started again.
TEST_F(MusicTest, MusicButtonPausesTheMusic) {
    StartMusic();
    ButtonObject("music switch").AddComponent<MusicToggleController>();
    Frame();
    ClickButton();
    EXPECT_FALSE(GamePreferences::MusicOn());
    EXPECT_TRUE(source->IsPaused());
    ClickButton();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(PlayedClips().size(), 1u);
}

// Two clicks give two plays. The third comes with the sound switched off, so the count has to stay
// at 2.
TEST_F(MusicTest, ClickSoundObeysTheSoundSwitch) {
    SceneObject& button = ButtonObject("button");
    button.AddComponent<ClickSound>().sound = Clip("sound/click.wav");
    Frame();
    const ClipId click = null.audio.ClipOf("sound/click.wav");
    // Not played when the object becomes active, only on clicks.
    EXPECT_EQ(null.audio.PlayCount(click), 0u);
    ClickButton();
    ClickButton();
    EXPECT_EQ(null.audio.PlayCount(click), 2u);
    GamePreferences::SetSoundOn(false);
    ClickButton();
    EXPECT_EQ(null.audio.PlayCount(click), 2u);
}

}  // namespace
}  // namespace nt::test

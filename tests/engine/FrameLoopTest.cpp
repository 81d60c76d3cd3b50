// The frame loop: drawing only on change, sleeping when idle, keys, quitting, flushing.

#include "tests/engine/EngineFixture.h"

namespace nt::test {
namespace {

// Checks when the engine's frame loop draws, sleeps, flushes and ends, by stepping a fake clock
// and counting what the null platform recorded. Tests queue input on `null.events` or change the
// scene directly, then call Frame(), whose return value tells whether the loop goes on. Between
// frames they read SecondsUntilDue(): zero means a frame is due now, a negative value that nothing
// is pending, a positive value how long the loop may wait. Counts are compared with a value read
// earlier in the same test wherever frames already run may have raised them.
class FrameLoopTest : public EngineTest {
  protected:
    void SetUp() override {
        picture = &Box(root(), "picture", {10, 10}, {100, 50});
        picture->AddComponent<TextLabel>().text = "7";
        // Spends the first draw here, so that each test starts with one drawn frame behind it.
        Frame();
    }
    Image& image() { return *picture->GetComponent<Image>(); }
    SceneObject* picture = nullptr;
};

TEST_F(FrameLoopTest, DrawsOnlyWhenThePictureChanges) {
    ASSERT_EQ(null.renderer.FramesDrawn(), 1u);
    const auto sprites = null.renderer.LastSprites();
    ASSERT_EQ(sprites.size(), 1u);
    // Box() places by the lower-left corner while sprites report centres: 10 + 100 / 2 = 60 and 10
    // + 50 / 2 = 35.
    EXPECT_EQ(sprites[0].center, (Vector2{60, 35}));
    EXPECT_EQ(sprites[0].size, (Vector2{100, 50}));
    EXPECT_EQ(null.renderer.LastTexts().at(0).text, "7");

    for (int i = 0; i < 3; ++i)
        Frame(1.0);
    EXPECT_EQ(null.renderer.FramesDrawn(), 1u) << "nothing changed";
    EXPECT_LT(engine.SecondsUntilDue(), 0.0) << "idle: sleep until an event";

    // Every kind of visible change draws exactly one more frame.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"colour", [this] { image().color.a = 0.5f; }},
        {"sprite", [this] { image().sprite = scene().Textures().Load("art/tile.png"); }},
        {"hidden", [this] { image().enabled = false; }},
        // A string, not the bare literal, which GCC 12 wrongly warns about here (-Wrestrict).
        {"text", [this] { picture->GetComponent<TextLabel>()->text = std::string("8"); }},
        {"moved",
         [this] {
             picture->SetAnchoredPosition({20, 10});
         }},
        {"turned", [this] { picture->SetLocalRotation(Quaternion::Euler(0, 0, 10)); }},
        {"destroyed", [this] { scene().Destroy(*picture); }},
        {"clear",
         [this] {
             scene().clearColor = Color{0.1f, 0.2f, 0.3f, 1};
         }},
        {"redraw event", [this] { null.events.App(AppEvent::Type::Redraw); }},
    };
    std::size_t drawn = null.renderer.FramesDrawn();
    // The order of the table matters. The image is hidden only after its colour and sprite have
    // changed; from then on the label alone shows the new text, the move and the turn. Once the
    // picture is destroyed, `picture` must not be used, so the last two entries touch only the
    // scene and the event queue.
    for (const auto& [what, change] : changes) {
        change();
        // This entry changes nothing in the scene, it only queues an event for the next frame, so
        // its due time is not checked.
        if (what != "redraw event") {
            EXPECT_EQ(engine.SecondsUntilDue(), 0.0) << what << " is due at once";
        }
        Frame(0.02);
        // The expected count goes up here, once per change; the check after the second frame
        // compares with the same number.
        EXPECT_EQ(null.renderer.FramesDrawn(), ++drawn) << what;
        Frame(0.02);
        EXPECT_EQ(null.renderer.FramesDrawn(), drawn) << what << " drawn once";
    }
    EXPECT_EQ(null.renderer.LastClear(), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_TRUE(null.renderer.LastFrame().empty());
}

TEST_F(FrameLoopTest, SiblingOrderAndResizeRedraw) {
    Box(root(), "cover", {0, 0}, {50, 50});
    Frame();
    picture->SetAsLastSibling();
    Frame();
    const auto sprites = null.renderer.LastSprites();
    ASSERT_EQ(sprites.size(), 2u);
    // The cover was created later, so it drew last until now, with its centre at (25, 25).
    EXPECT_EQ(sprites[1].center, (Vector2{60, 35})) << "the picture now draws last";
    // Read after the reordering has been drawn, so the one extra frame below can only come from
    // the resize.
    const std::size_t drawn = null.renderer.FramesDrawn();
    null.renderer.SetCanvasSize({1024, 768});
    null.events.App(AppEvent::Type::Resized);
    Frame();
    EXPECT_EQ(null.renderer.FramesDrawn(), drawn + 1);
}

TEST_F(FrameLoopTest, PreservedAspectFitsThePictureInItsRectangle) {
    null.renderer.SetTextureSize("art/wide.png", {400, 100});
    image().sprite = scene().Textures().Load("art/wide.png");
    image().preserveAspect = true;
    Frame();
    // The texture is 4 : 1 and the rectangle 100 × 50, so the width limits the scale: min(100 /
    // 400, 50 / 100) = 0.25, which gives 100 × 25.
    EXPECT_EQ(null.renderer.LastSprites().at(0).size, (Vector2{100, 25}));
    EXPECT_EQ(scene().Textures().Load("art/wide.png").texture, image().sprite.texture);
}

TEST_F(FrameLoopTest, BackKeyGoesDownForOneFrame) {
    struct BackWatcher : Component {
        int seen = 0;
        void Update() override { seen += GetScene().Input().GetKeyDown(KeyCode::Back) ? 1 : 0; }
    };
    BackWatcher& watcher = root().AddComponent<BackWatcher>();
    null.events.Key(KeyCode::Back);
    null.events.Key(KeyCode::Other);
    Frame();
    // No new key arrives for this frame; a press still reported here would bring `seen` to 2.
    Frame();
    EXPECT_EQ(watcher.seen, 1);
    null.events.Push(KeyEvent{KeyCode::Back, true, false});
    null.events.Push(KeyEvent{KeyCode::Back, true, true});  // held: repeats are no presses
    Frame();
    Frame();
    EXPECT_EQ(watcher.seen, 2);
}

TEST_F(FrameLoopTest, QuitRequestEndsTheLoopAfterFlushing) {
    struct Quitter : Component {
        void Update() override {
            if (GetScene().Input().GetKeyDown(KeyCode::Back))
                GetScene().App().Quit();
        }
    };
    root().AddComponent<Quitter>();
    EXPECT_TRUE(Frame());
    null.events.Key(KeyCode::Back);
    // Read before the frame, because the quit and its flush both happen inside the next Frame()
    // call.
    const int flushesBefore = store.Flushes();
    EXPECT_FALSE(Frame());
    EXPECT_GT(store.Flushes(), flushesBefore);
    EXPECT_FALSE(Frame()) << "stays ended";
}

TEST_F(FrameLoopTest, AppEventsQuitAndBackgroundFlush) {
    const int before = store.Flushes();
    null.events.App(AppEvent::Type::Background);
    EXPECT_TRUE(Frame());
    EXPECT_GE(store.Flushes(), before + 2) << "once at once, once at the end of the frame";
    null.events.App(AppEvent::Type::Quit);
    EXPECT_FALSE(Frame());
}

TEST_F(FrameLoopTest, PlayingAudioKeepsFramesComingToNoticeItsEnd) {
    SceneObject& music = root().CreateChild("music");
    AudioSource& source = music.AddComponent<AudioSource>();
    source.clip = AudioClip::Load(null.audio, "sound/music1.ogg", true);
    Frame();
    EXPECT_LT(engine.SecondsUntilDue(), 0.0);

    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Frame();
    // The wait is above zero but at most a quarter of a second: the loop wakes now and then to
    // look at the clip instead of running without pause.
    EXPECT_GT(engine.SecondsUntilDue(), 0.0);
    EXPECT_LE(engine.SecondsUntilDue(), 0.25);

    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // The voice is kept to tell a resume from a new start: a resume leaves both the last voice and
    // the play count as they were.
    const VoiceId voice = null.audio.LastVoice();
    source.Play();  // resumes, does not restart
    EXPECT_EQ(null.audio.LastVoice(), voice);
    EXPECT_EQ(null.audio.PlayCount(source.clip.id), 1u);

    null.audio.Finish(voice);
    Frame(0.25);
    Frame(0.25);
    EXPECT_LT(engine.SecondsUntilDue(), 0.0) << "an ended clip no longer wakes the loop";
    source.Play();  // ended: starts again
    EXPECT_EQ(null.audio.PlayCount(source.clip.id), 2u);
    EXPECT_TRUE(null.audio.IsStreamed(source.clip.id));

    // The source was started again just above, so it is destroyed while playing and its voice must
    // be stopped with it.
    scene().Destroy(music);
    Frame();
    EXPECT_EQ(null.audio.History().back().op, NullAudio::Op::Stop);
}

// The scene hears at once when progress stops, or starts again, being saved, even with no input
// to wake the loop: the platform may find out at a frame's flush or between frames.
TEST_F(FrameLoopTest, AChangeInWhetherSavingWorksMakesTheNextFrameDue) {
    struct Watcher : Component {
        std::vector<std::string> seen;
        void Update() override { seen.push_back(GetScene().App().SavingProblem()); }
    };
    auto& watcher = root().AddComponent<Watcher>();
    Frame();
    EXPECT_LT(engine.SecondsUntilDue(), 0.0);
    // One change each way, each made while the loop is idle, so each has to make a frame due by
    // itself.
    for (const std::string problem : {"the disk that holds /data is full", ""}) {
        SCOPED_TRACE(problem);
        null.app.SetSavingProblem(problem);
        EXPECT_EQ(engine.SecondsUntilDue(), 0.0);
        Frame();
        EXPECT_EQ(watcher.seen.back(), problem);
        EXPECT_LT(engine.SecondsUntilDue(), 0.0) << "one frame, not one every frame";
    }
}

TEST_F(FrameLoopTest, FailuresOfComponentsPropagate) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("component failed"); }
    };
    // Added after the frame in SetUp(), so the first Update that throws is the one run by the
    // Frame() below.
    root().AddComponent<Thrower>();
    EXPECT_THROW(Frame(), std::runtime_error);
}

}  // namespace
}  // namespace nt::test

#include "app/GameScene.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "ads/AdManager.h"
#include "ads/HouseAdService.h"
#include "app/BoardRim.h"
#include "app/CommandActions.h"
#include "app/ConstraintsLayout.h"
#include "app/KeyboardPlay.h"
#include "app/RowLayout.h"
#include "app/SceneParts.h"
#include "app/ScreenLayout.h"
#include "engine/loop/Engine.h"
#include "game/GameManager.h"
#include "game/GamePreferences.h"
#include "game/JsonLinesAnalytics.h"
#include "game/SavingNotice.h"
#include "levels/Level.h"
#include "view/Announcer.h"
#include "view/BoardCursor.h"
#include "view/ConstraintImage.h"
#include "view/ConstraintsController.h"
#include "view/ConstraintsPanel.h"
#include "view/Cues.h"
#include "view/DragAndDropHandler.h"
#include "view/MusicController.h"
#include "view/TileSoundController.h"
#include "view/TilesRenderer.h"
#include "view/TrackTracer.h"

namespace nt {

namespace {

// Picture of each animal, indexed by its value (clockwise from the top-left corner).
constexpr std::array<const char*, 12> AnimalPictures = {
    "art/animal_fish.png",     "art/animal_cat.png",       "art/animal_bird.png",
    "art/animal_pig.png",      "art/animal_dog.png",       "art/animal_rabbit.png",
    "art/animal_elephant.png", "art/animal_rooster.png",   "art/animal_frog.png",
    "art/animal_mouse.png",    "art/animal_butterfly.png", "art/animal_penguin.png"};

// The shared audio sources of the tile gestures; every tile object plays through them.
struct TileSounds {
    // Not owned: the sources are components of the "TileSounds" object, which has to exist as long
    // as tiles do.
    AudioSource* drag = nullptr;
    AudioSource* drop = nullptr;
    AudioSource* rotate = nullptr;
};

// Adds one source with its clip already loaded. Asking for streaming is left to the caller; here
// only the music does.
AudioSource& AddSource(SceneObject& object, const std::string& path, bool streamed = false) {
    auto& source = object.AddComponent<AudioSource>();
    source.clip = AudioClip::Load(object.GetScene().Audio(), path, streamed);
    return source;
}

// A press on `object` traces with `trace`; its release puts the trace out.
void AddTracePress(SceneObject& object, std::function<void()> trace, TrackTracer* tracer) {
    auto& trigger = object.AddComponent<EventTrigger>();
    trigger.Add(EventTriggerType::PointerDown,
                [trace = std::move(trace)](const PointerEventData&) { trace(); });
    trigger.Add(EventTriggerType::PointerUp,
                [tracer](const PointerEventData&) { tracer->Clear(); });
}

// The picture of each track of a tile type at rotation 0 lit by a trace, in the order of the
// type's connection sets; null where the type has one track.
struct TracePictures {
    TileType type;
    std::array<const char*, 2> tracks;
};

// A tile object: its picture at rotation 0, the drag handler, the sounds, the tap trigger and
// its lit tracks.
Template TileTemplate(std::string picture, TracePictures trace, TileSounds sounds) {
    return [picture = std::move(picture), trace, sounds](SceneObject& tile) {
        tile.SetName(picture);
        tile.SetAnchors({0.0f, 0.0f});
        tile.SetPivot({0.5f, 0.5f});
        auto& image = tile.AddComponent<Image>();
        image.sprite = tile.GetScene().Textures().Load(picture);
        tile.AddComponent<DragAndDropHandler>();
        auto& soundController = tile.AddComponent<TileSoundController>();
        soundController.DragSound = sounds.drag;
        soundController.DropSound = sounds.drop;
        soundController.RotateSound = sounds.rotate;
        tile.AddComponent<EventTrigger>();
        // The tracks a trace lights, under the second picture.
        auto& light = tile.AddComponent<TrackLight>();
        light.type = trace.type;
        for (std::size_t k = 0; k < trace.tracks.size(); ++k) {
            if (trace.tracks[k] == nullptr)
                continue;
            SceneObject& track = tile.CreateChild("Track");
            track.FillParent();
            Image& lit = AddPicture(track, trace.tracks[k], Theme.Trace);
            lit.enabled = false;
            light.tracks[k] = &lit;
        }
        // The tile's second picture, over its face and turning with it.
        SceneObject& cue = tile.CreateChild("Cue");
        cue.FillParent();
        auto& cueImage = cue.AddComponent<Image>();
        cueImage.raycastTarget = false;
        cueImage.enabled = false;
        auto& tileCue = cue.AddComponent<TileCue>();
        tileCue.FitsSprite = tile.GetScene().Textures().Load("art/cue_fits.png");
        tileCue.HintSprite = tile.GetScene().Textures().Load("art/cue_hint.png");
        tileCue.behind = Theme.Background;
    };
}

// The strip that turns the rules' pages where they cannot all be shown legibly: a faint face
// that takes the tap, "Rules 1 of 2" and the next arrow at its right end.
RulePager& AddRulePager(SceneObject& area, const TrackTracer& tracer,
                        const GameManager& gameManager, const AudioClip& click) {
    SceneObject& object = MakeButton(area, RowOf(Command::RulePage).name, "art/panel.png", click);
    Image& face = *object.GetComponent<Image>();
    face.color = Theme.RuleFace;
    face.preserveAspect = false;
    SceneObject& text = object.CreateChild("Label");
    text.FillParent();
    auto& label = text.AddComponent<TextLabel>();
    label.color = Theme.Text;
    SceneObject& arrow = object.CreateChild("Arrow");
    AddPicture(arrow, "art/button_next.png", Theme.Glyph);
    auto& pager = object.AddComponent<RulePager>();
    pager.label = &label;
    pager.arrow = &arrow;
    pager.tracer = &tracer;
    pager.gameManager = &gameManager;
    object.GetComponent<Button>()->AddListener([&pager] { pager.Next(); });
    return pager;
}

// The pictures of one level's rules, `name`d: for each constraint its From animals, the arrow
// (with the forbidden sign over it when the path must not exist) and its To animals. The rules
// must outlive the template.
Template ConstraintsTemplate(const ConstraintList& rules, std::string name, TrackTracer* tracer,
                             RulePager* pager) {
    return [&rules, name = std::move(name), tracer, pager](SceneObject& root) {
        root.SetName(name);
        root.FillParent();
        auto& panel = root.AddComponent<ConstraintsPanel>();
        for (const auto& constraint : rules) {
            SceneObject& picture = root.CreateChild("Constraint");
            Image& face = AddPicture(picture, "art/panel.png", Theme.RuleFace);
            face.preserveAspect = false;
            // Held down, the rule shows its animals on the rim and which of its pairs join.
            face.raycastTarget = true;
            AddTracePress(
                picture,
                [tracer, k = static_cast<int>(panel.ConstraintImages.size())] {
                    tracer->TraceRule(k);
                },
                tracer);
            const bool forbidden = constraint->Type == ConstraintType::PathNotExists;
            AddPicture(picture.CreateChild("Arrow"), "art/arrow.png");
            if (forbidden)
                AddPicture(picture.CreateChild("Forbidden"), "art/forbidden.png");
            // The animals share one child without a picture of its own: the constraint image
            // tints whatever image its second child has, which must be the forbidden sign.
            SceneObject& animals = picture.CreateChild("Animals");
            animals.FillParent();
            for (Animal animal : constraint->From) {
                AddPicture(animals.CreateChild("From"),
                           AnimalPictures[static_cast<std::size_t>(animal)]);
            }
            for (Animal animal : constraint->To) {
                AddPicture(animals.CreateChild("To"),
                           AnimalPictures[static_cast<std::size_t>(animal)]);
            }
            SceneObject& badge = picture.CreateChild("Badge");
            auto& cue = badge.AddComponent<RuleCue>();
            cue.MetSprite = root.GetScene().Textures().Load("art/cue_met.png");
            cue.NotMetSprite = root.GetScene().Textures().Load("art/cue_not_met.png");
            AddPicture(badge, "art/cue_not_met.png");
            auto& shape = picture.AddComponent<ConstraintPicture>();
            shape.fromCount = static_cast<int>(constraint->From.size());
            shape.toCount = static_cast<int>(constraint->To.size());
            shape.hasForbiddenSign = forbidden;
            shape.hasCue = true;
            panel.ConstraintImages.push_back(&picture.AddComponent<ConstraintImage>());
        }
        // Every level's animals at the size of the level with the most to show.
        auto& layout = root.AddComponent<ConstraintsLayout>();
        layout.sizedWith = CataloguePictureShapes();
        // Never smaller than legible: a page at a time instead.
        layout.smallestUnit = SmallestRuleUnit();
        layout.pager = pager;
    };
}

// One run of the game: the engine with its scene, and the services the scene calls into,
// which have to outlive every component.
class GameRun : public IFrameStep {
  public:
    // The order is needed: the preferences store is set before any component exists, the ad
    // service needs the engine's scene, and Build hands out pointers to both services. The
    // platform must outlive this object, since its preferences and log stay in use.
    GameRun(Platform& platform, const AppOptions& options) {
        GamePreferences::SetStore(&platform.prefs);
        // Without --data-dir the data goes to the current directory.
        const std::filesystem::path dataFolder = options.dataDir.value_or(".");
        _analytics = std::make_unique<JsonLinesAnalytics>(dataFolder, platform.log);
        _engine = std::make_unique<Engine>(platform);
        _ads = std::make_unique<HouseAdService>(_engine->GetScene());
        Build(_engine->GetScene(), options);
    }

    ~GameRun() override {
        // Components may still talk to the services while the scene closes.
        _engine.reset();
        _ads.reset();
        _analytics.reset();
        GamePreferences::SetStore(nullptr);
    }

    bool RunFrame() override { return _engine->RunFrame(); }
    double SecondsUntilDue() const override { return _engine->SecondsUntilDue(); }

  private:
    void Build(Scene& scene, const AppOptions& options);

    std::unique_ptr<JsonLinesAnalytics> _analytics;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<HouseAdService> _ads;
};

void GameRun::Build(Scene& scene, const AppOptions& options) {
    scene.clearColor = Theme.Background;
    SceneObject& root = scene.Root();

    // The game manager comes first so everyone can point at it, and moves to the end of the
    // tree below: its start phase must follow the board view's.
    SceneObject& managerObject = root.CreateChild("GameManager");
    auto& gameManager = managerObject.AddComponent<GameManager>();
    gameManager.winSound = &AddSource(managerObject, "sound/win.wav");
    gameManager.analytics = _analytics.get();

    SceneObject& adObject = root.CreateChild("AdManager");
    auto& adManager = adObject.AddComponent<AdManager>();
    adManager.advertisingService = _ads.get();
    if (options.noAds)
        adManager.adsEnabled = false;
    gameManager.adManager = &adManager;

    SceneObject& soundObject = root.CreateChild("TileSounds");
    const TileSounds tileSounds{&AddSource(soundObject, "sound/drag.wav"),
                                &AddSource(soundObject, "sound/drop.wav"),
                                &AddSource(soundObject, "sound/rotate.wav")};
    const AudioClip click = AudioClip::Load(scene.Audio(), "sound/click.wav");

    SceneObject& musicObject = root.CreateChild("Music");
    AddSource(musicObject, "sound/music1.ogg", true);
    auto& music = musicObject.AddComponent<MusicController>();
    for (const char* clip : {"sound/music1.ogg", "sound/music2.ogg", "sound/music3.ogg"})
        music.audioClips.push_back(AudioClip::Load(scene.Audio(), clip, true));

    SceneObject& screen = root.CreateChild("Screen");
    screen.FillParent();
    auto& layout = screen.AddComponent<ScreenLayout>();

    // The buttons of the commands (view/commands/Commands.h), added bar by bar.
    CommandKit kit{
        .gameManager = &gameManager, .adManager = &adManager, .click = click, .options = &options};
    PerCommand<SceneObject*> buttons{};

    // Level bar: previous, number, next.
    SceneObject& levelBar = screen.CreateChild("LevelBar");
    levelBar.AddComponent<RowLayout>().weights = {1.0f, 2.4f, 1.0f};
    AddCommandButtons(levelBar, BarPlace::LevelBar, kit, buttons);

    // The trace of a track, drawn over the board and the rim (wired below).
    SceneObject& tracerObject = root.CreateChild("Tracer");
    auto& tracer = tracerObject.AddComponent<TrackTracer>();
    tracer.gameManager = &gameManager;

    // The current level's constraint pictures.
    SceneObject& constraintsArea = screen.CreateChild("Constraints");
    auto& constraints = constraintsArea.AddComponent<ConstraintsController>();
    constraints.GameManager = &gameManager;
    RulePager& pager = AddRulePager(constraintsArea, tracer, gameManager, kit.click);
    buttons[static_cast<std::size_t>(Command::RulePage)] = &pager.GetObject();
    for (int level = 0; level < Level::Count(); ++level) {
        constraints.LevelConstraints.push_back(ConstraintsTemplate(
            Level::Get(level), "Constraints of level " + std::to_string(level + 1), &tracer,
            &pager));
    }
    constraints.GeneratedConstraints = [&tracer, &pager](const ConstraintList& rules) {
        return ConstraintsTemplate(rules, "Constraints of a generated level", &tracer, &pager);
    };

    // The board with its animals.
    SceneObject& boardArea = screen.CreateChild("BoardArea");
    auto& rim = boardArea.AddComponent<BoardRim>();
    SceneObject& frame = boardArea.CreateChild("Frame");
    AddPicture(frame, "art/panel.png", Theme.BoardFace).preserveAspect = false;
    rim.frame = &frame;
    SceneObject& board = boardArea.CreateChild("Board");
    auto& renderer = board.AddComponent<TilesRenderer>();
    renderer.gameManager = &gameManager;
    renderer.analytics = _analytics.get();
    renderer.turnTileTemplate =
        TileTemplate("art/tile_turn.png", {TileType::Turn, {"art/trace_turn.png"}}, tileSounds);
    renderer.passTileTemplate = TileTemplate(
        "art/tile_pass.png", {TileType::Pass, {"art/trace_pass_0.png", "art/trace_pass_1.png"}},
        tileSounds);
    renderer.forkTileTemplate =
        TileTemplate("art/tile_fork.png", {TileType::Fork, {"art/trace_fork.png"}}, tileSounds);
    renderer.crossingTileTemplate = TileTemplate(
        "art/tile_crossing.png", {TileType::Crossing, {"art/trace_crossing.png"}}, tileSounds);
    renderer.bridgeTileTemplate = TileTemplate(
        "art/tile_bridge.png",
        {TileType::Bridge, {"art/trace_bridge_0.png", "art/trace_bridge_1.png"}}, tileSounds);
    rim.board = &board;
    tracer.tilesRenderer = &renderer;
    tracer.originSprite = scene.Textures().Load("art/trace_origin.png");
    tracer.joinedSprite = scene.Textures().Load("art/trace_joined.png");
    tracer.apartSprite = scene.Textures().Load("art/trace_apart.png");
    for (std::size_t value = 0; value < AnimalPictures.size(); ++value) {
        SceneObject& animal = boardArea.CreateChild("Animal");
        // Held down, an animal lights the track that meets it.
        AddPicture(animal, AnimalPictures[value]).raycastTarget = true;
        AddTracePress(
            animal, [&tracer, value] { tracer.TraceAnimal(static_cast<Animal>(value)); }, &tracer);
        rim.animals[value] = &animal;
        // The ring round it while a trace marks it.
        SceneObject& mark = boardArea.CreateChild("TraceMark");
        Image& ring = AddPicture(mark, "art/trace_joined.png", Theme.Trace);
        ring.enabled = false;
        tracer.marks[value] = &ring;
        rim.marks[value] = &mark;
    }
    gameManager.tilesRenderer = &renderer;

    // Button bar: undo, redo, restart | hint, help, music, sound, rate, settings; every button
    // keeps its slot in every state (a button that cannot act is dimmed or left out in place).
    kit.tilesRenderer = &renderer;
    SceneObject& buttonBar = screen.CreateChild("Buttons");
    buttonBar.AddComponent<RowLayout>().weights = {3.0f, 6.0f};
    for (const auto& [name, place] :
         {std::pair{"Moves", BarPlace::Moves}, std::pair{"Others", BarPlace::Others}}) {
        SceneObject& group = buttonBar.CreateChild(name);
        group.AddComponent<RowLayout>().widestCell = 1.6f;
        AddCommandButtons(group, place, kit, buttons);
    }

    BoardCursor& cursor = AddKeyboardPlay(board, renderer, buttons, gameManager, tracer);

    // What happens, in words for a screen reader.
    auto& announcer = root.CreateChild("Announcer").AddComponent<Announcer>();
    announcer.gameManager = &gameManager;
    announcer.cursor = &cursor;

    layout.levelBar = &levelBar;
    layout.constraintsArea = &constraintsArea;
    layout.boardArea = &boardArea;
    layout.buttonBar = &buttonBar;

    // Says so when progress stops being saved; nothing at all while saving works.
    SceneObject& notice = root.CreateChild("SavingNotice");
    notice.FillParent();
    notice.AddComponent<SavingNotice>();

    managerObject.SetAsLastSibling();
}

}  // namespace

// Callers see only the IFrameStep interface. Destroying the returned object shuts down the scene
// and the services in the order GameRun sets.
std::unique_ptr<IFrameStep> BuildGameScene(Platform& platform, const AppOptions& options) {
    return std::make_unique<GameRun>(platform, options);
}

}  // namespace nt

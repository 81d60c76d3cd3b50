// A game that never loses progress or crashes: damaged preferences, missing resources, and
// kills at random moments, each followed by a run that must start and save a valid board.

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "tests/e2e/GameFixture.h"
#include "tests/support/Sweep.h"

namespace nt::test {
namespace {

// Valid indices run from 0 to 47, so the stored 48 of the LevelPastTheLast case is the first value
// out of range.
constexpr int LevelCount = 48;

// The level the game reads from `prefs`: a stored 32-bit integer, else the default 0.
int LevelRead(const nlohmann::json& prefs) {
    // A key never written counts as level 0, which lets a run that saved only its board pass the
    // range check in ExpectValidProgress.
    if (!prefs.contains("currentLevel"))
        return 0;
    const nlohmann::json& value = prefs["currentLevel"];
    // Text such as "five" and fractional numbers both end here and give 0.
    if (!value.is_number_integer())
        return 0;
    // Read in 64 bits first, so that 2147483648 is seen to be above INT32_MAX and gives 0.
    // Narrowed straight to int it would wrap to a negative level.
    const auto level = value.get<long long>();
    if (level < INT32_MIN || level > INT32_MAX)
        return 0;
    return static_cast<int>(level);
}

// Files the store set aside as damaged.
int SetAsideFiles(const std::filesystem::path& data) {
    int found = 0;
    // With the error code passed, a folder that cannot be opened gives an empty range and a count
    // of 0 instead of an exception.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(data, ignored)) {
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a prefix test. Its result adds 1 or 0.
        found += entry.path().filename().string().rfind("preferences.json.damaged-", 0) == 0;
    }
    return found;
}

class Robustness : public GameFixture {
  protected:
    // A short run with one swap, which saves the board unless the level is already won.
    RunResult RunWithOneSwap() const {
        // The result is returned unchecked, so each caller has to assert the status before it
        // trusts the saved file.
        return RunGame(Script().Wait(0.3).Drag(Cell(0), Cell(8), 0.2).Wait(0.4).Quit());
    }

    // The saved progress after a run: it parses, the level is one of the catalogue and the
    // board is the tile set at allowed rotations.
    void ExpectValidProgress() const {
        const nlohmann::json prefs = ReadJsonFile(Prefs());
        // Checks the level as LevelRead sees it, not the raw entry: a 2147483648 still in the file
        // reads as 0 and passes, while a -1 still there fails.
        const int level = LevelRead(prefs);
        EXPECT_GE(level, 0) << prefs.dump();
        EXPECT_LT(level, LevelCount) << prefs.dump();
        // The level checks above let the test go on, but from here each step needs the one before
        // it. A failed assertion returns from this helper only, so a caller that loops must ask
        // HasFatalFailure itself.
        ASSERT_TRUE(prefs.contains("tiles")) << "no board saved: " << prefs.dump();
        ASSERT_TRUE(prefs["tiles"].is_string()) << prefs.dump();
        const auto tiles = ParseTiles(prefs["tiles"].get<std::string>());
        ASSERT_TRUE(tiles) << prefs["tiles"];
        // An empty text means no problem. Comparing texts puts the problem found into the failure
        // message.
        EXPECT_EQ(TileSetProblem(*tiles), "") << prefs["tiles"];
    }
};

// A damaged preferences file and whether the store must set it aside.
struct DamagedFile {
    const char* name;
    std::string bytes;
    // When false, the number of files set aside is not checked at all. In the cases below that
    // holds for the empty file and for JSON objects whose values are wrong.
    bool setAside;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name;
}

std::string RandomBytes(std::size_t count, std::uint32_t seed) {
    // The standard fixes the output of mt19937 for a given seed, so the case has the same bytes on
    // every run and platform.
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

std::string TilesEntry(const std::string& tiles) {
    // The tiles go in unescaped, so the text must hold no quotes or backslashes.
    return "{\n    \"tiles\": \"" + tiles + "\"\n}\n";
}

// Level 1's first solution with its pass turned to Angle180, which a pass does not have.
std::string PassAtAngle180() {
    Arrangement tiles = ReadSolutions(1).front();
    for (CellTile& tile : tiles) {
        // Only the first pass is changed. The other eight tiles stay as in the solution, so
        // nothing but this rotation can make the board invalid.
        if (tile.type == 1) {
            tile.rotation = 2;
            break;
        }
    }
    return FormatTiles(tiles);
}

std::string NineCrossings() {
    Arrangement tiles{};
    // Written by FormatTiles like a valid board, so what is wrong is the mix of tiles and not the
    // format of the text.
    tiles.fill(CellTile{3, 0});
    return FormatTiles(tiles);
}

class DamagedPreferences : public Robustness, public testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedPreferences, StillStartAtAValidLevelWithAValidBoard) {
    WriteText(Prefs(), GetParam().bytes);
    // The swap makes the game save, so the check below reads what the game wrote and not the bytes
    // put there above.
    const RunResult run = RunWithOneSwap();
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.status, 0) << "signal " << run.signal << "\n" << run.err;
    ExpectValidProgress();
    if (GetParam().setAside) {
        // Exactly one: 0 would mean the damaged bytes were dropped without a copy, 2 that
        // something was set aside again.
        EXPECT_EQ(SetAsideFiles(Data()), 1) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPreferences,
    testing::Values(
        DamagedFile{"TruncatedJson", "{\n    \"currentLevel\": 3,\n    \"tiles\": \"Turn,Ang",
                    true},
        DamagedFile{"ZeroBytes", "", false},
        DamagedFile{"FourKilobytesOfZeros", std::string(4096, '\0'), true},
        DamagedFile{"AnArray", "[1,2]", true},
        DamagedFile{"AText", "my progress, please keep it\n", true},
        DamagedFile{"RandomBinary", RandomBytes(512, 20240607), true},
        DamagedFile{"ValuesOfWrongTypes",
                    R"({"currentLevel": "five", "boardChanges": [1], "lastUnlockedLevel": {},
                        "tiles": 12, "musicOn": "yes", "soundOn": null})",
                    false},
        DamagedFile{"LevelMinusOne", R"({"currentLevel": -1})", false},
        DamagedFile{"LevelPastTheLast", R"({"currentLevel": 48, "lastUnlockedLevel": 48})", false},
        DamagedFile{"LevelBeyond32Bits", R"({"currentLevel": 2147483648})", false},
        DamagedFile{"NineCrossings", TilesEntry(NineCrossings()), false},
        DamagedFile{"PassAtAngle180", TilesEntry(PassAtAngle180()), false}),
    [](const testing::TestParamInfo<DamagedFile>& param) { return param.param.name; });

TEST_F(Robustness, AMissingResourceFolderIsNamedAndTheGameDoesNotStart) {
    const std::string missing = "/nonexistent/nt-resources";
    // Started through RunProcess because the resource folder has to be given here.
    const RunResult run = RunProcess({NT_NINETILES_EXE, "--size", "720x1280", "--data-dir",
                                      Data().string(), "--resources", missing, "--no-ads"},
                                     _folder.Path(), 30.0);
    ASSERT_FALSE(run.timedOut);
    EXPECT_NE(run.status, 0);
    // The status alone does not tell an orderly exit with an error from a death by signal, so both
    // are checked.
    EXPECT_EQ(run.signal, 0) << "a crash is no clear failure";
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
}

// A resource that is gone, there but empty (a full disk during an update), or overwritten by
// something else, is named in the log and the game plays on without it.
enum class Damage { Missing, Empty, Foreign };

struct DamagedResource {
    Damage damage;
    const char* path;
};

const char* DamageName(Damage damage) {
    switch (damage) {
        case Damage::Missing:
            return "Missing";
        case Damage::Empty:
            return "Empty";
        case Damage::Foreign:
            return "Foreign";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new kind of damage is not named.
    return "";
}

void PrintTo(const DamagedResource& resource, std::ostream* out) {
    *out << DamageName(resource.damage) << " " << resource.path;
}

class BadResource : public Robustness, public testing::WithParamInterface<DamagedResource> {};

TEST_P(BadResource, TheGameRunsOnAndNamesTheFile) {
    const auto resources = _folder.Path() / "res";
    // Damage is done to a copy in the test's own folder, because other tests read the shared
    // resources.
    std::filesystem::copy(ResourceDir(), resources, std::filesystem::copy_options::recursive);
    const auto file = resources / GetParam().path;
    // remove returns false for a file that is not there, so a mistyped path in the table fails
    // here instead of passing as damage.
    if (GetParam().damage == Damage::Missing)
        ASSERT_TRUE(std::filesystem::remove(file));
    else if (GetParam().damage == Damage::Empty)
        std::filesystem::resize_file(file, 0);
    else
        WriteText(file, "<html>an error page saved in place of the file</html>\n");
    const auto script = _folder.Path() / "script.txt";
    WriteText(script, Script()
                          .Wait(0.3)
                          .Tap(Cell(4))
                          .Wait(0.4)
                          .Drag(Cell(0), Cell(8), 0.2)
                          .Wait(0.4)
                          .Tap(Points().hint)
                          .Wait(0.3)
                          .Quit()
                          .Text());
    const RunResult run = RunProcess(
        {NT_NINETILES_EXE, "--size", "720x1280", "--data-dir", Data().string(), "--resources",
         resources.string(), "--no-ads", "--no-help", "--script", script.string()},
        _folder.Path());
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.status, 0) << "signal " << run.signal << "\n" << run.err;
    // The path is looked for as the table gives it, relative to the resource folder.
    EXPECT_NE(run.err.find(GetParam().path), std::string::npos) << run.err;
    ExpectValidProgress();
}

std::string ResourceCaseName(const testing::TestParamInfo<DamagedResource>& param) {
    std::string name = param.param.path;
    for (char& c : name) {
        // Test names may hold only letters, digits and underscores: a missing "art/tile_turn.png"
        // becomes "Missing_art_tile_turn_png". The cast matters because isalnum is undefined for
        // negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    // The kind of damage keeps names unique where one path is listed with several kinds.
    return std::string(DamageName(param.param.damage)) + "_" + name;
}

INSTANTIATE_TEST_SUITE_P(Files, BadResource,
                         testing::Values(DamagedResource{Damage::Missing, "art/tile_turn.png"},
                                         DamagedResource{Damage::Missing, "art/hint.png"},
                                         DamagedResource{Damage::Missing, "sound/rotate.wav"},
                                         DamagedResource{Damage::Missing, "sound/music1.ogg"},
                                         DamagedResource{Damage::Missing, "Solutions/level1"},
                                         DamagedResource{Damage::Missing, "fonts/DejaVuSans.ttf"},
                                         DamagedResource{Damage::Empty, "fonts/DejaVuSans.ttf"},
                                         DamagedResource{Damage::Foreign, "fonts/DejaVuSans.ttf"},
                                         DamagedResource{Damage::Foreign, "art/tile_turn.png"},
                                         DamagedResource{Damage::Foreign, "sound/rotate.wav"},
                                         DamagedResource{Damage::Empty, "art/tile_turn.png"},
                                         DamagedResource{Damage::Empty, "sound/rotate.wav"},
                                         DamagedResource{Damage::Empty, "Solutions/level1"}),
                         ResourceCaseName);

// Kills of one shard; the shards run side by side under ctest -j (three a shard under the
// sanitizers, where the kill seed still varies from run to run).
constexpr int KillsPerShard = SweepCount(10, 3);

std::uint32_t KillSeed() {
    // Text that is no number gives seed 0, which still works as a seed.
    if (const char* text = std::getenv("NT_KILL_SEED"))
        return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    return std::random_device{}();
}

class KilledAtRandom : public Robustness, public testing::WithParamInterface<int> {};

TEST_P(KilledAtRandom, ProgressSurvivesAndTheNextRunStartsWithIt) {
    const std::uint32_t seed = KillSeed();
    std::cout << "kill seed " << seed << " (replay with NT_KILL_SEED=" << seed << ")\n";
    // Each shard adds its own number, so one printed seed replays them all: seed 100 gives
    // generators seeded with 100, 101 and 102.
    std::mt19937 random(seed + static_cast<std::uint32_t>(GetParam()));
    std::uniform_real_distribution<double> moment(0.05, 2.3);
    // About two seconds of swaps and taps, every one of them a save.
    Script session;
    session.Wait(0.15);
    for (int round = 0; round < 5; ++round) {
        // The rounds drag 0 to 2, 1 to 6, 2 to 1, 3 to 5 and 4 to 0. The two cells of a drag
        // always differ, so each one is a real swap.
        session.Drag(Cell(round % 9), Cell((round * 4 + 2) % 9), 0.12)
            .Wait(0.05)
            .Tap(Cell((round * 2 + 1) % 9))
            .Wait(0.25);
    }
    session.Quit();
    const auto script = _folder.Path() / "session.txt";
    WriteText(script, session.Text());
    // The data folder is kept between kills, so each killed run starts from the progress of the
    // runs before it. The counter hides the system's kill function, which is why the call below
    // needs its leading colons.
    for (int kill = 0; kill < KillsPerShard; ++kill) {
        const double after = moment(random);
        SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(after) +
                     " s (seed " + std::to_string(seed) + ")");
        const pid_t pid = StartProcess(
            {NT_NINETILES_EXE, "--size", "720x1280", "--data-dir", Data().string(), "--resources",
             ResourceDir(), "--no-ads", "--no-help", "--script", script.string()},
            _folder.Path());
        std::this_thread::sleep_for(std::chrono::duration<double>(after));
        ::kill(pid, SIGKILL);
        // The killed process must be gone before its files are read and the next run opens the
        // same folder.
        FinishProcess(pid, _folder.Path(), 30.0);
        // A kill before the first save can leave no file at all, which is no failure.
        if (std::filesystem::exists(Prefs()))
            ReadJsonFile(Prefs());
        ASSERT_EQ(SetAsideFiles(Data()), 0) << "the kill left a damaged file";

        const RunResult next = RunWithOneSwap();
        ASSERT_EQ(next.status, 0) << "signal " << next.signal << "\n" << next.err;
        ExpectValidProgress();
        // Counted again because a run sets a damaged file aside when it loads it, so damage from
        // this kill shows only after the next start.
        ASSERT_EQ(SetAsideFiles(Data()), 0) << next.err;
        if (HasFatalFailure())
            return;
    }
}

// Three shards of ten kills make 30 in all, or 9 under the sanitizers.
INSTANTIATE_TEST_SUITE_P(Shards, KilledAtRandom, testing::Values(0, 1, 2));

}  // namespace
}  // namespace nt::test

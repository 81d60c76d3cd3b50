// The data folder as an unlucky player's machine has it: something else than a file where the
// analytics file goes, a folder the game may not write. The game plays on, touches nothing
// that is not its own, and tells the player when their progress is not being saved.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "engine/ui/Theme.h"
#include "game/SavingNotice.h"
#include "tests/e2e/GameFixture.h"

namespace nt::test {
namespace {

// The player's own file a link may point to; its last line has no newline, as an unfinished
// line of the game's would not.
constexpr const char* Notes = "groceries\n{\"event\":\"milk";

class DataFolder : public GameFixture {
  protected:
    // Lines of `text` that hold `part`.
    static int LinesWith(const std::string& text, const std::string& part) {
        int count = 0;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            count += text.substr(start, end - start).find(part) != std::string::npos ? 1 : 0;
            start = end + 1;
        }
        return count;
    }

    // Pixels of the notice's heading colour in the top eighth of `shot`, where its heading shows
    // (the level number is there too, in the level's colour).
    static int HeadingPixels(const std::filesystem::path& shot) {
        const RgbaImage image = LoadImageFile(shot.string());
        EXPECT_TRUE(image.Whole()) << shot;
        if (!image.Whole())
            return 0;
        const auto channel = [](float value) { return static_cast<int>(value * 255.0f + 0.5f); };
        const Color heading = Theme.Heading;
        int count = 0;
        for (int y = 0; y < image.height / 8; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.At(x, y);
                count += std::abs(p[0] - channel(heading.r)) < 24 &&
                         std::abs(p[1] - channel(heading.g)) < 24 &&
                         std::abs(p[2] - channel(heading.b)) < 24;
            }
        }
        return count;
    }
};

// What lies where analytics.jsonl goes when the game starts.
struct InPlace {
    const char* name;
    std::function<void(const std::filesystem::path& file, const std::filesystem::path& notes)> make;
};

void PrintTo(const InPlace& place, std::ostream* out) {
    *out << place.name;
}

class NotAnAnalyticsFile : public DataFolder, public testing::WithParamInterface<InPlace> {};

// Analytics go off with one line; nothing is written through the link or waited on; the move
// is saved and the player is not troubled, since their progress is kept.
TEST_P(NotAnAnalyticsFile, TheGamePlaysOnSavesAndTouchesNothingElse) {
    std::filesystem::create_directories(Data());
    const auto notes = _folder.Path() / "notes.txt";
    WriteText(notes, Notes);
    GetParam().make(Analytics(), notes);
    const RunResult run = RunGame(Script()
                                      .Wait(0.3)
                                      .Drag(Cell(0), Cell(8), 0.2)
                                      .Wait(0.5)
                                      .Screenshot(Shot("moved.png"))
                                      .Quit(),
                                  false, {"--verbose"});
    ASSERT_FALSE(run.timedOut) << "the game waited on what is in the analytics file's place";
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(LinesWith(run.err, "Analytics are off for this run: " + Analytics().string()), 1)
        << run.err;
    EXPECT_EQ(LinesWith(run.err, "Analytics event"), 0) << run.err;
    EXPECT_EQ(ReadText(notes), Notes);
    const nlohmann::json prefs = ReadJsonFile(Prefs());
    EXPECT_TRUE(prefs.contains("tiles")) << prefs.dump();
    EXPECT_EQ(LinesWith(run.err, "Told the player"), 0) << run.err;
    EXPECT_EQ(HeadingPixels(Shot("moved.png")), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Places, NotAnAnalyticsFile,
    testing::Values(InPlace{"ALinkToThePlayersFile",
                            [](const std::filesystem::path& file,
                               const std::filesystem::path& notes) {
                                std::filesystem::create_symlink(notes, file);
                            }},
                    InPlace{"AFifo",
                            [](const std::filesystem::path& file, const std::filesystem::path&) {
                                ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
                            }}),
    [](const testing::TestParamInfo<InPlace>& param) { return param.param.name; });

// Root writes into any folder, so as root the game runs as a user who may not write there,
// which is what a read-only folder is to a player.
TEST_F(DataFolder, AReadOnlyFolderIsToldOnceAndTheGamePlaysOn) {
    std::filesystem::create_directories(Data());
    StoreNearlySolved();
    const std::string before = ReadText(Prefs());
    // The game's user reads everything it needs, writes its screenshots and nothing else.
    const auto shots = _folder.Path() / "shots";
    std::filesystem::create_directories(shots);
    ::chmod(_folder.Path().c_str(), 0755);
    ::chmod(shots.c_str(), 0777);
    ::chmod(Prefs().c_str(), 0644);
    ::chmod(Data().c_str(), 0555);

    const UnprivilegedGame game = AsUnprivilegedUser(_folder.Path());
    const auto script = _folder.Path() / "script.txt";
    WriteText(script, Script()
                          .Wait(0.3)
                          .Drag(Cell(0), Cell(8), 0.2)
                          .Wait(0.5)
                          .Screenshot(shots / "told.png")
                          .Tap(Cell(4))
                          .Wait(0.6)
                          .Screenshot(shots / "played.png")
                          .Quit()
                          .Text());
    ::chmod(script.c_str(), 0644);
    std::vector<std::string> command = game.command;
    command.insert(command.end(), {"--size", "720x1280", "--data-dir", Data().string(),
                                   "--resources", game.resources, "--no-help", "--no-ads",
                                   "--verbose", "--script", script.string()});
    const RunResult run = RunProcess(command, _folder.Path());
    ::chmod(Data().c_str(), 0755);

    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(LinesWith(run.err, "Told the player: " + std::string(SavingNotice::HeadingText) +
                                     ": the folder " + Data().string() + " is read-only"),
              1)
        << run.err;
    EXPECT_EQ(LinesWith(run.err, "Could not save preferences"), 1) << run.err;
    EXPECT_GT(HeadingPixels(shots / "told.png"), 100) << "the notice is on the screen";
    // The tap after the notice turned the middle tile: the game went on.
    const RgbaImage told = LoadImageFile((shots / "told.png").string());
    const RgbaImage played = LoadImageFile((shots / "played.png").string());
    ASSERT_TRUE(told.Whole() && played.Whole());
    int changed = 0;
    for (const Vector2 sample : SamplesOf(4)) {
        const Rgb a = PixelAt(told, sample);
        const Rgb b = PixelAt(played, sample);
        changed += a.r != b.r || a.g != b.g || a.b != b.b;
    }
    EXPECT_GT(changed, 0) << "the middle tile did not turn under the notice's run";
    EXPECT_EQ(ReadText(Prefs()), before) << "nothing was written into the read-only folder";
}

}  // namespace
}  // namespace nt::test

// Tracing by key in the real game: on a screenshot, the traced track's white line shows on
// exactly the cells its track crosses, and nowhere else, reads at 3 : 1 or more in gray, and the
// trace is no move.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/BoardSerializer.h"
#include "solve/Trace.h"
#include "tests/e2e/GameFixture.h"

namespace nt::test {
namespace {

// Level 1, unsolved: the board of the save formats' example.
constexpr const char* Arrangement =
    "Turn,Angle0|Pass,Angle90|Fork,Angle180|Crossing,Angle0|Turn,Angle90|Bridge,Angle0|"
    "Fork,Angle0|Turn,Angle270|Pass,Angle0";

double Linear(const std::uint8_t* p) {
    const auto channel = [](std::uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p[0]) + 0.7152 * channel(p[1]) + 0.0722 * channel(p[2]);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

class TraceByKey : public GameFixture {
  protected:
    // The near-white pixels of cell `cell`: nothing of a tinted tile is that white, a trace's
    // line is.
    static int WhiteIn(const RgbaImage& image, int cell, float pitch) {
        const Vector2 centre = Cell(cell);
        const int half = static_cast<int>(0.45f * pitch);
        int white = 0;
        for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half;
             ++y) {
            for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half;
                 ++x) {
                const std::uint8_t* p = image.At(x, y);
                if (p[0] >= 240 && p[1] >= 240 && p[2] >= 240)
                    ++white;
            }
        }
        return white;
    }
};

TEST_F(TraceByKey, TheTracedTrackShowsOnItsCellsOnlyAndReadsInGray) {
    std::string why;
    const TileGrid tiles = *BoardSerializer::FromText(Arrangement, why);
    // The animal whose track crosses the most cells; T steps to it from the fish.
    int best = 0;
    int bestCells = -1;
    TrackTrace trace;
    for (int a = 0; a < ItemMethods::Count; ++a) {
        const TrackTrace t = TraceFrom(tiles, static_cast<Animal>(a));
        const auto cells = static_cast<int>(
            std::count_if(t.sides.begin(), t.sides.end(), [](std::uint8_t s) { return s != 0; }));
        if (cells > bestCells) {
            best = a;
            bestCells = cells;
            trace = t;
        }
    }
    ASSERT_GE(bestCells, 2);
    ASSERT_LT(bestCells, 9) << "the board should leave some cell unlit";
    StorePrefs({{"tiles", Arrangement}, {"currentLevel", 0}});

    Script script;
    script.Wait(0.4).Screenshot(Shot("before.png"));
    for (int press = 0; press <= best; ++press)
        script.Key("t").Wait(0.1);
    script.Wait(0.3).Screenshot(Shot("traced.png")).Quit();
    const RunResult run = RunGame(script);
    ASSERT_EQ(run.status, 0) << run.err;

    const RgbaImage before = LoadImageFile(Shot("before.png").string());
    const RgbaImage traced = LoadImageFile(Shot("traced.png").string());
    ASSERT_EQ(traced.width, WindowWidth);
    if (const char* keep = std::getenv("NT_KEEP_TRACE_SHOT"))
        std::filesystem::copy_file(Shot("traced.png"), keep,
                                   std::filesystem::copy_options::overwrite_existing);
    const float pitch = Points().pitch;
    for (int cell = 0; cell < 9; ++cell) {
        const int was = WhiteIn(before, cell, pitch);
        const int now = WhiteIn(traced, cell, pitch);
        if (trace.sides[static_cast<std::size_t>(cell)] != 0)
            EXPECT_GT(now, was + 100) << "cell " << cell << " is on the track but not lit";
        else
            EXPECT_EQ(now, was) << "cell " << cell << " is off the track but changed";
    }
    // In gray, as a player who sees no hue sees it: the line stands out from its halo, and the
    // halo from the unlit track it covers, each by 3 : 1 at least (WCAG contrast).
    double line = 0.0;
    double halo = 0.0;
    double under = 0.0;
    int lines = 0;
    int halos = 0;
    for (int cell = 0; cell < 9; ++cell) {
        if (trace.sides[static_cast<std::size_t>(cell)] == 0)
            continue;
        const Vector2 centre = Cell(cell);
        const int half = static_cast<int>(0.45f * pitch);
        for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half;
             ++y) {
            for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half;
                 ++x) {
                const double was = Linear(before.At(x, y));
                const double now = Linear(traced.At(x, y));
                if (now > 0.85 && was < 0.8) {
                    line += now;
                    ++lines;
                } else if (now < 0.5 * was) {
                    halo += now;
                    under += was;
                    ++halos;
                }
            }
        }
    }
    ASSERT_GT(lines, 100);
    ASSERT_GT(halos, 100);
    const double lineOnHalo = Contrast(line / lines, halo / halos);
    const double haloOnTrack = Contrast(halo / halos, under / halos);
    std::printf("traced line on its halo %.2f : 1, halo on the unlit track %.2f : 1\n", lineOnHalo,
                haloOnTrack);
    EXPECT_GE(lineOnHalo, 3.0);
    EXPECT_GE(haloOnTrack, 3.0);

    // Not a move: the arrangement and the count are as stored.
    EXPECT_EQ(SavedTiles(), ParseTiles(Arrangement).value());
}

}  // namespace
}  // namespace nt::test

// A short scripted session of the real game under valgrind's memcheck: start, one swap, one
// turn, quit, with no invalid read or write and no use of an uninitialised value.

#include "tests/e2e/GameFixture.h"

namespace nt::test {
namespace {

class Memcheck : public GameFixture {};

TEST_F(Memcheck, AShortSessionHasNoMemoryErrors) {
    const auto script = _folder.Path() / "script.txt";
    WriteText(
        script,
        Script().Wait(0.5).Drag(Cell(0), Cell(4)).Wait(0.4).Tap(Cell(5)).Wait(0.6).Quit().Text());
    const RunResult run =
        RunProcess({NT_VALGRIND_EXE, "--error-exitcode=1", "--leak-check=no", "--num-callers=30",
                    "--suppressions=" NT_E2E_SOURCE_DIR "/valgrind.supp", NT_NINETILES_EXE,
                    "--size", "720x1280", "--data-dir", Data().string(), "--resources",
                    ResourceDir(), "--no-ads", "--no-help", "--script", script.string()},
                   _folder.Path(), 240.0);
    ASSERT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("ERROR SUMMARY: 0 errors"), std::string::npos) << run.err;
    // The session really played: at least the swap was saved.
    EXPECT_GE(ReadJsonFile(Prefs()).value("boardChanges", -1), 1);
}

}  // namespace
}  // namespace nt::test

// A writer killed at random moments, hundreds of times: the file on disk must always be one
// complete generation of values, never empty, never a mixture, never mistaken for damage.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/prefs/FileStore.h"
#include "platform/null/NullLog.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace nt {
namespace {

// Values that belong together: any mixture of two generations fails to match.
std::string TilesOf(int generation) {
    return std::string(static_cast<std::size_t>(generation % 61), 'a' + generation % 26) + "#" +
           std::to_string(generation);
}
int CheckOf(int generation) {
    return static_cast<int>((generation * 7919LL) % 1000003);
}

// The writer's log: any error means the writer saw something it should not have.
class ExitOnErrorLog final : public ILog {
  public:
    void Info(std::string_view /*message*/) override {}
    void Error(std::string_view /*message*/) override { ::_exit(3); }
};

// Runs in the child until killed: continues from the stored generation and saves new ones.
[[noreturn]] void WriteGenerationsForever(const std::filesystem::path& folder, int readyPipe) {
    ExitOnErrorLog log;
    FileStore store(folder, log);
    int generation = store.GetInt("generation", 0);
    for (bool first = true;; first = false) {
        ++generation;
        store.SetInt("generation", generation);
        store.SetString("tiles", TilesOf(generation));
        store.SetInt("check", CheckOf(generation));
        store.Flush();
        // Each run saves at least once before the kill may come, so the test cannot pass by
        // killing writers that never got to write, however slow the disk.
        const char ready = 'r';
        if (first && ::write(readyPipe, &ready, 1) != 1) {
            ::_exit(4);
        }
    }
}

std::uint32_t CrashSeed() {
    if (const char* fixed = std::getenv("NT_PREFS_CRASH_SEED")) {
        return static_cast<std::uint32_t>(std::strtoul(fixed, nullptr, 10));
    }
    return std::random_device{}();
}

TEST(CrashSafety, KilledWriterAlwaysLeavesOneCompleteGeneration) {
    const std::uint32_t seed = CrashSeed();
    std::cout << "crash test seed " << seed << " (set NT_PREFS_CRASH_SEED to repeat)\n";
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);

    test::TempFolder folder;
    constexpr int Kills = 200;
    int lastGeneration = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            WriteGenerationsForever(folder.Path(), ready[1]);
        }
        ::close(ready[1]);
        char signal = 0;
        ASSERT_EQ(::read(ready[0], &signal, 1), 1) << "the writer died before its first save";
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer exited with " << WEXITSTATUS(status);

        ASSERT_TRUE(std::filesystem::exists(folder.Path() / FileStore::FileName));
        NullLog log;
        const FileStore store(folder.Path(), log);
        ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
        const int generation = store.GetInt("generation", -1);
        ASSERT_GT(generation, lastGeneration);
        ASSERT_EQ(store.GetString("tiles"), TilesOf(generation));
        ASSERT_EQ(store.GetInt("check", -1), CheckOf(generation));
        lastGeneration = generation;
    }
    EXPECT_TRUE(folder.NamesStartingWith(std::string(FileStore::FileName) + ".damaged").empty());
    std::cout << "generations written across " << Kills << " kills: " << lastGeneration << "\n";
}

}  // namespace
}  // namespace nt

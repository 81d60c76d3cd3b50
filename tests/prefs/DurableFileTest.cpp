// Opening the game's own files: only a regular file is opened, whatever lies in its place, and
// nothing in its place makes the game wait.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/DurableFile.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace nt {
namespace {

// What lies at the file's name before it is opened.
struct InPlace {
    const char* name;
    std::function<void(const test::TempFolder&, const std::filesystem::path&)> make;
    // Whether the open succeeds.
    bool opens;
    // Part of the reason given when it does not.
    const char* reason;
};

void PrintTo(const InPlace& place, std::ostream* out) {
    *out << place.name;
}

class OpenRegularFileTest : public ::testing::TestWithParam<InPlace> {
  protected:
    test::TempFolder _folder;
};

// Opening for appending, as the analytics file is, and for reading: a link is never followed
// (its target keeps its bytes), a FIFO is not waited on, and a folder is refused.
TEST_P(OpenRegularFileTest, OpensOnlyARegularFile) {
    const std::filesystem::path file = _folder.Path() / "analytics.jsonl";
    _folder.Write("other.txt", "the player's own notes\n");
    GetParam().make(_folder, file);
    for (const int flags : {O_WRONLY | O_APPEND | O_CREAT, O_RDONLY}) {
        SCOPED_TRACE(flags);
        std::string error;
        const int fd = OpenRegularFile(file, flags, error);
        if (GetParam().opens) {
            ASSERT_GE(fd, 0) << error;
            EXPECT_EQ(error, "");
            // Blocking again, so a write waits for room rather than failing at once.
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
            EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
            ::close(fd);
        } else {
            EXPECT_EQ(fd, -1);
            EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
            EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        }
    }
    EXPECT_EQ(_folder.Read("other.txt"), "the player's own notes\n");
    // Nor is a file made where a link to nothing points.
    EXPECT_FALSE(std::filesystem::exists(_folder.Path() / "nothing.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Places, OpenRegularFileTest,
    ::testing::Values(
        InPlace{"ARegularFile",
                [](const test::TempFolder& folder, const std::filesystem::path&) {
                    folder.Write("analytics.jsonl", "{}\n");
                },
                true, ""},
        InPlace{"ALinkToAnotherFile",
                [](const test::TempFolder& folder, const std::filesystem::path& file) {
                    std::filesystem::create_symlink(folder.Path() / "other.txt", file);
                },
                false, "symbolic link"},
        InPlace{"ALinkToNothing",
                [](const test::TempFolder& folder, const std::filesystem::path& file) {
                    std::filesystem::create_symlink(folder.Path() / "nothing.txt", file);
                },
                false, "symbolic link"},
        InPlace{"AFifo",
                [](const test::TempFolder&, const std::filesystem::path& file) {
                    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
                },
                false, "not a regular file"},
        InPlace{"AFolder",
                [](const test::TempFolder&, const std::filesystem::path& file) {
                    std::filesystem::create_directory(file);
                },
                false, "not a regular file"}),
    [](const ::testing::TestParamInfo<InPlace>& param) { return param.param.name; });

TEST(OpenRegularFile, AMissingFileIsCreatedOnlyWhenAskedAndOtherwiseTellsItIsMissing) {
    test::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "analytics.jsonl";
    std::string error;
    EXPECT_EQ(OpenRegularFile(file, O_RDONLY, error), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(std::filesystem::exists(file));
    const int fd = OpenRegularFile(file, O_WRONLY | O_CREAT | O_APPEND, error);
    ASSERT_GE(fd, 0) << error;
    ::close(fd);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"analytics.jsonl"});
}

}  // namespace
}  // namespace nt

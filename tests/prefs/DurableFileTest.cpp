// Opening a file only when it is a regular one: whatever else sits in its place is named, never
// followed, written through or waited on.

#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/prefs/DurableFile.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace nt {
namespace {

// What to put in place of the file "f", and what opening it must say.
struct InPlace {
    const char* name;
    void (*make)(const test::TempFolder& folder);
    // Empty for a regular file, else a word of the error.
    const char* kind;
};

void PrintTo(const InPlace& in, std::ostream* out) {
    *out << in.name;
}

std::filesystem::path F(const test::TempFolder& folder) {
    return folder.Path() / "f";
}

const InPlace InPlaceCases[] = {
    {"RegularFile", [](const test::TempFolder& folder) { folder.Write("f", "kept"); }, ""},
    {"SymbolicLinkToAFile",
     [](const test::TempFolder& folder) {
         folder.Write("target", "kept");
         std::filesystem::create_symlink(folder.Path() / "target", F(folder));
     },
     "symbolic link"},
    {"DanglingSymbolicLink",
     [](const test::TempFolder& folder) {
         std::filesystem::create_symlink(folder.Path() / "nowhere", F(folder));
     },
     "symbolic link"},
    {"Folder", [](const test::TempFolder& folder) { std::filesystem::create_directory(F(folder)); },
     "folder"},
    {"Fifo",
     [](const test::TempFolder& folder) { ASSERT_EQ(::mkfifo(F(folder).c_str(), 0644), 0); },
     "FIFO"},
    {"SymbolicLinkToADevice",
     [](const test::TempFolder& folder) {
         std::filesystem::create_symlink("/dev/null", F(folder));
     },
     "symbolic link"},
};

class OpenRegularFileIn : public testing::TestWithParam<InPlace> {};

// Each way of opening the game uses: reading, appending (creating when missing), and writing
// without creating. A FIFO opened for reading or writing must return at once, not wait for
// the other end; a test that hangs here is the fault.
TEST_P(OpenRegularFileIn, EachWayOfOpeningSaysWhatIsThereAndTouchesNothing) {
    const test::TempFolder folder;
    GetParam().make(folder);
    const std::string kind = GetParam().kind;
    for (const int flags : {O_RDONLY, O_WRONLY | O_APPEND | O_CREAT, O_RDWR}) {
        SCOPED_TRACE("flags " + std::to_string(flags));
        const OpenedFile opened = OpenRegularFile(F(folder), flags);
        EXPECT_FALSE(opened.missing);
        if (kind.empty()) {
            ASSERT_TRUE(opened.descriptor.IsOpen()) << opened.error;
            EXPECT_EQ(opened.error, "");
            // Blocking again, as a regular file's reads and writes expect.
            EXPECT_EQ(::fcntl(opened.descriptor.Get(), F_GETFL) & O_NONBLOCK, 0);
            continue;
        }
        EXPECT_FALSE(opened.descriptor.IsOpen());
        EXPECT_TRUE(opened.notRegular);
        EXPECT_NE(opened.error.find(F(folder).string()), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find(kind), std::string::npos) << opened.error;
    }
    // Nothing was created through a link, and a linked file kept its bytes.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "nowhere"));
    if (std::filesystem::exists(folder.Path() / "target")) {
        EXPECT_EQ(folder.Read("target"), "kept");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenRegularFileIn, testing::ValuesIn(InPlaceCases),
                         [](const testing::TestParamInfo<InPlace>& param) {
                             return std::string(param.param.name);
                         });

TEST(OpenRegularFile, AMissingFileIsMissingUnlessCreated) {
    const test::TempFolder folder;
    const OpenedFile read = OpenRegularFile(F(folder), O_RDONLY);
    EXPECT_TRUE(read.missing);
    EXPECT_EQ(read.error, "");
    EXPECT_FALSE(read.descriptor.IsOpen());
    const OpenedFile inMissingFolder = OpenRegularFile(folder.Path() / "no" / "f", O_RDONLY);
    EXPECT_TRUE(inMissingFolder.missing);

    const OpenedFile created = OpenRegularFile(F(folder), O_WRONLY | O_CREAT);
    ASSERT_TRUE(created.descriptor.IsOpen()) << created.error;
    EXPECT_TRUE(std::filesystem::is_regular_file(F(folder)));
}

}  // namespace
}  // namespace nt

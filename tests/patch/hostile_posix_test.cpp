// Linux: things named "ultra.exe" that are not a plain file. Each is refused
// with the open failure, without blocking, creating or changing anything;
// a link to a plain file is followed, as Windows follows a path.
#include "patch/PatchKeys.h"

#include "fact_keys.h"
#include "support/target_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>

namespace {

const std::size_t FixtureSize = 200000;

void ExpectOpenFailure()
{
    try {
        PatchKeys(FactKeys());
        ADD_FAILURE() << "PatchKeys succeeded";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), NoFileMessage);
    }
}

TEST(HostileTarget, LinkToAFileElsewhereIsFollowed)
{
    TScratchDir dir;
    fs::create_directory("real");
    WriteFixture("real/emulator.exe", FixtureSize);
    fs::create_symlink("real/emulator.exe", TargetName);
    PatchKeys(FactKeys());
    EXPECT_TRUE(fs::is_symlink(TargetName));
    std::string after = ReadAll("real/emulator.exe");
    EXPECT_EQ(SiteBytes(after), "SFLIKFAXZCV");
    EXPECT_TRUE(OnlySitesDiffer(after, FixtureSize));
}

TEST(HostileTarget, LinkToAFolderOrNowhereFails)
{
    TScratchDir dir;
    fs::create_directory("folder");
    fs::create_directory_symlink("folder", TargetName);
    ExpectOpenFailure();
    EXPECT_TRUE(fs::is_empty("folder"));

    fs::remove(TargetName);
    fs::create_symlink("missing.exe", TargetName);
    ExpectOpenFailure();
    EXPECT_FALSE(fs::exists("missing.exe"));
}

// Opening a pipe for writing waits for a reader unless told not to; the
// dialog must never hang on one.
TEST(HostileTarget, NamedPipeFailsWithoutBlocking)
{
    TScratchDir dir;
    ASSERT_EQ(mkfifo(TargetName, 0644), 0);
    ExpectOpenFailure();  // no reader

    int reader = open(TargetName, O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ExpectOpenFailure();  // a reader: opens, but is no plain file
    char byte;
    EXPECT_LE(read(reader, &byte, 1), 0) << "something was written into the pipe";
    close(reader);
}

TEST(HostileTarget, DeviceNodeFails)
{
    TScratchDir dir;
    // The same device as /dev/null: writes would vanish, and succeed.
    if (mknod(TargetName, S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make device nodes here (needs root)";
    ExpectOpenFailure();
}

// A file system that is full, holding a target whose page of the sites is a
// hole: writing a site needs a new page, and there is none.
class FullFileSystemTest : public ::testing::Test {
protected:
    TScratchDir dir;
    bool mounted = false;

    void SetUp() override
    {
        fs::create_directory("small");
        mounted = mount("padwright-test", "small", "tmpfs", 0, "size=1m") == 0;
        if (!mounted)
            GTEST_SKIP() << "cannot mount a small file system here (needs root)";
        WriteFixture("small/ultra.exe", FixtureSize);
        int fd = open("small/ultra.exe", O_WRONLY);
        const off_t page = 4096, sitesPage = static_cast<off_t>(SiteFacts.front().Offset) / page * page;
        ASSERT_EQ(static_cast<off_t>(SiteFacts.back().Offset) / page * page, sitesPage);
        ASSERT_EQ(fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, sitesPage, page), 0);
        close(fd);
        std::ofstream filler("small/filler", std::ios::binary);
        std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            filler.flush();
    }
    void TearDown() override
    {
        if (mounted)
            umount2((dir.Path() / "small").c_str(), MNT_DETACH);
    }
};

TEST_F(FullFileSystemTest, IsAWriteFailureThatChangesNothing)
{
    std::string before = ReadAll("small/ultra.exe");
    fs::current_path("small");
    try {
        PatchKeys(FactKeys());
        ADD_FAILURE() << "PatchKeys succeeded";
    } catch (const EPatchWriteError& e) {
        EXPECT_EQ(e.Message(), UnchangedMessage);
    }
    fs::current_path("..");
    EXPECT_TRUE(ReadAll("small/ultra.exe") == before) << "the target changed";
}

}  // namespace

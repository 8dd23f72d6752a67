// Linux: a file the patching user does not own gets no lease, so the kernel
// cannot say whether someone else has it open. Here root owns ultra.exe,
// of mode 0666; another user's emulator, or a third user's patcher, holds
// it; that user patches it.
#include "patch/PatchKeys.h"

#include "fact_keys.h"
#include "holder_posix.h"
#include "kit/file_stream.h"
#include "search_out_of_memory.h"
#include "support/target_file.h"
#include "withheld_leases.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

const std::size_t FixtureSize = 200000;
const uid_t OtherUser = 65534;  // nobody
const long BtrfsSuperMagic = 0x9123683E;
const long Nfs = 0x6969;

// A third user, of no name: another player's patcher on the same file.
const uid_t ThirdUser = 65533;

// Becomes `user`, as a process that user started would be: its /proc
// entries readable by that user (a change of user alone hides them).
bool BecomeUser(uid_t user)
{
    return setgroups(0, nullptr) == 0 && setgid(user) == 0 && setuid(user) == 0 &&
           prctl(PR_SET_DUMPABLE, 1) == 0;
}

bool BecomeOtherUser() { return BecomeUser(OtherUser); }

// The other user's process that holds the file: open, or (as a running
// emulator holds its own program file) mapped with the descriptor closed.
class TOtherUsersHolder {
public:
    explicit TOtherUsersHolder(bool mapped)
        : pid_(StartHolder(
              [mapped] {
                  int fd = BecomeOtherUser() ? open(TargetName, O_RDONLY) : -1;
                  if (fd < 0 || !mapped)
                      return fd >= 0;
                  bool held =
                      mmap(nullptr, FixtureSize, PROT_READ, MAP_PRIVATE, fd, 0) != MAP_FAILED;
                  close(fd);
                  return held;
              },
              "the file as the other user"))
    {
    }
    TOtherUsersHolder(const TOtherUsersHolder&) = delete;
    TOtherUsersHolder& operator=(const TOtherUsersHolder&) = delete;
    ~TOtherUsersHolder() { Release(); }

    void Release()
    {
        if (pid_ > 0)
            StopHolder(pid_);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// PatchKeys as the other user, in a child: 0 patched, 1 refused at the
// open, 2 anything else.
int PatchAsOtherUser()
{
    pid_t child = fork();
    if (child == 0) {
        if (!BecomeOtherUser())
            _exit(2);
        try {
            PatchKeys(FactKeys());
            _exit(0);
        } catch (const EFOpenError&) {
            _exit(1);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

// Whether the other user may read `pid`'s open files in /proc.
bool OtherUserSeesFilesOf(pid_t pid)
{
    pid_t child = fork();
    if (child == 0) {
        DIR* files = BecomeOtherUser() ? opendir(("/proc/" + std::to_string(pid) + "/fd").c_str())
                                       : nullptr;
        _exit(files ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A shell command run to its end: whether it ended with 0; its output
// (stdout and stderr) in `output`.
bool Ran(const std::string& command, std::string& output)
{
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return false;
    char buffer[256];
    while (std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, count);
    int status = pclose(pipe);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A btrfs file system of the test's own, an image file beside `folder` on
// a loop device, mounted at `folder` while the object lives. Its maps name
// a file by another device than stat does.
class TBtrfsMount {
public:
    explicit TBtrfsMount(const fs::path& folder) : folder_(folder)
    {
        const std::string image = folder.string() + ".img";
        fs::create_directory(folder);
        std::FILE* file = std::fopen(image.c_str(), "w");
        if (file)
            std::fclose(file);
        fs::resize_file(image, BtrfsSmallest);  // sparse
        mounted_ = Ran("/usr/sbin/mkfs.btrfs -q '" + image + "'", output_) &&
                   Ran("/usr/bin/mount -o loop '" + image + "' '" + folder.string() + "'", output_);
    }
    TBtrfsMount(const TBtrfsMount&) = delete;
    TBtrfsMount& operator=(const TBtrfsMount&) = delete;
    ~TBtrfsMount()
    {
        if (mounted_)
            umount2(folder_.c_str(), MNT_DETACH);
    }

    bool Mounted() const { return mounted_; }
    const std::string& Output() const { return output_; }

private:
    static const std::uintmax_t BtrfsSmallest = 128U << 20U;  // mkfs.btrfs asks 114 MiB
    fs::path folder_;
    std::string output_;
    bool mounted_ = false;
};

template <class TBase>
class TOtherUsersFile : public TBase {
protected:
    TScratchDir dir;
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "needs root, to be the owner and another user";
        // The scratch folder, for the other users to enter.
        chmod(".", 0755);
        EnterTargetsFolder();
        if (this->HasFatalFailure())
            return;
        WriteFixture(TargetName, FixtureSize);
        chmod(TargetName, 0666);
    }
    // Where the target is made: the scratch folder, unless a case says not.
    virtual void EnterTargetsFolder() {}
};

struct THolderCase {
    const char* Name;
    bool Mapped;    // as a running emulator holds it, its descriptor closed; else open
    bool OnBtrfs;   // else in the scratch folder
};

void PrintTo(const THolderCase& c, std::ostream* out) { *out << c.Name; }

const THolderCase HolderCases[] = {
    {"Open", false, false},
    {"Mapped", true, false},
    // The holder's descriptor shows the subvolume's device, its mapping
    // the file system's.
    {"OpenOnBtrfs", false, true},
    {"MappedOnBtrfs", true, true},
};

class OtherUsersFile : public TOtherUsersFile<::testing::TestWithParam<THolderCase>> {
protected:
    void EnterTargetsFolder() override
    {
        if (!GetParam().OnBtrfs)
            return;
        btrfs_.emplace(dir.Path() / "btrfs");
        ASSERT_TRUE(btrfs_->Mounted()) << "no btrfs of the test's own:\n" << btrfs_->Output();
        fs::current_path(dir.Path() / "btrfs");
        struct statfs system{};
        ASSERT_EQ(statfs(".", &system), 0);
        ASSERT_EQ(system.f_type, BtrfsSuperMagic) << "the target is not on the btrfs";
    }
    // Left before the scratch folder goes.
    void TearDown() override
    {
        fs::current_path(dir.Path());
        btrfs_.reset();
    }

private:
    std::optional<TBtrfsMount> btrfs_;
};

class OtherUsersPatcher : public TOtherUsersFile<::testing::Test> {};

TEST_P(OtherUsersFile, HeldIsRefusedAsInUseAndReleasedIsPatched)
{
    TOtherUsersHolder holder(GetParam().Mapped);
    EXPECT_EQ(PatchAsOtherUser(), 1) << "not refused as in use";
    EXPECT_TRUE(OnlySitesDiffer(ReadAll(TargetName), FixtureSize));
    EXPECT_NE(SiteBytes(ReadAll(TargetName)), "SFLIKFAXZCV") << "written while held";
    holder.Release();
    EXPECT_EQ(PatchAsOtherUser(), 0);
    EXPECT_EQ(SiteBytes(ReadAll(TargetName)), "SFLIKFAXZCV");
}

INSTANTIATE_TEST_SUITE_P(Holders, OtherUsersFile, ::testing::ValuesIn(HolderCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A third user's patcher in the middle of its patch: its stream open, with
// no lease (the file is not its own) and so with the lock, and its /proc
// entries closed to the other user. Only the lock keeps that one out.
TEST_F(OtherUsersPatcher, UnseenThroughProcIsKeptOutByTheLock)
{
    pid_t patcher = StartHolder(
        [] {
            static std::unique_ptr<TFileStream> held;
            if (!BecomeUser(ThirdUser))
                return false;
            try {
                held = std::make_unique<TFileStream>(TargetName);
            } catch (const Exception&) {
                return false;
            }
            return true;
        },
        "the file as a third user's patcher");
    EXPECT_FALSE(OtherUserSeesFilesOf(patcher)) << "the patcher is seen through /proc";
    EXPECT_EQ(PatchAsOtherUser(), 1) << "not refused while another patcher has the file";
    EXPECT_TRUE(ReadAll(TargetName) == FixtureBytes(FixtureSize)) << "written while held";
    StopHolder(patcher);
    EXPECT_EQ(PatchAsOtherUser(), 0);
    EXPECT_EQ(SiteBytes(ReadAll(TargetName)), "SFLIKFAXZCV");
}

std::size_t OurDescriptors()
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

bool WeMap(const fs::path& file)
{
    std::ifstream maps("/proc/self/maps");
    const std::string lines(std::istreambuf_iterator<char>(maps), {});
    return lines.find(file.string() + "\n") != std::string::npos;
}

// Whether the patch ended with std::bad_alloc, the search's nth read
// failing so.
bool RunsOutOfMemoryAt(long nth)
{
    TSearchOutOfMemory outOfMemory(nth);
    try {
        PatchKeys(FactKeys());
    } catch (const std::bad_alloc&) {
        return true;
    }
    return false;
}

// Memory that runs out in the search for holders ends the patch with
// std::bad_alloc and leaves nothing behind: no descriptor, no mapping of
// the target, no lock that would keep the next patch out. The patch
// searches because the file system (NFS's stand-in) withholds leases. The
// search's first 50 reads fail in turn, then ever later ones, until the
// search ends before the failing one.
TEST(HoldersSearch, MemoryRunningOutLeavesNothingBehind)
{
    TScratchDir dir;
    WriteFixture(TargetName, FixtureSize);
    TLeasesWithheld withheld(Nfs);
    const std::size_t descriptors = OurDescriptors();
    int failed = 0;
    for (long nth = 1; RunsOutOfMemoryAt(nth); nth = nth < 50 ? nth + 1 : nth * 11 / 10) {
        ++failed;
        EXPECT_EQ(OurDescriptors(), descriptors) << "left open when read " << nth << " failed";
        EXPECT_FALSE(WeMap(dir.Path() / TargetName)) << "left mapped when read " << nth << " failed";
        ASSERT_NO_THROW(PatchKeys(FactKeys())) << "kept out after read " << nth << " failed";
    }
    // Every search reads more than 50 times: /proc alone lists more.
    EXPECT_GT(failed, 50);
    EXPECT_EQ(SiteBytes(ReadAll(TargetName)), "SFLIKFAXZCV");
}

}  // namespace

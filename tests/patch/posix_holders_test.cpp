// Linux: a file the patching user does not own gets no lease, so the kernel
// cannot say whether someone else has it open. Here root owns ultra.exe,
// of mode 0666; another user's emulator, or a third user's patcher, holds
// it; that user patches it.
#include "patch/PatchKeys.h"

#include "fact_keys.h"
#include "holder_posix.h"
#include "kit/file_stream.h"
#include "support/target_file.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace {

const std::size_t FixtureSize = 200000;
const uid_t OtherUser = 65534;  // nobody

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

template <class TBase>
class TOtherUsersFile : public TBase {
protected:
    TScratchDir dir;
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "needs root, to be the owner and another user";
        WriteFixture(TargetName, FixtureSize);
        chmod(TargetName, 0666);
        // The scratch folder, for the other users to enter.
        chmod(".", 0755);
    }
};

class OtherUsersFile : public TOtherUsersFile<::testing::TestWithParam<bool>> {};
class OtherUsersPatcher : public TOtherUsersFile<::testing::Test> {};

TEST_P(OtherUsersFile, HeldIsRefusedAsInUseAndReleasedIsPatched)
{
    TOtherUsersHolder holder(GetParam());
    EXPECT_EQ(PatchAsOtherUser(), 1) << "not refused as in use";
    EXPECT_TRUE(OnlySitesDiffer(ReadAll(TargetName), FixtureSize));
    EXPECT_NE(SiteBytes(ReadAll(TargetName)), "SFLIKFAXZCV") << "written while held";
    holder.Release();
    EXPECT_EQ(PatchAsOtherUser(), 0);
    EXPECT_EQ(SiteBytes(ReadAll(TargetName)), "SFLIKFAXZCV");
}

INSTANTIATE_TEST_SUITE_P(Holders, OtherUsersFile, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mapped" : "Open"; });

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

}  // namespace

// Linux: a file the patching user does not own gets no lease, so the kernel
// cannot say whether someone else has it open. Here root owns ultra.exe,
// of mode 0666; another user's emulator holds it; that user patches it.
#include "patch/PatchKeys.h"

#include "holder_posix.h"
#include "support/target_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>


namespace {

const std::size_t FixtureSize = 200000;
const uid_t OtherUser = 65534;  // nobody

// Becomes the other user, as a process that user started would be: its
// /proc entries readable by that user (a change of user alone hides them).
bool BecomeOtherUser()
{
    return setgroups(0, nullptr) == 0 && setgid(OtherUser) == 0 && setuid(OtherUser) == 0 &&
           prctl(PR_SET_DUMPABLE, 1) == 0;
}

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
            PatchKeys(DefaultKeys);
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

class OtherUsersFile : public ::testing::TestWithParam<bool> {
protected:
    TScratchDir dir;
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "needs root, to be the owner and another user";
        WriteFixture(TargetName, FixtureSize);
        chmod(TargetName, 0666);
        // The scratch folder, for the other user to enter.
        chmod(".", 0755);
    }
};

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

}  // namespace

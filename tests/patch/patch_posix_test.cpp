// What the Linux file stream adds: names that differ in case, a real write
// failure, modes that root may ignore, and lease breaks during a patch.
#include "patch/PatchKeys.h"

#include "fact_keys.h"
#include "holder_posix.h"
#include "support/target_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <new>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const std::size_t FixtureSize = 200000;
const std::string Patched = "SFLIKFAXZCV";

struct CaseVariant {
    const char* name;
    std::vector<const char*> files;
    const char* patched;  // the file that gets patched, or nullptr for a failure
    friend void PrintTo(const CaseVariant& c, std::ostream* os) { *os << c.name; }
};

class LetterCaseTest : public ::testing::TestWithParam<CaseVariant> {
protected:
    TScratchDir dir;
};

TEST_P(LetterCaseTest, FindsTheOneTargetWhateverItsCase)
{
    for (const char* file : GetParam().files)
        WriteFixture(file, FixtureSize);
    if (GetParam().patched) {
        PatchKeys(FactKeys());
    } else {
        EXPECT_THROW(PatchKeys(FactKeys()), EFOpenError);
    }
    for (const char* file : GetParam().files) {
        bool isTarget = GetParam().patched && std::string(file) == GetParam().patched;
        EXPECT_EQ(SiteBytes(ReadAll(file)) == Patched, isTarget) << file;
        EXPECT_TRUE(OnlySitesDiffer(ReadAll(file), FixtureSize)) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, LetterCaseTest,
    ::testing::Values(CaseVariant{"Capitals", {"ULTRA.EXE"}, "ULTRA.EXE"},
                      CaseVariant{"Mixed", {"Ultra.exe"}, "Ultra.exe"},
                      CaseVariant{"ExactNameWins", {"ultra.exe", "ULTRA.EXE"}, "ultra.exe"},
                      CaseVariant{"TwoVariantsAreAmbiguous", {"ULTRA.EXE", "Ultra.Exe"}, nullptr},
                      CaseVariant{"SimilarNameIsNoTarget", {"ultra.exe.bak", "ultra"}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PatchKeysOpen, MessageNamesTheSearchedFileWhateverTheCaseFound)
{
    TScratchDir dir;
    fs::create_directory("ULTRA.EXE");
    try {
        PatchKeys(FactKeys());
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), NoFileMessage);
    }
}

// Runs `body` in a child process and returns its wait status.
template <typename F>
int InChild(F body)
{
    pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// Under a file-size limit between sites 3 and 4 (ulimit -f), patches once
// and tells on standard error how it went; exits 0 if it lived through it.
[[noreturn]] void PatchUnderFileSizeLimit()
{
    // An ignored signal outlives exec: the patches of the process that
    // started this one must not decide for the patch that is tested here.
    signal(SIGXFSZ, SIG_DFL);
    const rlim_t limit = 160200;
    rlimit cap = {limit, limit};
    setrlimit(RLIMIT_FSIZE, &cap);
    std::string before = ReadAll(TargetName);
    std::string message = "patched";
    try {
        PatchKeys(FactKeys());
    } catch (const Exception& e) {
        message = e.Message();
    }
    bool same = ReadAll(TargetName) == before;
    std::fprintf(stderr, "%s; %s\n", message.c_str(), same ? "every byte as before" : "changed");
    std::exit(0);
}

// In a process started afresh: SIGXFSZ as the program itself sets it up.
TEST(PatchKeysWriteDeathTest, FileSizeLimitInsideTheSitesChangesNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TScratchDir dir;
    WriteFixture(TargetName, FixtureSize);
    EXPECT_EXIT(PatchUnderFileSizeLimit(), ::testing::ExitedWithCode(0),
                "Cannot write file ultra\\.exe\\. It is unchanged; every byte as before");
}

TEST(PatchKeysOpen, ReadOnlyFailsEvenForRoot)
{
    TScratchDir dir;
    WriteFixture(TargetName, FixtureSize);
    chmod(TargetName, 0444);
    // Root could write it: the refusal must not rest on the kernel's check.
    if (geteuid() == 0) {
        int fd = open(TargetName, O_WRONLY);
        EXPECT_GE(fd, 0);
        close(fd);
    }
    EXPECT_THROW(PatchKeys(FactKeys()), EFOpenError);
    EXPECT_TRUE(OnlySitesDiffer(ReadAll(TargetName), FixtureSize));
    EXPECT_NE(SiteBytes(ReadAll(TargetName)), Patched);
}

// The patch reads before it writes: a file that may be written but not read
// is refused at the open, by the kernel for a user and by its mode for root.
TEST(PatchKeysOpen, WriteOnlyFailsEvenForRoot)
{
    TScratchDir dir;
    WriteFixture(TargetName, FixtureSize);
    chmod(TargetName, 0222);
    EXPECT_THROW(PatchKeys(FactKeys()), EFOpenError);
    chmod(TargetName, 0644);
    EXPECT_TRUE(OnlySitesDiffer(ReadAll(TargetName), FixtureSize));
    EXPECT_NE(SiteBytes(ReadAll(TargetName)), Patched);
}

// The user's own emulator, running, maps its program file and may have
// closed the descriptor: the kernel refuses the lease while it is mapped.
TEST(PatchKeysOpen, MappedByAnotherProcessFailsUntilUnmapped)
{
    TScratchDir dir;
    WriteFixture(TargetName, FixtureSize);
    pid_t holder = StartHolder(
        [] {
            int fd = open(TargetName, O_RDONLY);
            bool mapped = fd >= 0 && mmap(nullptr, FixtureSize, PROT_READ, MAP_PRIVATE, fd, 0) != MAP_FAILED;
            close(fd);
            return mapped;
        },
        "the file mapped");
    EXPECT_THROW(PatchKeys(FactKeys()), EFOpenError);
    EXPECT_TRUE(OnlySitesDiffer(ReadAll(TargetName), FixtureSize));
    EXPECT_NE(SiteBytes(ReadAll(TargetName)), Patched) << "written while mapped";
    StopHolder(holder);
    PatchKeys(FactKeys());
    EXPECT_EQ(SiteBytes(ReadAll(TargetName)), Patched);
}

// Another process opening the file while we patch breaks our lease; the
// kernel's signal for that must not end the patcher. The opener's opens
// do not wait: one refused with EWOULDBLOCK found our lease and broke it
// all the same (the kernel signals us either way), so it counts the breaks.
TEST(PatchKeysLease, OpenersDuringPatchesDoNotKillThePatcher)
{
    TScratchDir dir;
    WriteFixture(TargetName, FixtureSize);
    const int wanted = 20;  // breaks, and patches between them
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* breaks = new (shared) std::atomic<int>(0);
    pid_t opener = fork();
    if (opener == 0) {
        for (;;) {
            int fd = open(TargetName, O_RDONLY | O_NONBLOCK);
            if (fd >= 0)
                close(fd);
            else if (errno == EWOULDBLOCK)
                ++*breaks;
        }
    }
    int status = InChild([breaks] {
        int patches = 0;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((*breaks < wanted || patches < wanted) && std::chrono::steady_clock::now() < end) {
            try {
                PatchKeys(FactKeys());
                ++patches;
            } catch (const EFOpenError&) {
                // the opener held the file at that moment
            }
        }
        return patches < wanted ? 1 : 0;
    });
    kill(opener, SIGKILL);
    waitpid(opener, nullptr, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "patcher ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "fewer than " << wanted << " patches";
    EXPECT_GE(breaks->load(), wanted) << "the opener broke too few leases";
    EXPECT_EQ(SiteBytes(ReadAll(TargetName)), Patched);
    munmap(shared, sizeof(std::atomic<int>));
}

}  // namespace

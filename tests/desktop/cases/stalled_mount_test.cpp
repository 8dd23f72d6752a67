// Linux: where no lease is granted (a file the user may write but does not
// own), the patch looks through /proc for other holders. A program of the
// user's that holds a file on a mount whose server has stopped answering
// (here the tests' own FUSE file system, its daemon stopped with SIGSTOP)
// must not keep --set or the dialog's Patch from answering and patching;
// nor may a running one. Root's tests: they make a user of their own, mount
// for every user, and give the target to root. The user runs copies of the
// build's files in the test's own folder: the clone may lie under a folder
// that only its owner enters (a home of mode 0700).
#include "cases/desktop_suite.h"
#include "cases/dialog_case.h"
#include "cases/project_files.h"

#include "support/fixed_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <pwd.h>
#include <unistd.h>

namespace {

const char TestUserName[] = "padwright-tests";
// How long a patch may take here before it counts as waiting for good: a
// bound for a failure, not a measure of speed.
const TSeconds Answer = 10s;
const long FuseSuperMagic = 0x65735546;
const char StartIsQ[] = "QFLIKFAXZCV";  // the defaults with Start Q, in site order
const char* const RefusedAsInUse = NoFileText;
// The holder's shell: $0 the file on the mount, $1 the target or nothing.
const char HoldingScript[] =
    "exec 3<\"$0\" && { [ -z \"$1\" ] || exec 4<\"$1\"; } && echo held && exec sleep 3600";
// The holder that maps its files, as the emulator maps its program, their
// descriptors closed: its arguments the file on the mount and the target.
// The file on the mount is mapped before and after the target, so that one
// of its lines comes first in the maps, whichever way the addresses go.
// Through libc: Python's mmap keeps a copy of the descriptor open.
const char MappingScript[] =
    "import ctypes, mmap, os, sys, time\n"
    "libc = ctypes.CDLL(None, use_errno=True)\n"
    "libc.mmap.restype = ctypes.c_void_p\n"
    "libc.mmap.argtypes = (ctypes.c_void_p, ctypes.c_size_t, ctypes.c_int, ctypes.c_int,\n"
    "                      ctypes.c_int, ctypes.c_long)\n"
    "for name in (sys.argv[1], sys.argv[2], sys.argv[1]):\n"
    "    fd = os.open(name, os.O_RDONLY)\n"
    "    if libc.mmap(None, 1, mmap.PROT_READ, mmap.MAP_PRIVATE, fd, 0) == ctypes.c_void_p(-1).value:\n"
    "        sys.exit('cannot map ' + name)\n"
    "    os.close(fd)\n"
    "print('held', flush=True)\n"
    "time.sleep(3600)\n";

struct TUser {
    uid_t Uid;
    gid_t Gid;
};

// The tests' own user, made once on this machine. It owns none of the
// tests' files, so that the kernel grants it no lease on them.
std::optional<TUser> TestUser()
{
    if (!getpwnam(TestUserName))
        RunToEnd({{"/usr/sbin/useradd", "--system", "--user-group", "--no-create-home",
                   "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin", TestUserName},
                  {}, {}, -1},
                 60s);  // a second test process may have made it meanwhile
    const passwd* user = getpwnam(TestUserName);
    if (!user)
        return std::nullopt;
    return TUser{user->pw_uid, user->pw_gid};
}

// Our LSAN_OPTIONS with the suppressions file that it names (the sanitized
// tree's, in the clone) copied into `folder`; "" where it names none. The
// name may be quoted, as the clone's path may hold a space or a colon.
std::string LeakOptionsIn(const fs::path& folder)
{
    const char* ours = std::getenv("LSAN_OPTIONS");
    std::string options = ours ? ours : "";
    const std::string key = "suppressions=";
    std::size_t at = options.find(key);
    if (at == std::string::npos)
        return "";
    at += key.size();
    std::size_t end = std::min(options.find(':', at), options.size());
    std::string file = options.substr(at, end - at);
    if (at < options.size() && (options[at] == '\'' || options[at] == '"')) {
        end = options.find(options[at], at + 1);
        if (end == std::string::npos)
            throw std::runtime_error("LSAN_OPTIONS ends in its quoted suppressions");
        file = options.substr(at + 1, end++ - at - 1);
    }
    const fs::path copy = folder / "lsan.supp";
    fs::copy_file(file, copy);
    fs::permissions(copy, fs::perms(0644));
    return options.replace(at, end - at, "'" + copy.string() + "'");
}

// The words that run a command as `user`, in the user's group alone, with
// `leakOptions` (LSAN_OPTIONS) where they are not empty. A program started
// so may read its own /proc entries, as any user's can.
std::vector<std::string> As(const TUser& user, const std::string& leakOptions)
{
    std::vector<std::string> words{
        "/usr/bin/setpriv", "--reuid=" + std::to_string(user.Uid),
        "--regid=" + std::to_string(user.Gid), "--clear-groups", "--",
        // No session bus of the user's, and no home: GTK asks for neither.
        "/usr/bin/env", "NO_AT_BRIDGE=1", "GSETTINGS_BACKEND=memory", "HOME=/nonexistent"};
    if (!leakOptions.empty())
        words.push_back("LSAN_OPTIONS=" + leakOptions);
    return words;
}

// The tests' pass-through file system (tests/desktop/fixtures/pass-through-fs) of
// `source` at `mountPoint`, for every user.
class TPassThroughMount {
public:
    TPassThroughMount(const fs::path& source, const fs::path& mountPoint)
        : mountPoint_(mountPoint),
          daemon_({{"/usr/bin/python3", InProject(PADWRIGHT_PASS_THROUGH_FS), source.string(),
                    mountPoint.string()}, {}, {}, -1})
    {
        WaitUntil(
            [&] {
                struct statfs system{};
                mounted_ = statfs(mountPoint.c_str(), &system) == 0 &&
                           system.f_type == FuseSuperMagic;
                return mounted_ || !daemon_.Running();
            },
            60s);
    }
    TPassThroughMount(const TPassThroughMount&) = delete;
    TPassThroughMount& operator=(const TPassThroughMount&) = delete;
    // Lazily: whatever still holds a file there lets go later.
    ~TPassThroughMount()
    {
        Continue();
        umount2(mountPoint_.c_str(), MNT_DETACH);
        if (!daemon_.WaitForExit(10s))
            daemon_.KillGroup();
    }

    bool Mounted() const { return mounted_; }
    void Stop() { kill(daemon_.Pid(), SIGSTOP); }
    // Before anything that holds a file on it may end: closing it asks the
    // daemon, and waits for its answer.
    void Continue() { kill(daemon_.Pid(), SIGCONT); }

private:
    fs::path mountPoint_;
    TChildProcess daemon_;
    bool mounted_ = false;
};

struct TStalledCase {
    const char* Name;
    bool DaemonStopped;
    bool TargetHeld;  // by the program that holds the file on the mount; else by nobody
    bool Mapped = false;  // both files mapped by that program; else open
};

void PrintTo(const TStalledCase& c, std::ostream* out) { *out << c.Name; }

const TStalledCase StalledCases[] = {
    {"DaemonStopped", true, false},
    {"DaemonRunning", false, false},
    // The search goes on past the file on the stopped mount.
    {"DaemonStoppedAndTargetHeld", true, true},
    // Only the maps show the holder, beside its mapping on the stopped mount.
    {"DaemonStoppedAndTargetMapped", true, true, true},
};

class StalledMount : public TDesktopSuite<TStalledCase> {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "needs root, to mount for every user and be another user";
        ASSERT_TRUE(fs::exists("/dev/fuse")) << "no FUSE here";
        std::optional<TUser> user = TestUser();
        ASSERT_TRUE(user) << "cannot make the user " << TestUserName;
        user_ = *user;
        // Whatever our umask and the mode the build gave the program, the
        // user enters the folders and reads and runs what they hold.
        for (const fs::path& folder : {root_.Path(), root_.Path() / "bin", root_.Path() / "source",
                                       root_.Path() / "mount", Folder()}) {
            fs::create_directories(folder);
            fs::permissions(folder, fs::perms(0755));
        }
        fs::copy_file(LinuxBuild().Program(), Program());
        fs::permissions(Program(), fs::perms(0755));
        leakOptions_ = LeakOptionsIn(root_.Path() / "bin");
        WriteFixture(root_.Path() / "source" / "held.txt", 1000);
        fs::permissions(root_.Path() / "source" / "held.txt", fs::perms(0644));
        mount_ = std::make_unique<TPassThroughMount>(root_.Path() / "source", root_.Path() / "mount");
        ASSERT_TRUE(mount_->Mounted()) << "the pass-through file system did not mount";
    }

    void TearDown() override
    {
        if (mount_)
            mount_->Continue();
        holder_.reset();
        mount_.reset();
    }

    fs::path Folder() const { return root_.Path() / "UltraHLE"; }
    // The user's copy of the program, of the same name.
    fs::path Program() const { return root_.Path() / "bin" / LinuxBuild().Program().filename(); }

    // The user may write `target` through its group, and does not own it.
    void GiveToRoot(const fs::path& target)
    {
        ASSERT_EQ(chown(target.c_str(), 0, user_.Gid), 0);
        ASSERT_EQ(chmod(target.c_str(), 0664), 0);
    }

    // The user's program that holds the file on the mount (and the target,
    // where the case says so); then the daemon stops, where it says so.
    void Hold(const fs::path& target)
    {
        std::vector<std::string> command = As(user_, leakOptions_);
        const std::string onMount = (root_.Path() / "mount" / "held.txt").string();
        if (GetParam().Mapped)
            command.insert(command.end(),
                           {"/usr/bin/python3", "-c", MappingScript, onMount, target.string()});
        else
            command.insert(command.end(), {"/bin/sh", "-c", HoldingScript, onMount,
                                           GetParam().TargetHeld ? target.string() : ""});
        holder_ = std::make_unique<TChildProcess>(TLaunch{command, {}, {}, -1}, true);
        std::string said;
        ASSERT_TRUE(WaitUntil(
            [&] {
                said += holder_->ReadOutput();
                return said.find("held") != std::string::npos || !holder_->Running();
            },
            60s) && said.find("held") != std::string::npos)
            << "the user's program could not hold the file on the mount";
        if (GetParam().DaemonStopped)
            mount_->Stop();
    }

    TScratchDir root_;
    TUser user_{};
    std::string leakOptions_;
    std::unique_ptr<TPassThroughMount> mount_;
    std::unique_ptr<TChildProcess> holder_;
};

TEST_P(StalledMount, SetAnswersInTime)
{
    const fs::path target = Folder() / TargetName;
    WriteFixture(target, FixtureSize);
    GiveToRoot(target);
    Hold(target);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> command = As(user_, leakOptions_);
    command.insert(command.end(), {Program().string(), "--set", "Start=Q", Folder().string()});
    TLaunch launch{command, {}, root_.Path(), -1};
    launch.ErrorsToOutput = true;
    launch.Unset = {"DISPLAY"};
    TRunResult run = RunToEnd(launch, Answer);

    std::string sites = UntouchedSites();
    if (!GetParam().TargetHeld)
        sites[0] = 'Q';
    EXPECT_EQ(run.ExitCode, GetParam().TargetHeld ? 1 : 0);
    EXPECT_EQ(run.Output, GetParam().TargetHeld ? std::string(RefusedAsInUse) + "\n" : "");
    std::string after = ReadAll(target);
    EXPECT_EQ(SiteBytes(after), sites);
    EXPECT_TRUE(OnlySitesDiffer(after, FixtureSize));
}

TEST_P(StalledMount, DialogPatchAnswersInTime)
{
    TStart start;
    start.Through = As(user_, leakOptions_);
    // In the dialog's own folder, as the build names it.
    start.Copy = TProgramCopy{Program().filename().string(), LinuxBuild().Title()};
    TDialogCase dialog(LinuxBuild(), *session_, start);
    ASSERT_FALSE(HasFatalFailure());
    GiveToRoot(dialog.Target());
    Hold(dialog.Target());
    ASSERT_FALSE(HasFatalFailure());
    dialog.Type("Q");  // the Start box, selected at start
    dialog.Click("Button1");
    if (GetParam().TargetHeld) {
        dialog.ExpectUnchanged();
        dialog.ExpectErrorBox(RefusedAsInUse);
    } else {
        dialog.ExpectPatched(StartIsQ, Answer);
    }
    dialog.Finish();
}

INSTANTIATE_TEST_SUITE_P(Holders, StalledMount, ::testing::ValuesIn(StalledCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

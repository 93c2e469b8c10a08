// One radid per data folder, and the data-file links a start refuses to follow.

#include "store/data_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "store/files.h"
#include "support/faulty_calls.h"
#include "support/scenario.h"

namespace radid {
namespace {

namespace fs = std::filesystem;
// Plays the other user wherever a case needs one, and serves as both user id and group id. Only
// root can switch to it or give files to it, so the cases that do either are skipped when the
// tests run as anyone else.
constexpr uid_t kNobody = 65534;

// A process that holds the folder's lock until it is killed.
pid_t HoldLock() {
  // The pipe carries the child's one-byte verdict back. Without it the parent could go on before
  // the lock is taken, and a second lock attempt would then succeed by chance.
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    // An empty answer from LockDataFolder means the lock was taken; a text is the reason it was
    // not.
    const bool ok = LockDataFolder("the folder").empty();
    if (::write(ready[1], ok ? "y" : "n", 1) != 1) ::_exit(2);
    // The lock belongs to this process, so it has to stay alive for as long as the test needs the
    // folder held. The loop is there because pause returns whenever a signal has been handled.
    for (;;) ::pause();
  }
  char answer = 0;
  // Blocks until the child has tried the lock. After "n", HoldLock returns -1, which the caller's
  // ASSERT_GT turns into a failure.
  const bool ok = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
  ::close(ready[0]);
  ::close(ready[1]);
  return ok ? child : -1;
}

// What LockDataFolder says in a process of its own (a process's own lock never stops it).
std::string LockInChild(const std::string& shown, bool as_nobody = false) {
  return testing::SaidInChild([&] {
    // The group goes first: once setuid has given up root, the process may no longer change its
    // group. Exit code 3 marks a failed switch, so the lock is never tried as the wrong user.
    if (as_nobody && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(3);
    return LockDataFolder(shown);
  });
}

TEST(FolderLock, ASecondRadidIsToldWhichProcessHasTheFolderUntilThatOneEnds) {
  testing::TempDir dir;
  const pid_t holder = HoldLock();
  ASSERT_GT(holder, 0);
  // The process number comes from fork, so the expected text has to be put together at run time.
  // The folder name in it is just the argument handed in, not the temporary folder's real path.
  EXPECT_EQ(
      LockInChild("/home/user/checkbook"),
      "/home/user/checkbook is already open in radid (process " + std::to_string(holder) + ")");
  EXPECT_TRUE(fs::is_regular_file(kLockFileName));
  // Killed, it leaves nothing that blocks the next start.
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  // The waitpid before this returns only once the holder is gone and its lock with it, so the
  // empty answer does not depend on timing.
  EXPECT_EQ(LockInChild("."), "");
}

TEST(FolderLock, AnyOtherFailureSaysWhyAndNeverRunsUnlocked) {
  struct Case {
    const char* name;
    // Runs inside the case's own folder after Checks.dta has been written; the hard-link case
    // needs that file to exist already.
    void (*make)();
    const char* said;
    // Permission bits do not stop root, so the locking child has to give root up before an
    // unwritable folder can refuse it.
    bool as_nobody;
  };
  const Case cases[] = {
      {"lock file is a link", [] { fs::create_symlink("/etc/passwd", kLockFileName); },
       "cannot lock here: .radid.lock is a link, not radid's own lock; nothing touched", false},
      {"lock file is a FIFO", [] { ASSERT_EQ(::mkfifo(kLockFileName, 0600), 0); },
       "cannot lock here: .radid.lock is a FIFO, not radid's own lock; nothing touched", false},
      // Written into, the pid would replace the checks.
      {"lock file is a second name of Checks.dta",
       [] { fs::create_hard_link("Checks.dta", kLockFileName); },
       "cannot lock here: .radid.lock has another name (a hard link to another file), not "
       "radid's own lock; nothing touched",
       false},

      {"lock file is a folder", [] { fs::create_directory(kLockFileName); },
       "cannot lock here: .radid.lock: Is a directory", false},
      {"folder not writable",
       [] {
         // Owned by root with mode 0755, the folder can be entered by the other user but not
         // written to. A failed setup aborts, because the case would otherwise test a different
         // situation.
         if (::chown(".", 0, 0) != 0 || ::chmod(".", 0755) != 0) std::abort();
       },
       "cannot lock here: .radid.lock: Permission denied", true},
  };
  for (const Case& c : cases) {
    if (c.as_nobody && ::geteuid() != 0) continue;  // needs another user to be
    testing::TempDir dir;
    testing::WriteFile("Checks.dta", "\"101\"\r\n");
    c.make();
    EXPECT_EQ(LockInChild("here", c.as_nobody), c.said) << c.name;
    // The message alone does not prove that nothing was touched. This matters most for the hard
    // link, where a write to the lock file would land in Checks.dta.
    EXPECT_EQ(testing::ReadFile("Checks.dta"), "\"101\"\r\n") << c.name << ": nothing touched";
  }
}

// Another user's link planted as the lock in a folder everyone may write to (sticky, as
// /tmp): the open is refused at the link, and the message says it is one (the kernel may
// answer EACCES there rather than ELOOP).
TEST(FolderLock, AnotherUsersLinkAsTheLockInAStickyFolderIsNamedALink) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting as another user needs root";
  testing::TempDir dir;
  testing::WriteFile("Checks.dta", "\"101\"\r\n");
  ASSERT_EQ(::chmod(".", 01777), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // Opened while still root; symlinkat then places the link relative to this descriptor instead
    // of through a path.
    const int here = ::open(".", O_RDONLY | O_DIRECTORY);
    // Only the child changes user, so the link belongs to someone else while the parent stays root
    // for the lock attempt. Exit codes 3 and 4 tell a failed switch from a failed link.
    if (here < 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
    ::_exit(::symlinkat("Checks.dta", here, kLockFileName) == 0 ? 0 : 4);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Without a planted link the lock attempt would meet an ordinary folder and say nothing about
  // links.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(LockInChild("here"),
            "cannot lock here: .radid.lock is a link, not radid's own lock; nothing touched");
  EXPECT_EQ(testing::ReadFile("Checks.dta"), "\"101\"\r\n");
  // symlink_status looks at the link itself, so this fails if the link was removed or replaced by
  // a real file.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(kLockFileName)));
}

TEST(FolderLock, AnotherUsersLockFileIsNeitherLockedNorWritten) {
  testing::TempDir dir;
  testing::WriteFile(kLockFileName, "someone's notes");
  ::chmod(kLockFileName, 0666);
  // Nothing is really given away with chown, so this test also runs without root. Mode 0666 lets
  // everybody read and write the file, which leaves ownership as the only ground for refusal. The
  // seam object has to outlive the call below.
  const testing::OwnedByAnother seam({kLockFileName});
  EXPECT_EQ(LockInChild("here"),
            "cannot lock here: .radid.lock belongs to another user, not radid's own lock; "
            "nothing touched");
  EXPECT_EQ(testing::ReadFile(kLockFileName), "someone's notes");
}

TEST(DataLinks, WhatAStartRefusesToFollow) {
  struct Case {
    const char* name;
    void (*make)();
    const char* refused;  // "" when every file may be read
    // Set for the cases that use lchown to give a link to another user.
    bool needs_root;
  };
  const Case cases[] = {
      {"plain files and missing ones", [] { testing::WriteFile("Checks.dta", ""); }, "", false},
      {"own link to a file elsewhere",
       [] {
         testing::WriteFile("real.dta", "");
         fs::create_symlink("real.dta", "Atm.dta");
       },
       "", false},
      {"link to nothing", [] { fs::create_symlink("gone/Dep.dta", "Dep.dta"); },
       "Dep.dta is a link to gone/Dep.dta, which does not exist; not followed", false},
      {"link to a link to nothing",
       [] {
         // Two steps, Radid.cfg to middle to nothing: the message names the last target, the one
         // that is missing, and not the link in between.
         fs::create_symlink("middle", "Radid.cfg");
         fs::create_symlink("nothing", "middle");
       },
       "Radid.cfg is a link to nothing, which does not exist; not followed", false},
      {"link loop", [] { fs::create_symlink("Checks.dta", "Checks.dta"); },
       "Checks.dta is a link that goes round in a loop; not followed", false},
      {"another user's link in a folder all can write to",
       [] {
         testing::WriteFile("real.dta", "");
         fs::create_symlink("real.dta", "Atm.dta");
         // lchown changes the owner of the link itself, where chown would follow it to real.dta.
         // The refusal needs both halves: a foreign link and a folder others can write to.
         if (::lchown("Atm.dta", kNobody, kNobody) != 0 || ::chmod(".", 01777) != 0) std::abort();
       },
       "Atm.dta is a link owned by another user in a folder others can write to; not followed",
       true},
      {"another user's link further along the way",
       [] {
         fs::create_directory("shared");
         testing::WriteFile("real.dta", "");
         // A relative target counts from the folder that holds the link, so this leads from shared
         // back up to real.dta. Atm.dta itself is the runner's own link, which shows that each
         // step is judged and not just the first.
         fs::create_symlink("../real.dta", "shared/planted");
         fs::create_symlink("shared/planted", "Atm.dta");
         if (::lchown("shared/planted", kNobody, kNobody) != 0 || ::chmod("shared", 0777) != 0) {
           std::abort();
         }
       },
       "Atm.dta leads through shared/planted, a link owned by another user in a folder others "
       "can write to; not followed",
       true},
      {"another user's link in a folder only its owner can write to",
       [] {
         testing::WriteFile("real.dta", "");
         fs::create_symlink("real.dta", "Atm.dta");
         // The same foreign link as in the refused case, but with mode 0755 nobody except the
         // folder's owner could have put it there, so it is followed.
         if (::lchown("Atm.dta", kNobody, kNobody) != 0 || ::chmod(".", 0755) != 0) std::abort();
       },
       "", true},
      {"the shared folder's owner's link",
       [] {
         testing::WriteFile("real.dta", "");
         fs::create_symlink("real.dta", "Atm.dta");
         // Link and folder have the same owner here, and that is enough for the link to be
         // followed even though everyone can write to the folder.
         if (::lchown("Atm.dta", kNobody, kNobody) != 0 || ::chown(".", kNobody, kNobody) != 0 ||
             ::chmod(".", 01777) != 0) {
           std::abort();
         }
       },
       "", true},
  };
  for (const Case& c : cases) {
    if (c.needs_root && ::geteuid() != 0) continue;
    testing::TempDir dir;
    c.make();
    EXPECT_EQ(RefusedDataLink(DataFileNames()), c.refused) << c.name;
    // These two names are the missing targets of the dangling links, and the check must not bring
    // them into being.
    EXPECT_FALSE(fs::exists("gone")) << c.name;
    EXPECT_FALSE(fs::exists("nothing")) << c.name << ": nothing is created";
  }
}

}  // namespace
}  // namespace radid

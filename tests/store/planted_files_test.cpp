// What someone else can put into a data folder, or change behind radid's back, steers
// nothing: a planted commit record is set aside, never followed; a FIFO never holds the
// program; two folders that share a file exclude each other; a temporary swapped or removed
// during a save fails that save; the new files get their owner on the open file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/data_folder.h"
#include "store/file_calls.h"
#include "store/files.h"
#include "store/safe_write.h"
#include "store/state.h"
#include "support/faulty_calls.h"
#include "support/scenario.h"

namespace radid {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

constexpr uid_t kNobody = 65534;
constexpr const char* kToken = "0123456789abcdef";  // a token as a save names its temporaries

std::string RecordOf(const std::vector<std::pair<std::string, std::string>>& moves) {
  std::string text = "radid save 1\n";
  for (const auto& [temp, final_name] : moves) {
    text += temp;
    text += '\0';
    text += final_name;
    text += '\0';
  }
  return text + "end\n";
}

// The temporaries of the files' names in a folder, as any save names them.
std::vector<std::string> Temporaries(const std::string& folder = ".") {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".radid-new") != std::string::npos) found.push_back(name);
  }
  return found;
}

// A file of the user's that a planted link may lead to, beside the data folder.
constexpr char kProfile[] = "export PATH=/usr/bin\n";

// Writes the profile in the current folder, then makes the folder data in it and enters it.
void EnterDataBesideAProfile() {
  WriteFile("profile", kProfile);
  fs::create_directory("data");
  fs::current_path("data");
}

// The start-up recovery in a child that SIGALRM ends after a few seconds: what it said, or
// "hung" when something held it.
std::string RecoverInChild(std::string* notice) {
  int status = 0;
  const std::string said = testing::SaidInChild(
      [] {
        ::alarm(5);
        std::vector<std::string> names = DataFileNames();
        names.push_back("History.csv");
        return RecoverInterruptedSave(names) + "\n" + RecoveryNotice();
      },
      &status);
  if (said == "pipe") return "pipe";
  if (WIFSIGNALED(status)) return "hung";
  const std::size_t cut = said.find('\n');
  *notice = cut == std::string::npos ? std::string() : said.substr(cut + 1);
  return said.substr(0, cut);
}

struct PlantedRecord {
  const char* name;
  std::function<void()> plant;  // run in the data folder "data", beside "../profile"
  const char* notice;           // what the start says; empty: the record was radid's own
  bool foreign_owner = false;   // the record looks owned by another user
};

// A folder as a second user leaves it: a record and the files it names. Whatever the
// record says, nothing outside the folder changes, no planted file becomes a data file,
// and the record is kept, set aside, with its bytes.
TEST(PlantedCommitRecord, IsSetAsideAndNeverFollowed) {
  const std::string planted_checks = "\"999\"\r\n\"0.00\"\r\n";
  const PlantedRecord cases[] = {
      {"another user's record over ~/.profile",
       [&] {
         WriteFile(std::string(".Checks.dta.") + kToken + ".radid-new", "planted");
         WriteFile(kCommitRecordName,
                   RecordOf({{std::string(".Checks.dta.") + kToken + ".radid-new", "../profile"}}));
       },
       ".radid-save belongs to another user: set aside, not followed", true},
      {"another user's record naming radid's own moves",
       [&] {
         WriteFile(std::string(".Checks.dta.") + kToken + ".radid-new", planted_checks);
         WriteFile(kCommitRecordName,
                   RecordOf({{std::string(".Checks.dta.") + kToken + ".radid-new", "Checks.dta"}}));
       },
       ".radid-save belongs to another user: set aside, not followed", true},
      {"own record over a file outside the folder",
       [&] {
         WriteFile("planted", "planted");
         WriteFile(kCommitRecordName, RecordOf({{"planted", "../profile"}}));
       },
       ".radid-save names moves radid never makes: set aside, not followed"},
      {"own record with an absolute path",
       [&] {
         WriteFile(std::string(".Checks.dta.") + kToken + ".radid-new", "planted");
         WriteFile(kCommitRecordName,
                   RecordOf({{std::string(".Checks.dta.") + kToken + ".radid-new",
                              fs::absolute("../profile").string()}}));
       },
       ".radid-save names moves radid never makes: set aside, not followed"},
      {"own record moving a private file of the folder",
       [&] {
         WriteFile("private.txt", "mine alone");
         ::chmod("private.txt", 0600);
         WriteFile(kCommitRecordName, RecordOf({{"private.txt", "Dep.dta"}}));
       },
       ".radid-save names moves radid never makes: set aside, not followed"},
      {"own record renaming a planted link onto Atm.dta",
       [&] {
         fs::create_symlink("../profile", std::string(".Atm.dta.") + kToken + ".radid-new");
         WriteFile(kCommitRecordName,
                   RecordOf({{std::string(".Atm.dta.") + kToken + ".radid-new", "Atm.dta"}}));
       },
       ".radid-save names moves radid never makes: set aside, not followed"},
      {"a record others can write to",
       [&] {
         WriteFile(std::string(".Checks.dta.") + kToken + ".radid-new", planted_checks);
         WriteFile(kCommitRecordName,
                   RecordOf({{std::string(".Checks.dta.") + kToken + ".radid-new", "Checks.dta"}}));
         ::chmod(kCommitRecordName, 0666);
       },
       ".radid-save can be written by others: set aside, not followed"},
      {"a FIFO: nothing waits for a writer",
       [] { ASSERT_EQ(::mkfifo(kCommitRecordName, 0600), 0); },
       ".radid-save is a FIFO: set aside, not followed"},
      {"a link to a record elsewhere",
       [] {
         WriteFile("../record", RecordOf({{"x", "Checks.dta"}}));
         fs::create_symlink("../record", kCommitRecordName);
       },
       ".radid-save is a link: set aside, not followed"},
  };
  for (const PlantedRecord& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    EnterDataBesideAProfile();
    WriteFile("Checks.dta", "\"101\"\r\n\"10.00\"\r\n");
    WriteFile("Atm.dta", "\"  1.00\"\r\n");
    c.plant();
    const std::string record_bytes = fs::is_regular_file(fs::symlink_status(kCommitRecordName))
                                         ? ReadFile(kCommitRecordName)
                                         : "";
    std::string notice, said;
    {
      const testing::OwnedByAnother seam(c.foreign_owner
                                             ? std::vector<std::string>{kCommitRecordName}
                                             : std::vector<std::string>{});
      said = RecoverInChild(&notice);
    }
    EXPECT_EQ(said, "");
    EXPECT_EQ(notice, c.notice);
    EXPECT_EQ(ReadFile("../profile"), kProfile);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("../profile")));
    EXPECT_EQ(ReadFile("Checks.dta"), "\"101\"\r\n\"10.00\"\r\n");
    EXPECT_EQ(ReadFile("Atm.dta"), "\"  1.00\"\r\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("Atm.dta"))) << "no link renamed onto it";
    EXPECT_FALSE(fs::exists(fs::symlink_status("Dep.dta")));
    const std::string aside = std::string(kCommitRecordName) + ".set-aside";
    EXPECT_FALSE(fs::exists(fs::symlink_status(kCommitRecordName))) << "out of the save's way";
    ASSERT_TRUE(fs::exists(fs::symlink_status(aside)));
    if (!record_bytes.empty()) {
      EXPECT_EQ(ReadFile(aside), record_bytes);
    }
    // The link checks see the files as they stand after the recovery.
    EXPECT_EQ(RefusedDataLink(DataFileNames()), "");
    fs::current_path("..");
  }
}

// radid's own committed save, interrupted after Checks.dta's temporary was renamed: someone
// else then puts a file of theirs at that temporary's name (the other temporaries, with the
// same token, show it). The save is finished all the same, so that the set is the new one
// whole, and what was planted is neither renamed onto Checks.dta nor removed; the record is
// set aside. Before, a link there made the start drop the other temporaries (Atm.dta old,
// Checks.dta new, no .bak), and another user's file became Checks.dta.
TEST(PlantedCommitRecord, AFilePlantedAtARenamedTemporaryIsLeftAndTheSaveFinished) {
  struct Case {
    const char* name;
    void (*plant)(const std::string& temp);
    bool foreign_owner;  // the planted file looks owned by another user
  };
  const Case cases[] = {
      {"a link to a file outside",
       [](const std::string& temp) { fs::create_symlink("../profile", temp); }, false},
      {"a FIFO", [](const std::string& temp) { ASSERT_EQ(::mkfifo(temp.c_str(), 0600), 0); },
       false},
      {"another user's regular file",
       [](const std::string& temp) { WriteFile(temp, "\"666\"\r\n\"0.00\"\r\n"); }, true},
  };
  const std::string t = kToken;
  const std::string checks_temp = ".Checks.dta." + t + ".radid-new";
  const std::string old_checks = "\"101\"\r\n\"10.00\"\r\n",
                    new_checks = "\"102\"\r\n\"10.00\"\r\n";
  const std::string old_atm = "\"  1.00\"\r\n", new_atm = "\"  2.00\"\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    EnterDataBesideAProfile();
    // The state the save was interrupted in: the previous generations linked, Checks.dta's
    // new content already renamed into place, Atm.dta's still a temporary.
    WriteFile("Checks.dta", old_checks);
    WriteFile("Atm.dta", old_atm);
    fs::create_hard_link("Checks.dta", ".Checks.dta.bak." + t + ".radid-new");
    fs::create_hard_link("Atm.dta", ".Atm.dta.bak." + t + ".radid-new");
    WriteFile("new", new_checks);
    fs::rename("new", "Checks.dta");
    WriteFile(".Atm.dta." + t + ".radid-new", new_atm);
    WriteFile(kCommitRecordName,
              RecordOf({{checks_temp, "Checks.dta"},
                        {".Atm.dta." + t + ".radid-new", "Atm.dta"},
                        {".Checks.dta.bak." + t + ".radid-new", "Checks.dta.bak"},
                        {".Atm.dta.bak." + t + ".radid-new", "Atm.dta.bak"}}));
    ::chmod(kCommitRecordName, 0600);
    c.plant(checks_temp);
    std::string notice, said;
    {
      const testing::OwnedByAnother seam(c.foreign_owner ? std::vector<std::string>{checks_temp}
                                                         : std::vector<std::string>{});
      said = RecoverInChild(&notice);
    }
    EXPECT_EQ(said, "");
    EXPECT_EQ(notice, ".radid-save names moves radid never makes: set aside, not followed");
    EXPECT_EQ(ReadFile("Checks.dta"), new_checks);
    EXPECT_EQ(ReadFile("Atm.dta"), new_atm);
    EXPECT_EQ(ReadFile("Checks.dta.bak"), old_checks);
    EXPECT_EQ(ReadFile("Atm.dta.bak"), old_atm);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("Checks.dta")));
    EXPECT_EQ(ReadFile("../profile"), kProfile);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{checks_temp}) << "the planted file stays";
    EXPECT_FALSE(fs::exists(fs::symlink_status(kCommitRecordName)));
    EXPECT_TRUE(fs::exists(fs::symlink_status(std::string(kCommitRecordName) + ".set-aside")));
    fs::current_path("..");
  }
}

// The same in a session: a save whose second rename failed stays committed, to be finished
// by the next try; meanwhile someone puts a link at the name of the temporary already
// renamed. The next save finishes the first without renaming the link into place.
TEST(PlantedCommitRecord, AFilePlantedAtARenamedTemporaryIsLeftByTheNextSaveToo) {
  testing::TempDir dir;
  EnterDataBesideAProfile();
  WriteFile("Checks.dta", "\"101\"\r\n\"10.00\"\r\n");
  WriteFile("Atm.dta", "\"  1.00\"\r\n");
  ResetState();
  LoadFiles();
  state.PreviousBalance = "20.00";
  state.atm.entries[0].amount = "  2.00";
  {
    const testing::FaultyCalls calls(2, testing::FaultyCalls::Fault::kFail, EIO, "rename");
    EXPECT_FALSE(SaveFiles().ok);
  }
  const std::string new_checks = ReadFile("Checks.dta");
  ASSERT_NE(new_checks, "\"101\"\r\n\"10.00\"\r\n") << "the first rename was made";
  std::string atm_temp;
  for (const std::string& temp : Temporaries()) {
    if (temp.rfind(".Atm.dta.", 0) == 0 && temp.find(".bak.") == std::string::npos) atm_temp = temp;
  }
  ASSERT_FALSE(atm_temp.empty());
  const std::string new_atm = ReadFile(atm_temp);
  const std::string checks_temp = ".Checks.dta." + atm_temp.substr(9);  // the same token
  fs::create_symlink("../profile", checks_temp);
  EXPECT_TRUE(SaveFiles().ok);
  EXPECT_EQ(ReadFile("Checks.dta"), new_checks);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("Checks.dta")));
  EXPECT_EQ(ReadFile("Atm.dta"), new_atm);
  EXPECT_EQ(ReadFile("Atm.dta.bak"), "\"  1.00\"\r\n");
  EXPECT_EQ(ReadFile("Checks.dta.bak"), "\"101\"\r\n\"10.00\"\r\n") << "one generation, not two";
  EXPECT_EQ(ReadFile("../profile"), kProfile);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(checks_temp))) << "left where it was";
  EXPECT_EQ(Temporaries().size(), 1u) << "only the planted link";
  EXPECT_TRUE(fs::exists(fs::symlink_status(std::string(kCommitRecordName) + ".set-aside")));
  fs::current_path("..");
  ResetState();
}

// A record that is not radid's own and cannot be moved out of the way (a folder where only
// its owner may rename it): the start is refused in one line, nothing touched.
TEST(PlantedCommitRecord, OneThatCannotBeSetAsideRefusesTheStart) {
  // Another user's record, in a folder where it cannot be moved.
  class NoMoves : public testing::OwnedByAnother {
   public:
    using OwnedByAnother::OwnedByAnother;
    int Link(const char*, const char*) override { return Refuse(); }
    int Rename(const char*, const char*) override { return Refuse(); }
    int Unlink(const char*) override { return Refuse(); }

   private:
    static int Refuse() {
      errno = EPERM;
      return -1;
    }
  };
  testing::TempDir dir;
  WriteFile("Checks.dta", "\"101\"\r\n");
  const std::string record = RecordOf({{"planted", "Checks.dta"}});
  WriteFile(kCommitRecordName, record);
  WriteFile("planted", "planted");
  std::string said;
  {
    const NoMoves seam({kCommitRecordName});
    said = RecoverInterruptedSave(DataFileNames());
  }
  EXPECT_EQ(said,
            ".radid-save belongs to another user and cannot be set aside: Operation not "
            "permitted");
  EXPECT_EQ(ReadFile(kCommitRecordName), record);
  EXPECT_EQ(ReadFile("Checks.dta"), "\"101\"\r\n");
  EXPECT_EQ(ReadFile("planted"), "planted");
}

// A record planted while radid runs (a FIFO among them) neither holds the save nor steers
// it: set aside, the save goes on as if it were not there.
TEST(PlantedCommitRecord, PlantedDuringTheSessionTheSaveSetsItAsideAndSaves) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "another user's record");
    testing::TempDir dir;
    WriteFile("victim", "someone's file");
    WriteFile("Checks.dta", "\"101\"\r\n\"10.00\"\r\n");
    ResetState();
    LoadFiles();
    state.PreviousBalance = "20.00";
    if (fifo) {
      ASSERT_EQ(::mkfifo(kCommitRecordName, 0600), 0);
    } else {
      WriteFile(kCommitRecordName, RecordOf({{"victim", "Checks.dta"}}));
    }
    const testing::OwnedByAnother seam(fifo ? std::vector<std::string>{}
                                            : std::vector<std::string>{kCommitRecordName});
    const pid_t child = ::fork();
    if (child == 0) {
      ::alarm(5);
      ::_exit(SaveFiles().ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "held";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile("victim"), "someone's file");
    EXPECT_TRUE(fs::exists(fs::symlink_status(std::string(kCommitRecordName) + ".set-aside")));
    EXPECT_NE(ReadFile("Checks.dta"), "\"101\"\r\n\"10.00\"\r\n") << "this session's files";
    ResetState();
  }
}

// A process that holds the locks a start takes for these names in `folder`, until killed;
// -1 when it could not take them.
pid_t HoldDataFiles(const std::string& folder) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    const bool ok = ::chdir(folder.c_str()) == 0 && LockDataFiles(folder, DataFileNames()).empty();
    if (::write(ready[1], ok ? "y" : "n", 1) != 1 || !ok) ::_exit(2);
    for (;;) ::pause();
  }
  char answer = 0;
  const bool ok = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
  ::close(ready[0]);
  ::close(ready[1]);
  if (!ok) ::waitpid(child, nullptr, 0);
  return ok ? child : -1;
}

// What LockDataFiles says in a child process working in `folder`, run as the user `as`
// when given (a child that cannot become that user says "setuid").
std::string LockInChild(const std::string& folder, std::optional<uid_t> as = std::nullopt) {
  return testing::SaidInChild([&]() -> std::string {
    if (as && (::setgid(*as) != 0 || ::setuid(*as) != 0)) return "setuid";
    return ::chdir(folder.c_str()) == 0 ? LockDataFiles(folder, DataFileNames()) : "chdir";
  });
}

// Folders A and B whose Checks.dta both lead to shared/checks.dta: a radid in one keeps a
// radid from the other, which would write beside that file and take its temporaries for
// leftovers. A folder whose files lead elsewhere is not kept out.
TEST(SharedTarget, TwoFoldersSharingAFileExcludeEachOther) {
  testing::TempDir dir;
  for (const char* folder : {"A", "B", "C", "shared"}) fs::create_directory(folder);
  WriteFile("shared/checks.dta", "\"101\"\r\n\"10.00\"\r\n");
  fs::create_symlink("../shared/checks.dta", "A/Checks.dta");
  fs::create_symlink("../shared/checks.dta", "B/Checks.dta");
  const pid_t holder = HoldDataFiles("A");
  ASSERT_GT(holder, 0);
  EXPECT_EQ(LockInChild("B"),
            "Checks.dta lives in ../shared, which is already open in radid "
            "(process " +
                std::to_string(holder) + ")");
  EXPECT_EQ(LockInChild("C"), "") << "nothing shared";
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(LockInChild("B"), "") << "free again once A's radid ends";
  EXPECT_EQ(ReadFile("shared/checks.dta"), "\"101\"\r\n\"10.00\"\r\n") << "no pid written into it";
}

// The seam that does something once, just before the save writes its commit record: the
// instant between the temporaries written and their renames.
class BeforeCommit : public FileCalls {
 public:
  explicit BeforeCommit(std::function<void()> act) : act_(std::move(act)) { UseFileCalls(this); }
  ~BeforeCommit() override { UseFileCalls(nullptr); }
  int Open(const char* path, int flags, mode_t mode) override {
    if (act_ && std::string(path) == kCommitRecordName && (flags & O_CREAT) != 0) {
      auto act = std::move(act_);
      act_ = nullptr;
      act();
    }
    return FileCalls::Open(path, flags, mode);
  }

 private:
  std::function<void()> act_;
};

std::string TempOf(const std::string& base, const std::string& folder = ".") {
  for (const std::string& name : Temporaries(folder)) {
    if (name.rfind("." + base + ".", 0) == 0 && name.find(".bak.") == std::string::npos) {
      return folder == "." ? name : folder + "/" + name;
    }
  }
  return {};
}

// Each save names its temporaries with a token of its own; one removed or replaced before
// the renames fails the save whole, with nothing saved, never a success.
// In a folder everyone may write to (sticky, as /tmp) where the shared file lives, a second
// user plants the lock radid takes there: a link, or a file of theirs this user cannot
// open. Either would have let two radid reach that file unexcluded (the lock skipped as if
// nothing could be written there, while the save writes its temporaries there all the
// same): the start is refused, nothing touched. Only where this user cannot write at all
// does the start go on without that lock.
TEST(SharedTarget, AnotherUsersLockWhereTheSharedFileLivesRefusesTheStart) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting as another user needs root";
  constexpr uid_t kUser = 4243;  // this user, when not root: root may open any file
  struct Case {
    const char* name;
    bool link;         // the lock planted is a link (else a file of the other user)
    bool as_user;      // radid run as kUser rather than root
    mode_t folder;     // the mode of the folder the shared file lives in
    const char* said;  // "" when the start goes on
  };
  const Case cases[] = {
      {"a link", true, false, 01777,
       "cannot lock ../shared (where Checks.dta lives): ../shared/.radid.lock is a link, not "
       "radid's own lock; nothing touched"},
      {"another user's lock file", false, true, 01777,
       "cannot lock ../shared (where Checks.dta lives): ../shared/.radid.lock belongs to another "
       "user, not radid's own lock; nothing touched"},
      // No save can write there either: nothing to guard, as before.
      {"another user's lock in a folder this user cannot write", false, true, 0755, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    ASSERT_EQ(::chmod(".", 0755), 0);
    fs::create_directory("A");
    fs::create_directory("shared");
    WriteFile("shared/checks.dta", "\"101\"\r\n\"10.00\"\r\n");
    ASSERT_EQ(::chown("shared/checks.dta", kUser, kUser), 0);
    fs::create_symlink("../shared/checks.dta", "A/Checks.dta");
    ASSERT_EQ(::chown("A", kUser, kUser), 0);
    // What the other user planted, given to them.
    if (c.link) {
      fs::create_symlink("checks.dta", "shared/.radid.lock");
    } else {
      WriteFile("shared/.radid.lock", "");
      ASSERT_EQ(::chmod("shared/.radid.lock", 0644), 0);
    }
    ASSERT_EQ(::lchown("shared/.radid.lock", kNobody, kNobody), 0);
    ASSERT_EQ(::chmod("shared", c.folder), 0);
    const std::string said =
        LockInChild("A", c.as_user ? std::optional<uid_t>(kUser) : std::nullopt);
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(ReadFile("shared/checks.dta"), "\"101\"\r\n\"10.00\"\r\n");
  }
}

// In a folder others may write to without the sticky bit (a group's shared folder), a
// second user replaces Checks.dta with a link to a file outside while radid runs, or one
// of the folder's own links with a link of theirs. The start's link checks hold for the
// save too: nothing is written through it, nothing outside is linked as a .bak.
TEST(LiveSave, ALinkPlantedWhileRadidRunsIsNotWrittenThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting as another user needs root";
  struct Case {
    const char* name;
    bool through_own_link;  // Checks.dta is this user's link to shared/checks.dta
    const char* said;
  };
  const Case cases[] = {
      {"Checks.dta replaced by a link", false,
       "Could not write Checks.dta: it is a link owned by another user in a folder others can "
       "write to - nothing was saved"},
      {"the file an own link leads to replaced by a link", true,
       "Could not write Checks.dta: it leads through ../shared/checks.dta, a link owned by "
       "another user in a folder others can write to - nothing was saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    WriteFile("victim", "only mine");
    ASSERT_EQ(::chmod("victim", 0600), 0);
    fs::create_directory("data");
    fs::create_directory("shared");
    ASSERT_EQ(::chmod("data", 0777), 0);
    ASSERT_EQ(::chmod("shared", 0777), 0);
    WriteFile("shared/checks.dta", "\"101\"\r\n\"10.00\"\r\n");
    fs::current_path("data");
    if (c.through_own_link) {
      fs::create_symlink("../shared/checks.dta", "Checks.dta");
    } else {
      WriteFile("Checks.dta", "\"101\"\r\n\"10.00\"\r\n");
    }
    ResetState();
    LoadFiles();
    state.PreviousBalance = "20.00";
    const pid_t child = ::fork();
    if (child == 0) {
      const int at = ::open(c.through_own_link ? "../shared" : ".", O_RDONLY | O_DIRECTORY);
      const char* name = c.through_own_link ? "checks.dta" : "Checks.dta";
      if (at < 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
      if (::unlinkat(at, name, 0) != 0) ::_exit(4);
      ::_exit(::symlinkat(fs::absolute("../victim").c_str(), at, name) == 0 ? 0 : 5);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const SaveResult r = SaveFiles();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, c.said);
    EXPECT_EQ(ReadFile("../victim"), "only mine");
    EXPECT_FALSE(fs::exists(fs::symlink_status("Checks.dta.bak")));
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    EXPECT_EQ(Temporaries(".."), std::vector<std::string>{});
    fs::current_path("..");
    ResetState();
  }
}

TEST(LiveSave, ATemporaryRemovedOrReplacedFailsTheSaveWithNothingSaved) {
  struct Meddling {
    const char* name;
    void (*meddle)(const std::string& temp);
  };
  const Meddling meddlings[] = {
      {"removed", [](const std::string& temp) { fs::remove(temp); }},
      {"replaced by another file",
       [](const std::string& temp) {
         fs::remove(temp);
         WriteFile(temp, "\"1\"\r\n");
       }},
      {"replaced by a link",
       [](const std::string& temp) {
         fs::remove(temp);
         fs::create_symlink("secret", temp);
       }},
  };
  for (const Meddling& m : meddlings) {
    SCOPED_TRACE(m.name);
    testing::TempDir dir;
    WriteFile("secret", "root's alone");
    WriteFile("Checks.dta", "\"101\"\r\n\"10.00\"\r\n");
    ResetState();
    LoadFiles();
    state.PreviousBalance = "20.00";
    std::string temp;
    SaveResult r;
    {
      BeforeCommit seam([&] {
        temp = TempOf("Checks.dta");
        m.meddle(temp);
      });
      r = SaveFiles();
    }
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.size(),
              std::string(".Checks.dta.").size() + 16 + std::string(".radid-new").size())
        << temp << ": a token of the save's own";
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message,
              "Could not rename Checks.dta: its temporary file was removed or replaced by "
              "something else - nothing was saved");
    EXPECT_EQ(ReadFile("Checks.dta"), "\"101\"\r\n\"10.00\"\r\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("Checks.dta")));
    EXPECT_EQ(ReadFile("secret"), "root's alone");
    EXPECT_FALSE(fs::exists(kCommitRecordName));
    EXPECT_FALSE(fs::exists("Checks.dta.bak"));
    // What this save made is gone; what something else put there is left alone.
    for (const std::string& left : Temporaries()) EXPECT_EQ(left, temp.substr(temp.rfind('/') + 1));
    // Saved again, the new content is in place, under a token of its own.
    EXPECT_TRUE(SaveFiles().ok);
    EXPECT_NE(ReadFile("Checks.dta"), "\"101\"\r\n\"10.00\"\r\n");
    ResetState();
  }
}

// Run as root in a folder others can write to: the new file gets its owner and mode on the
// open descriptor, before anything could swap its name, and a swap for a link to a
// root-only file before the rename hands nothing over and renames nothing.
TEST(LiveSave, OwnerAndModeAreSetOnTheOpenFileAndOnlyItIsRenamed) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  testing::TempDir dir;
  ASSERT_EQ(::chmod(".", 0777), 0);
  WriteFile("secret", "root's alone");
  ASSERT_EQ(::chmod("secret", 0600), 0);
  WriteFile("Checks.dta", "\"101\"\r\n\"10.00\"\r\n");
  ASSERT_EQ(::chown("Checks.dta", kNobody, kNobody), 0);
  ASSERT_EQ(::chmod("Checks.dta", 0640), 0);
  ResetState();
  LoadFiles();
  state.PreviousBalance = "20.00";
  struct stat temp_stat {};
  {
    BeforeCommit seam([&] { ASSERT_EQ(::lstat(TempOf("Checks.dta").c_str(), &temp_stat), 0); });
    ASSERT_TRUE(SaveFiles().ok);
  }
  EXPECT_EQ(temp_stat.st_uid, kNobody) << "owned by the file's owner before its rename";
  EXPECT_EQ(temp_stat.st_mode & 07777, 0640u);
  struct stat st {};
  ASSERT_EQ(::stat("Checks.dta", &st), 0);
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // The temporary swapped for a link to root's file between its writing and its rename.
  SaveResult r;
  {
    BeforeCommit seam([] {
      const std::string temp = TempOf("Checks.dta");
      fs::remove(temp);
      fs::create_symlink("secret", temp);
    });
    state.PreviousBalance = "30.00";
    r = SaveFiles();
  }
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(::lstat("secret", &st), 0);
  EXPECT_EQ(st.st_uid, 0u) << "root's file stays root's";
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(ReadFile("secret"), "root's alone");
  ASSERT_EQ(::lstat("Checks.dta", &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode)) << "no link renamed onto it";
  EXPECT_EQ(st.st_uid, kNobody);
  ResetState();
}

}  // namespace
}  // namespace radid

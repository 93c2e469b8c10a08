// A save killed or failing at each of its file calls, then a fresh start: the folder holds
// the old set of files or the new one, never a mix, no temporary left, the .bak files as
// promised, and what the save said about itself true.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "store/files.h"
#include "store/safe_write.h"
#include "store/state.h"
#include "support/faulty_calls.h"
#include "support/scenario.h"

namespace radid {
namespace {

namespace fs = std::filesystem;
using testing::FaultyCalls;
using testing::ReadFile;
using testing::WriteFile;
using Fault = FaultyCalls::Fault;

// Every entry under the case folder: a regular file by its bytes, a link by where it points.
using Snapshot = std::map<std::string, std::string>;

void Add(const fs::path& root, const fs::path& folder, Snapshot* s) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(root).string();
    const fs::file_status st = entry.symlink_status();
    if (fs::is_symlink(st)) {
      (*s)[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_directory(st)) {
      (*s)[name] = "folder";
      Add(root, entry.path(), s);
    } else {
      (*s)[name] = "file " + ReadFile(entry.path().string());
    }
  }
}

Snapshot Take(const fs::path& root) {
  Snapshot s;
  Add(root, root, &s);
  return s;
}

std::string Describe(const Snapshot& s) {
  std::string out;
  for (const auto& [name, what] : s) out += "  " + name + ": " + what.substr(0, 40) + "\n";
  return out;
}

// The data folder is "data" inside the case folder; what is outside it must never change.
struct Layout {
  const char* name;
  std::function<void()> make;  // run inside the data folder
  // Run once the files are loaded: something changing the folder while radid runs.
  std::function<void()> after_load = [] {};
};

void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

void OldSet() {
  WriteFile("Atm.dta", testing::AmountsFile(2));
  WriteFile("Radid.cfg", "1,2,3,4\r\n");
}

const Layout kLayouts[] = {
    {"FourFilesAndOlderGenerations",
     [] {
       OldSet();
       WriteFile("Checks.dta", testing::NumberedChecks(3));
       WriteFile("Dep.dta", testing::AmountsFile(1));
       WriteFile("Checks.dta.bak", "an older generation of the checks");
       WriteFile("Atm.dta.bak", "an older generation of the withdrawals");
     }},
    // A linked data file elsewhere, .bak names that are links (to a file outside the folder,
    // to nothing, to themselves), and a data file removed while radid runs: a file of the
    // set new to the folder.
    {"LinksAndAMissingFile",
     [] {
       OldSet();
       fs::create_directory("../elsewhere");
       WriteFile("../elsewhere/real.dta", testing::NumberedChecks(3));
       fs::create_symlink("../elsewhere/real.dta", "Checks.dta");
       WriteFile("../victim", "someone else's file");
       fs::create_symlink("../victim", "Atm.dta.bak");
       fs::create_symlink("nowhere", "Checks.dta.bak");
       fs::create_symlink("Radid.cfg.bak", "Radid.cfg.bak");
     },
     [] { fs::remove("Dep.dta"); }},
    // More withdrawals than the register holds: the lines past it are copied from the file
    // as loaded into the new one, through the same calls.
    {"LinesBeyondARegister",
     [] {
       OldSet();
       WriteFile("Atm.dta", testing::AmountsFile(23));
       WriteFile("Checks.dta", testing::NumberedChecks(3));
     },
     [] {}},
};

// What the saving process reports back.
struct Report {
  bool finished = false;  // false: ended at the chosen call
  bool fired = false;     // the chosen call was reached
  bool ok = false;
  std::string message;
  bool retry_ok = false;  // a second save, with nothing failing, succeeded
};

// A case folder with the layout, the program's state loaded from it, the working folder
// inside it for as long as it lives.
class Case {
 public:
  // As a first start leaves it: every data file there.
  explicit Case(const Layout& layout) {
    fs::create_directory("data");
    fs::current_path("data");
    layout.make();
    ResetState();
    LoadFiles();
    ResetState();
    layout.after_load();
  }
  ~Case() { fs::current_path(".."); }
  static fs::path Root() { return fs::current_path().parent_path(); }
};

// Loads the folder, adds a check and ticks the first ATM withdrawal, and saves with call
// `at` disturbed; with `retry` a failed save is tried once more with nothing failing.
Report SaveInChild(const Layout& layout, int at, Fault fault, int error, bool retry) {
  auto save = [&] {
    ResetState();
    LoadFiles();
    layout.after_load();
    state.checks.entries[static_cast<std::size_t>(state.checks.count)].number = " 150";
    state.checks.entries[static_cast<std::size_t>(state.checks.count)].amount =
        testing::Money(4200);
    ++state.checks.count;
    state.atm.entries[0].mark = std::string(1, kClearingMark);
    Report rep;
    SaveResult r;
    {
      FaultyCalls calls(at, fault, error);
      r = SaveFiles();
      rep.fired = calls.Fired();
    }
    rep.finished = true;
    rep.ok = r.ok;
    rep.message = r.message;
    rep.retry_ok = retry && !r.ok && SaveFiles().ok;
    ResetState();
    return rep;
  };
  // A failing call leaves the process running: the save runs here. Only an ending needs a
  // process of its own.
  if (fault != Fault::kKill) return save();
  const pid_t child = ::fork();
  if (child == 0) {
    save();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  Report rep;
  rep.fired = WIFEXITED(status) && WEXITSTATUS(status) == FaultyCalls::kKilledStatus;
  rep.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return rep;
}

// The start-up recovery in a child, with call `at` ending it. False when it did not end there.
bool RecoveryKilledAt(int at) {
  const pid_t child = ::fork();
  if (child == 0) {
    FaultyCalls calls(at, Fault::kKill);
    RecoverInterruptedSave(DataFileNames());
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == FaultyCalls::kKilledStatus;
}

// A fresh start: the recovery, then the files loaded. What the folder holds once the
// recovery is done, and the number of checks the start shows.
struct Start {
  Snapshot folder;
  int checks = 0;
};
Start FreshStart() {
  Start s;
  EXPECT_EQ(RecoverInterruptedSave(DataFileNames()), "");
  s.folder = Take(Case::Root());
  ResetState();
  LoadFiles();
  s.checks = state.checks.count;
  ResetState();
  return s;
}

struct Outcomes {
  Snapshot before, after;  // the old set, the set a complete save leaves
  int calls = 0;           // the file calls a save makes
};

Outcomes Reference(const Layout& layout) {
  testing::TempDir dir;
  Case c(layout);
  Outcomes o;
  o.before = Take(Case::Root());
  const Report r = SaveInChild(layout, 0, Fault::kNone, 0, false);
  EXPECT_TRUE(r.ok) << r.message;
  o.after = Take(Case::Root());
  // The file calls a save makes, counted by a seam that disturbs nothing.
  {
    testing::TempDir again;
    Case c2(layout);
    ResetState();
    LoadFiles();
    layout.after_load();
    FaultyCalls calls(0, Fault::kNone);
    EXPECT_TRUE(SaveFiles().ok);
    o.calls = calls.Calls();
    ResetState();
  }
  return o;
}

class SaveCrash : public ::testing::TestWithParam<Layout> {};

TEST_P(SaveCrash, ACompleteSaveGivesTheNewSetWithTheOldOneAsBak) {
  const Outcomes o = Reference(GetParam());
  ASSERT_NE(o.before, o.after);
  for (const auto& [name, what] : o.after) {
    EXPECT_EQ(name.find("radid-"), std::string::npos) << "left behind: " << name;
    EXPECT_NE(name, std::string("data/") + kCommitRecordName);
  }
  // Every data file that existed has its old bytes as a regular NAME.bak.
  for (const char* name : {"Checks.dta", "Atm.dta", "Dep.dta", "Radid.cfg"}) {
    if (o.before.count(std::string("data/") + name) == 0) {
      EXPECT_EQ(o.after.count(std::string("data/") + name + ".bak"), 0u) << "no generation";
      continue;
    }
    const std::string data = std::string("data/") + name;
    std::string old = o.before.at(data);
    if (old.rfind("link to ", 0) == 0) old = o.before.at("elsewhere/real.dta");
    EXPECT_EQ(o.after.at(data + ".bak"), old) << name;
  }
  // Nothing outside the folder changed, but the file a data link points to.
  if (o.before.count("victim") != 0) {
    EXPECT_EQ(o.after.at("victim"), o.before.at("victim"));
    EXPECT_EQ(o.after.at("data/Checks.dta"), o.before.at("data/Checks.dta")) << "still a link";
  }
  EXPECT_GT(o.calls, 20);
}

struct FaultKind {
  const char* name;
  Fault fault;
  int error;
};
const FaultKind kFaults[] = {
    {"killed", Fault::kKill, 0},
    {"failing with EIO", Fault::kFail, EIO},
    {"failing with ENOSPC", Fault::kFail, ENOSPC},
};

TEST_P(SaveCrash, EveryCallKilledOrFailingLeavesOneWholeSetAndATrueMessage) {
  const Outcomes o = Reference(GetParam());
  ASSERT_GT(o.calls, 0);
  for (const FaultKind& f : kFaults) {
    for (int at = 1; at <= o.calls; ++at) {
      for (const bool retry : {false, true}) {
        if (retry && f.fault == Fault::kKill) continue;
        SCOPED_TRACE(std::string(f.name) + " at call " + std::to_string(at) +
                     (retry ? ", then saved again" : ""));
        testing::TempDir dir;
        Case c(GetParam());
        const Report r = SaveInChild(GetParam(), at, f.fault, f.error, retry);
        ASSERT_TRUE(r.fired);
        const Snapshot mid = Take(Case::Root());
        if (f.fault == Fault::kFail) {
          ASSERT_TRUE(r.finished);
          const std::string reason = std::strerror(f.error);
          if (r.ok) {
            // A failure the save could step round (a leftover it could not remove after the
            // save was complete): the new set is in place.
            EXPECT_EQ(mid.at("data/Checks.dta"), o.after.at("data/Checks.dta"));
          } else {
            EXPECT_EQ(r.message.rfind("Could not ", 0), 0u) << r.message;
            EXPECT_NE(r.message.find(": " + reason + " - "), std::string::npos) << r.message;
          }
          if (!r.ok && r.message.find("nothing was saved") != std::string::npos && !retry) {
            EXPECT_EQ(mid, o.before) << r.message << "\n" << Describe(mid);
          }
        }
        const Start start = FreshStart();
        const Snapshot& end = start.folder;
        const int checks = start.checks;
        const bool old_set = end == o.before, new_set = end == o.after;
        EXPECT_TRUE(old_set || new_set) << r.message << "\n" << Describe(end);
        EXPECT_EQ(checks, new_set ? 4 : 3);
        if (r.ok || r.retry_ok) {
          EXPECT_TRUE(new_set) << r.message;
        }
        if (retry) {
          EXPECT_TRUE(r.ok || r.retry_ok) << r.message;
        }
        if (!r.ok && r.message.find("nothing was saved") != std::string::npos && !retry) {
          EXPECT_TRUE(old_set) << r.message;
        }
        if (!r.ok && r.message.find("nothing was saved") == std::string::npos &&
            f.fault == Fault::kFail) {
          EXPECT_TRUE(new_set) << "the message promised the save: " << r.message;
        }
      }
    }
  }
}

// Copies the case folder's entries (links as links) into `to`, or back.
void CopyEntries(const fs::path& from, const fs::path& to) {
  for (const auto& entry : fs::directory_iterator(from)) {
    if (entry.path().filename() == "saved") continue;
    fs::copy(entry.path(), to / entry.path().filename(),
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
}

// The case folder put back as it was kept aside in `saved`, the data folder entered again.
void RestoreFrom(const fs::path& root, const fs::path& saved) {
  for (const auto& entry : fs::directory_iterator(root)) {
    if (entry.path().filename() != "saved") fs::remove_all(entry.path());
  }
  CopyEntries(saved, root);
  fs::current_path(root / "data");
}

// The folder as a killed save left it, kept aside in `saved` for every recovery tried on it.
fs::path KeepAside(const fs::path& root) {
  const fs::path saved = root / "saved";
  fs::create_directory(saved);
  CopyEntries(root, saved);
  return saved;
}

Snapshot WithoutSaved(Snapshot snap) {
  for (auto it = snap.begin(); it != snap.end();) {
    it = it->first.rfind("saved", 0) == 0 ? snap.erase(it) : std::next(it);
  }
  return snap;
}

// Whether the save left a whole commit record: only then has a recovery anything to
// finish (any other start only removes what the save left, as the matrix shows).
bool Committed() {
  const std::string record = ReadFile(kCommitRecordName);
  return record.size() >= 4 && record.compare(record.size() - 4, 4, "end\n") == 0;
}

// The recovery does not depend on what the files hold: the layouts of plain files and of
// links cover it.
class RecoveryCrash : public SaveCrash {};

TEST_P(RecoveryCrash, ARecoveryKilledAtAnyCallIsFinishedByTheNextStart) {
  const Outcomes o = Reference(GetParam());
  for (int at = 1; at <= o.calls; ++at) {
    testing::TempDir dir;
    Case c(GetParam());
    SaveInChild(GetParam(), at, Fault::kKill, 0, false);
    if (!Committed()) continue;
    const fs::path root = Case::Root(), saved = KeepAside(root);
    const Snapshot expected = WithoutSaved(FreshStart().folder);
    for (int recovery_at = 1;; ++recovery_at) {
      SCOPED_TRACE("save killed at call " + std::to_string(at) + ", its recovery at call " +
                   std::to_string(recovery_at));
      RestoreFrom(root, saved);
      const bool killed = RecoveryKilledAt(recovery_at);
      const Snapshot end = WithoutSaved(FreshStart().folder);
      EXPECT_EQ(end, expected) << Describe(end);
      if (!killed) break;
    }
  }
}

// A recovery whose call fails: it says why in one line and touches nothing more, or steps
// round a leftover it could not remove; the next start finishes the same way in either case.
TEST_P(RecoveryCrash, ARecoveryThatFailsSaysWhyAndTheNextStartFinishes) {
  const Outcomes o = Reference(GetParam());
  for (int at = 1; at <= o.calls; ++at) {
    testing::TempDir dir;
    Case c(GetParam());
    SaveInChild(GetParam(), at, Fault::kKill, 0, false);
    if (!Committed()) continue;
    const fs::path root = Case::Root(), saved = KeepAside(root);
    for (int recovery_at = 1;; ++recovery_at) {
      SCOPED_TRACE("save killed at call " + std::to_string(at) + ", its recovery failing at " +
                   std::to_string(recovery_at));
      RestoreFrom(root, saved);
      std::string said;
      bool fired = false;
      {
        FaultyCalls calls(recovery_at, Fault::kFail, EIO);
        said = RecoverInterruptedSave(DataFileNames());
        fired = calls.Fired();
      }
      if (!said.empty()) {
        // "cannot finish the save that was interrupted: could not rename Atm.dta: ...", or
        // "cannot read .radid-save: ..." when the record itself cannot be read.
        EXPECT_TRUE(said.rfind("cannot finish the save that was interrupted: could not ", 0) == 0 ||
                    said.rfind(std::string("cannot read ") + kCommitRecordName + ": ", 0) == 0)
            << said;
        EXPECT_NE(said.find("Input/output error"), std::string::npos) << said;
        EXPECT_TRUE(fs::exists(kCommitRecordName)) << "kept for the next start";
      }
      const Snapshot end = WithoutSaved(FreshStart().folder);
      EXPECT_EQ(end, o.after) << Describe(end);
      if (!fired) break;
    }
  }
}

std::string LayoutName(const ::testing::TestParamInfo<Layout>& param_info) {
  return param_info.param.name;
}
INSTANTIATE_TEST_SUITE_P(Layouts, SaveCrash, ::testing::ValuesIn(kLayouts), LayoutName);
INSTANTIATE_TEST_SUITE_P(Layouts, RecoveryCrash, ::testing::Values(kLayouts[0], kLayouts[1]),
                         LayoutName);

}  // namespace
}  // namespace radid

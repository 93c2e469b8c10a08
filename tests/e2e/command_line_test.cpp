// The real binary's command line: help and version in a pipe without taking the terminal,
// mistakes refused before anything is touched, the data folder argument, and the manual
// found where it was installed or in the source tree.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "e2e/steps.h"

namespace radid::e2e {
namespace {

namespace fs = std::filesystem;

// Drives the built radid binary in two ways. RunInPipe forks it with a fresh pseudo-terminal as
// keyboard and pipes for its output, waits for it to end and hands back an Outcome; the help,
// version and refusal tests compare that with expected text and status. The tests that need a
// screen go through TmuxDriver instead, reaching the main screen before they type. Both kinds list
// folders with Names, so a file created in the wrong place, or at all when radid should refuse,
// fails the test.
std::string ReadAll(int fd) {
  std::string text;
  char buf[4096];
  // Both end of file (0) and an error (-1) end the loop, and what was read until then is kept.
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
    text.append(buf, static_cast<std::size_t>(n));
  return text;
}

struct Outcome {
  // Stays -1 when the set-up in RunInPipe fails, and is -1 too when a signal ended the program.
  int status = -1;
  std::string out, err;
  bool terminal_untouched = false;  // no byte written to it and its modes as they were
};

// Runs the program in dir with its keyboard on a terminal and its output into a pipe, as
// `radid --help | less` has it.
Outcome RunInPipe(const std::string& dir, const std::vector<std::string>& args,
                  const char* radid_dir = nullptr) {
  Outcome o;
  int out_pipe[2], err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return o;
  // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
  const int pty = posix_openpt(O_RDWR | O_NOCTTY);
  if (pty < 0 || grantpt(pty) != 0 || unlockpt(pty) != 0) return o;
  const int tty = open(ptsname(pty), O_RDWR | O_NOCTTY);
  termios before{}, after{};
  if (tty < 0 || tcgetattr(tty, &before) != 0) return o;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(tty, STDIN_FILENO);
    dup2(out_pipe[1], STDOUT_FILENO);
    dup2(err_pipe[1], STDERR_FILENO);
    // Relative arguments such as 'missing' and 'plain' are looked up from here. The codes 99 and
    // 98 tell a failed chdir or execv from radid's own 0 and 2.
    if (chdir(dir.c_str()) != 0) _exit(99);
    setenv("TERM", "xterm", 1);
    if (radid_dir != nullptr) {
      setenv("RADID_DIR", radid_dir, 1);
    } else {
      // A value inherited from the environment of whoever runs the tests would otherwise choose
      // the folder.
      unsetenv("RADID_DIR");
    }
    std::vector<char*> argv = {const_cast<char*>("radid")};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(RADID_BINARY, argv.data());
    // Reached only when execv fails. _exit leaves without running the exit handlers or flushing
    // the stdio buffers copied from the test process.
    _exit(98);
  }
  // The parent must drop its write ends before reading: while one is open, ReadAll never sees the
  // end of the pipe.
  close(out_pipe[1]);
  close(err_pipe[1]);
  o.out = ReadAll(out_pipe[0]);
  o.err = ReadAll(err_pipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // With nothing written to the terminal, a blocking read would wait forever, since tty is still
  // open here; non-blocking, it fails at once, and that failure is the proof that no byte came.
  fcntl(pty, F_SETFL, O_NONBLOCK);
  char byte;
  o.terminal_untouched = read(pty, &byte, 1) < 0 && tcgetattr(tty, &after) == 0 &&
                         after.c_lflag == before.c_lflag && after.c_iflag == before.c_iflag &&
                         after.c_oflag == before.c_oflag;
  close(out_pipe[0]);
  close(err_pipe[0]);
  close(tty);
  close(pty);
  return o;
}

// A folder that cannot be opened gives an empty set rather than an exception.
std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) names.insert(e.path().filename().string());
  return names;
}

TEST(CommandLine, AnswersInAPipeOrRefusesWithoutTouchingAnything) {
  const std::string usage_start = "Usage: radid [OPTION]... [FOLDER]\n";
  const std::string try_help = "Try 'radid --help'.\n";
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string out;  // its start
    std::string err;  // all of it
    // Null runs the case with RADID_DIR removed, not empty.
    const char* radid_dir = nullptr;
  } cases[] = {
      {"--help", {"--help"}, 0, usage_start, ""},
      {"-h", {"-h"}, 0, usage_start, ""},
      {"help with a folder that is not there", {"missing", "--help"}, 0, usage_start, ""},
      {"--version", {"--version"}, 0, "radid 1.01\n", ""},
      {"-V", {"-V"}, 0, "radid 1.01\n", ""},
      {"an unknown option", {"--colour"}, 2, "", "radid: unknown option '--colour'\n" + try_help},
      {"an unknown short option", {"-x"}, 2, "", "radid: unknown option -- 'x'\n" + try_help},
      {"a stray argument",
       {"a", "b"},
       2,
       "",
       "radid: unexpected argument 'b' (only one FOLDER)\n" + try_help},
      {"a missing folder", {"missing"}, 2, "", "radid: no such folder: 'missing'\n"},
      {"a file as the folder", {"plain"}, 2, "", "radid: not a folder: 'plain'\n"},
      {"-q with a missing folder", {"-q", "missing"}, 2, "", "radid: no such folder: 'missing'\n"},
      {"--quick with an argument",
       {"--quick=1"},
       2,
       "",
       "radid: option '--quick' takes no argument\n" + try_help},
      {"RADID_DIR missing", {}, 2, "", "radid: RADID_DIR: no such folder: 'missing'\n", "missing"},
      {"RADID_DIR a file", {"-q"}, 2, "", "radid: RADID_DIR: not a folder: 'plain'\n", "plain"},
      {"RADID_DIR below a file",
       {},
       2,
       "",
       "radid: RADID_DIR: cannot use the folder 'plain/x': Not a directory\n",
       "plain/x"},
      {"the history of a missing RADID_DIR",
       {"--history"},
       2,
       "",
       "radid: RADID_DIR: no such folder: 'missing'\n",
       "missing"},
      {"a FOLDER given, RADID_DIR not looked at",
       {"nowhere"},
       2,
       "",
       "radid: no such folder: 'nowhere'\n",
       "plain"},
      {"help with a missing RADID_DIR", {"--help"}, 0, usage_start, "", "missing"},
  };
  for (const auto& c : cases) {
    // A new folder for each case, holding just the file 'plain', so that nothing left by one case
    // can hide in the next.
    const Folder folder;
    ASSERT_FALSE(folder.path.empty());
    { std::ofstream(folder.path + "/plain") << "x"; }
    const Outcome o = RunInPipe(folder.path, c.args, c.radid_dir);
    EXPECT_EQ(o.status, c.status) << c.name;
    EXPECT_EQ(o.out.substr(0, c.out.size()), c.out) << c.name << ": " << o.out;
    // An empty prefix matches any output, so the refusals need this second check that stdout
    // stayed empty.
    if (c.out.empty()) {
      EXPECT_EQ(o.out, "") << c.name;
    }
    EXPECT_EQ(o.err, c.err) << c.name;
    EXPECT_TRUE(o.terminal_untouched) << c.name;
    // Neither a data file nor a lock file may appear, even where the folder argument was fine to
    // look at.
    EXPECT_EQ(Names(folder.path), std::set<std::string>{"plain"}) << c.name;
  }
}

TEST(CommandLine, HelpNamesTheManualTheBuildFolderProgramReads) {
  const Folder folder;
  const Outcome o = RunInPipe(folder.path, {"--help"});
  // The line breaks on both sides make the path fill a whole line after its two spaces, so a
  // longer path containing it does not match.
  EXPECT_NE(o.out.find("\n  " + std::string(RADID_SOURCE_DIR) + "/docs/RadidDoc.hlp\n"),
            std::string::npos)
      << o.out;
}

// What a run leaves in its data folder: the four data files and the folder's lock file.
const std::set<std::string> kDataFiles = {".radid.lock", "Atm.dta", "Checks.dta", "Dep.dta",
                                          "Radid.cfg"};

TEST(CommandLine, WorksInTheFolderItIsGiven) {
  TmuxOptions options;
  options.args = {"books"};  // relative to the folder it is started in
  TmuxDriver t(options);
  // Made before the start, because radid refuses a folder that is not there.
  fs::create_directory(t.DataDir() + "/books");
  ASSERT_TRUE(ReachMainScreen(t));
  // All five files exist as soon as the main screen is up, before anything is saved.
  EXPECT_EQ(Names(t.DataDir() + "/books"), kDataFiles);
  // The last two digits are cents: 1250 shows as 12.50.
  t.SendText("1250");
  t.Press("<Enter>");
  ASSERT_TRUE(Shows(t, 4, 25, "    12.50"));
  ASSERT_TRUE(Escape(t, 12, 25, "Are you sure you want to QUIT"));
  t.Press("y");
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(t.ExitStatus(), 0);
  std::ifstream in(t.DataDir() + "/books/Checks.dta", std::ios::binary);
  const std::string checks((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(checks.find("12.50"), std::string::npos) << checks;
  // Nothing was written to the folder radid was started in, only to the one it was given.
  EXPECT_EQ(Names(t.DataDir()), std::set<std::string>{"books"});
}

std::string FirstManualLine() {
  std::ifstream in(std::string(RADID_SOURCE_DIR) + "/docs/RadidDoc.hlp", std::ios::binary);
  std::string line;
  std::getline(in, line);
  // getline takes off the '\n' only, so a CRLF line would keep a '\r' that is no part of the text
  // on screen.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// F10 shows the manual's first page and leaves no RadidDoc.hlp in the data folder.
void ExpectManualShown(TmuxDriver& t) {
  // A failed ASSERT returns from this helper alone and not from the test that called it, so both
  // callers make it their last step.
  ASSERT_TRUE(ReachMainScreen(t));
  t.Press("<F10>");
  ASSERT_TRUE(Shows(t, 1, 34, "< H E L P >"));
  const std::string first = FirstManualLine();
  // FirstManualLine gives an empty string when the manual cannot be read.
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(Shows(t, 3, 2, first));
  EXPECT_FALSE(t.FileExists("RadidDoc.hlp"));
  ASSERT_TRUE(Escape(t, 19, 3, "F10> Help"));
  EXPECT_EQ(Names(t.DataDir()), kDataFiles);
}

TEST(Manual, TheProgramInItsBuildFolderShowsTheSourceTreesManual) {
  TmuxDriver t;
  ExpectManualShown(t);
}

TEST(Manual, AnInstalledProgramShowsTheInstalledManualInAnyFolder) {
  const Folder prefix;
  ASSERT_FALSE(prefix.path.empty());
  // The install step runs on the folder holding the binary, so RADID_BINARY must lie at the top of
  // the CMake build tree.
  const std::string build_dir = fs::path(RADID_BINARY).parent_path().string();
  // The single quotes keep paths with spaces whole in the shell. Only stdout is dropped, so
  // cmake's errors still show.
  const std::string install =
      "cmake --install '" + build_dir + "' --prefix '" + prefix.path + "' --strip >/dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0) << install;
  ASSERT_TRUE(fs::exists(prefix.path + "/share/radid/RadidDoc.hlp"));
  ASSERT_TRUE(fs::exists(prefix.path + "/share/man/man1/radid.1"));
  TmuxOptions options;
  // Runs the installed copy instead of the one in the build folder.
  options.program = prefix.path + "/bin/radid";
  TmuxDriver t(options);
  ExpectManualShown(t);
}

}  // namespace
}  // namespace radid::e2e

/*
 * Drives the program in two ways. The screen steps press a key and then wait for text at a fixed
 * place, so the next key goes out only after the expected screen is drawn; a miss returns a
 * failure holding the last capture. RunWith instead forks the program directly with chosen
 * descriptors and reports its exit status and error text.
 */
#include "e2e/steps.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace radid::e2e {

Folder::Folder() {
  std::string t = (std::filesystem::temp_directory_path() / "radid-e2e-XXXXXX").string();
  // mkdtemp fills in the X's in place; path stays empty if it fails, so callers can check it.
  if (mkdtemp(t.data()) != nullptr) path = t;
}

Folder::~Folder() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!path.empty()) std::filesystem::remove_all(path, ec);
}

::testing::AssertionResult ReachMainScreen(TmuxDriver& t) {
  if (!t.Start()) return ::testing::AssertionFailure() << "tmux did not start";
  if (!t.WaitForTextAt(23, 4, "Version 1.01")) {
    return ::testing::AssertionFailure() << "no version screen\n" << t.LastCapture().Dump();
  }
  t.Press(" ");
  if (!t.WaitForTextAt(24, 55, "Press any key to continue")) {
    return ::testing::AssertionFailure() << "no start-up notice\n" << t.LastCapture().Dump();
  }
  t.Press(" ");
  // Needs both the last heading and the menu entry, so a half-drawn frame does not pass.
  if (!t.WaitFor([](const PaneCapture& c) {
        return c.Text(3, 70, 8) == "Deposits" && c.Text(19, 3, 9) == "F10> Help";
      })) {
    return ::testing::AssertionFailure() << "no main screen\n" << t.LastCapture().Dump();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Shows(TmuxDriver& t, int row, int col, const std::string& text) {
  if (t.WaitForTextAt(row, col, text)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no '" << text << "' at " << row << "," << col << "\n"
                                       << t.LastCapture().Dump();
}

Outcome RunWith(End in, End out, const std::string& dir, const char* term) {
  int err_pipe[2], out_pipe[2];
  if (pipe(err_pipe) != 0 || pipe(out_pipe) != 0) return {};
  const int pty = posix_openpt(O_RDWR | O_NOCTTY);
  if (pty < 0 || grantpt(pty) != 0 || unlockpt(pty) != 0) return {};
  const std::string pts = ptsname(pty);
  const pid_t pid = fork();
  if (pid == 0) {
    const int tty = open(pts.c_str(), O_RDWR | O_NOCTTY);
    const int null_in = open("/dev/null", O_RDONLY);
    dup2(in == End::kTerminal ? tty : null_in, STDIN_FILENO);
    dup2(out == End::kTerminal ? tty
                               : (out == End::kPipe ? out_pipe[1] : open("/dev/null", O_WRONLY)),
         STDOUT_FILENO);
    dup2(err_pipe[1], STDERR_FILENO);
    // _exit skips the exit handlers and stdio buffers copied from the test process.
    if (chdir(dir.c_str()) != 0) _exit(99);
    setenv("TERM", term, 1);
    execl(RADID_BINARY, "radid", static_cast<char*>(nullptr));
    _exit(98);
  }
  // The read loop below sees end of file only once every write end is closed, including this one.
  close(err_pipe[1]);
  close(out_pipe[1]);
  Outcome o;
  char buf[512];
  for (ssize_t n; (n = read(err_pipe[0], buf, sizeof buf)) > 0;)
    o.err.append(buf, static_cast<std::size_t>(n));
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by a signal gives -1, the same as a run that never started.
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  close(err_pipe[0]);
  close(out_pipe[0]);
  close(pty);
  return o;
}

::testing::AssertionResult Escape(TmuxDriver& t, int row, int col, const std::string& then) {
  t.Press("<Esc>");
  if (t.WaitForTextAt(row, col, then)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "after Esc, no \"" << then << "\"\n"
                                       << t.LastCapture().Dump();
}

}  // namespace radid::e2e

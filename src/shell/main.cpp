// The program on a real terminal: the terminal machine installed, start-up, the key loop.

#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/machine.h"
#include "platform/tty/terminal.h"
#include "shell/startup.h"
#include "store/data_folder.h"
#include "store/files.h"
#include "store/safe_write.h"

namespace {

// The data folder as the user knows it.
std::string ShownFolder() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) != nullptr ? std::string(buf) : std::string(".");
}

// Before any data file is read: the folder is taken for this process alone, a save an
// earlier run could not finish is finished (or undone), and no planted link is followed.
// The empty text, or the one line that refuses the folder.
std::string TakeDataFolder(const std::string& shown) {
  std::string error = radid::LockDataFolder(shown);
  if (error.empty()) error = radid::RefusedDataLink(radid::DataFileNames());
  if (error.empty()) error = radid::RecoverInterruptedSave(radid::DataFileNames());
  return error;
}

}  // namespace

int main() {
  // Before anything else, and touching no file.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("radid: needs a terminal: run it in an 80 x 25 terminal window\n", stderr);
    return 1;
  }
  radid::platform::tty::Terminal terminal;
  std::string error;
  if (!terminal.Open(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Only once the terminal is known to work, so that a refused terminal leaves no lock
  // file behind; before any data file is read.
  if (error = TakeDataFolder(ShownFolder()); !error.empty()) {
    terminal.Close();
    std::fprintf(stderr, "radid: %s\n", error.c_str());
    return 1;
  }
  radid::platform::Install(&terminal.Video(), &terminal, &terminal);
  radid::StartUp();
  const bool quit = radid::KeyLoop();
  radid::platform::Uninstall();
  const int sig = terminal.EndSignal();
  terminal.Close();
  if (quit) return 0;
  return 128 + (sig != 0 ? sig : SIGHUP);
}

// The program on a real terminal: the command line, the data folder, the terminal machine
// installed, start-up, the key loop.

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "platform/program_path.h"
#include "platform/tty/terminal.h"
#include "settings/manual_location.h"
#include "shell/command_line.h"
#include "shell/key_loop.h"
#include "shell/startup.h"
#include "statement/history.h"
#include "statement/statement.h"
#include "statement/statement_import.h"
#include "statement/statement_text.h"
#include "store/data_folder.h"
#include "store/files.h"
#include "store/safe_write.h"
#include "store/state.h"

namespace {

// Exit status of a command line that cannot be run (a wrong option, a missing folder).
constexpr int kUsageError = 2;

// The data folder as the user named it; the current folder's path when none was given.
std::string ShownFolder(const std::optional<std::string>& given) {
  if (given) return *given;
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) != nullptr ? std::string(buf) : std::string(".");
}

// The full path of a folder, for the line that says where a new checkbook was made; the
// name itself when it cannot be resolved.
std::string FullPath(const char* folder) {
  char buf[PATH_MAX];
  return ::realpath(folder, buf) != nullptr ? std::string(buf) : std::string(folder);
}

// Before any data file is read: the folder is taken for this process alone (and every
// folder a linked data file lives in), a save an earlier run could not finish is finished
// (or undone), and no planted link is followed, as the files stand once that is done. The
// empty text, or the one line that refuses the folder.
std::string TakeDataFolder(const std::string& shown) {
  // History.csv is written by the same save: a link planted in its place is refused too,
  // and its temporary goes with the others' when that save never reached its commit.
  std::vector<std::string> names = radid::DataFileNames();
  names.push_back(radid::kHistoryFileName);
  std::string error = radid::LockDataFiles(shown, names);
  if (error.empty()) error = radid::RecoverInterruptedSave(names);
  if (error.empty()) error = radid::RefusedDataLink(names);
  return error;
}

// A message for standard error: names from outside (a folder, a file, TERM) may hold
// anything, so no control character of theirs reaches the terminal.
std::string ForTerminal(const std::string& text) {
  return radid::TerminalText(text, radid::platform::tty::DescribeTextOutput(STDERR_FILENO).utf8);
}

// The full-screen program in the current folder (`shown` as the user knows it); returns
// the exit status.
int RunOnTerminal(const std::string& shown, bool quick) {
  radid::platform::tty::Terminal terminal;
  std::string error;
  if (!terminal.Open(error)) {
    std::fprintf(stderr, "%s\n", ForTerminal(error).c_str());
    return 1;
  }
  // Only once the terminal is known to work, so that a refused terminal leaves no lock
  // file behind; before any data file is read.
  if (error = TakeDataFolder(shown); !error.empty()) {
    terminal.Close();
    std::fprintf(stderr, "radid: %s\n", ForTerminal(error).c_str());
    return 1;
  }
  // Every check that can refuse the start has passed: only now does the terminal leave
  // its normal modes and show the program's screen.
  terminal.TakeOver();
  radid::platform::Install(&terminal.Video(), &terminal, &terminal);
  radid::StartOptions start;
  start.quick = quick;
  start.folder_path = FullPath(".");
  radid::StartUp(start);
  const bool quit = radid::RunKeyLoop();
  radid::platform::Uninstall();
  const int sig = terminal.EndSignal();
  terminal.Close();
  if (quit) return 0;
  if (radid::state.QuitWithoutSaving) return 130;  // Ctrl+C and Y: as a shell's interrupt
  return 128 + (sig != 0 ? sig : SIGHUP);
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace radid;
  // Options first, touching no file and not the terminal: `radid --help | less` works.
  const CommandLine line = ParseCommandLine(argc, argv);
  SetManualCandidates(ManualCandidates(platform::ProgramPath(), ConfiguredBuildPlaces()));
  switch (line.action) {
    case CommandLineAction::kHelp:
      std::fputs(UsageText(FindInstalledManual()).c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case CommandLineAction::kVersion:
      std::fputs(VersionText().c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case CommandLineAction::kError:
      std::fputs(ErrorText(ForTerminal(line.error)).c_str(), stderr);
      return kUsageError;
    case CommandLineAction::kHistory:
    case CommandLineAction::kRun:
      break;
  }
  const char* radid_dir = std::getenv("RADID_DIR");
  const std::optional<std::string> chosen = ChosenDataFolder(line.options.folder, radid_dir);
  const std::string folder = chosen.value_or(".");
  if (const std::string problem = DataFolderProblem(folder); !problem.empty()) {
    // A folder named by the environment says so: the user may not remember setting it.
    const bool from_environment = !line.options.folder && chosen;
    std::fprintf(stderr, "radid: %s%s\n", from_environment ? "RADID_DIR: " : "",
                 ForTerminal(problem).c_str());
    return kUsageError;
  }
  if (line.action == CommandLineAction::kHistory) {
    const platform::tty::TextOutput shown = platform::tty::DescribeTextOutput(STDOUT_FILENO);
    return PrintHistory(folder, stdout, stderr, shown.columns > 0 ? shown.columns : 80, shown.utf8);
  }
  // The statement is read before the terminal is taken and before any data file is read or
  // created: a file that cannot be read changes nothing.
  if (line.options.statement) {
    Statement statement;
    std::string error;
    if (!ReadStatement(*line.options.statement, statement, error)) {
      std::fprintf(stderr, "radid: %s: %s\n", ForTerminal(*line.options.statement).c_str(),
                   ForTerminal(error).c_str());
      return kUsageError;
    }
    SetStatementToImport(std::move(statement), line.options.balance);
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("radid: needs a terminal: run it in an 80 x 25 terminal window\n", stderr);
    return 1;
  }
  // From here on the program works in the data folder, by the files' plain names.
  if (chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "radid: cannot enter the folder %s: %s\n", ForTerminal(folder).c_str(),
                 std::strerror(errno));
    return kUsageError;
  }
  return RunOnTerminal(ShownFolder(chosen), line.options.quick);
}

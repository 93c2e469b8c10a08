#pragma once
// The command line: radid [OPTION]... [FOLDER]. Parsing touches neither the terminal nor any
// file, so --help and --version work in a pipe and a mistyped option changes nothing.

#include <cstdint>
#include <optional>
#include <string>

namespace radid {

struct CommandLineOptions {
  std::optional<std::string> folder;     // the data folder; none: the current folder
  std::optional<std::string> statement;  // --statement FILE: the bank's file to import
  std::optional<std::int64_t> balance;   // --balance AMOUNT: the bank's ending balance, cents
  bool quick = false;                    // -q, --quick: straight to the registers
};

// kHistory: --history, History.csv of the folder printed as a table.
enum class CommandLineAction { kRun, kHelp, kVersion, kHistory, kError };

struct CommandLine {
  CommandLineAction action = CommandLineAction::kRun;
  CommandLineOptions options;
  std::string error;  // for kError: one line naming the option or argument at fault
  // --history was given: the action is decided once every option is read, as it takes the
  // FOLDER too.
  bool history_asked = false;
};

// argv[0] is the program's name and is not read. getopt_long may reorder argv.
CommandLine ParseCommandLine(int argc, char* argv[]);

// The --help text; manual is the installed manual F10 falls back to ("" when none was found).
std::string UsageText(const std::string& manual);
// The --version text: "radid" and the version the version screen shows.
std::string VersionText();
// What goes to stderr for a command line that cannot be run: the error and where to look.
std::string ErrorText(const std::string& error);

// The data folder to work in: the FOLDER given, else the RADID_DIR given (its value; nullptr
// or empty: not set), else none, which is the current folder.
std::optional<std::string> ChosenDataFolder(const std::optional<std::string>& folder,
                                            const char* radid_dir);

// "" when folder can be the data folder; otherwise the reason, naming it (one line, without
// the program's name).
std::string DataFolderProblem(const std::string& folder);

}  // namespace radid

#include "shell/command_line.h"

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "build_info.h"
#include "statement/statement.h"

namespace radid {
namespace {

// A name as the user typed it, inside one line: control characters become '?'.
std::string Quoted(const std::string& text);

// One row an option: getopt_long's table, the short option string and the usage text are
// all made from these rows, so an option is added in one place.
struct OptionRow {
  const char* long_name;
  char short_name;       // 0: the long form only
  const char* argument;  // the argument's name in the usage text; nullptr: takes none
  const char* help;
  // Applies the option (argument is nullptr when it takes none). Returns "" or the line
  // saying what is wrong with the argument.
  std::string (*apply)(CommandLine& line, const char* argument);
};

const OptionRow kOptions[] = {
    {"help", 'h', nullptr, "show this help and exit",
     [](CommandLine& line, const char*) {
       line.action = CommandLineAction::kHelp;
       return std::string();
     }},
    {"version", 'V', nullptr, "show the version and exit",
     [](CommandLine& line, const char*) {
       line.action = CommandLineAction::kVersion;
       return std::string();
     }},
    {"quick", 'q', nullptr, "start on the registers: no version screen or notice",
     [](CommandLine& line, const char*) {
       line.options.quick = true;
       return std::string();
     }},
    {"statement", 0, "FILE", "tick what the bank's statement FILE shows",
     [](CommandLine& line, const char* argument) {
       line.options.statement = argument;
       return std::string();
     }},
    {"balance", 0, "AMOUNT", "the bank's ending balance (else the file's)",
     [](CommandLine& line, const char* argument) {
       std::int64_t cents = 0;
       if (!ParseMoney(argument, cents)) {
         return "option '--balance' needs an amount such as 1234.56, not " + Quoted(argument);
       }
       line.options.balance = cents;
       return std::string();
     }},
    {"history", 0, nullptr, "print FOLDER's History.csv and exit",
     [](CommandLine& line, const char*) {
       line.history_asked = true;
       return std::string();
     }},
};
constexpr int kOptionCount = static_cast<int>(sizeof kOptions / sizeof kOptions[0]);

// getopt_long's value for an option: its letter, or a number past every character.
int OptionValue(int index) {
  return kOptions[index].short_name != 0 ? kOptions[index].short_name : 256 + index;
}

int RowOfValue(int value) {
  for (int i = 0; i < kOptionCount; ++i) {
    if (OptionValue(i) == value) return i;
  }
  return -1;
}

std::string Quoted(const std::string& text) {
  std::string q = "'";
  for (const char c : text) q += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  return q + "'";
}

std::string LongForm(int row) { return std::string("--") + kOptions[row].long_name; }

// The error line for getopt_long's '?' (unknown option, or an argument given to an option
// that takes none) and ':' (missing argument). word is the argument being read.
std::string OptionError(int result, const char* word) {
  const bool long_form = word != nullptr && std::strncmp(word, "--", 2) == 0;
  const int row = RowOfValue(optopt);
  if (result == ':') {
    if (long_form && row >= 0) return "option " + Quoted(LongForm(row)) + " needs an argument";
    return "option needs an argument -- " + Quoted(std::string(1, static_cast<char>(optopt)));
  }
  if (optopt == 0 || (long_form && row < 0)) {
    return "unknown option " + Quoted(word != nullptr ? word : "");
  }
  if (long_form) return "option " + Quoted(LongForm(row)) + " takes no argument";
  return "unknown option -- " + Quoted(std::string(1, static_cast<char>(optopt)));
}

std::string OptionUsageLine(const OptionRow& row) {
  std::string line = row.short_name != 0 ? std::string("  -") + row.short_name + ", " : "      ";
  line += std::string("--") + row.long_name;
  if (row.argument != nullptr) line += std::string(" ") + row.argument;
  constexpr std::size_t kHelpColumn = 26;
  line += line.size() < kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : "  ";
  return line + row.help + "\n";
}

// The options that only make sense together, or not at all together.
CommandLine CheckCombination(CommandLine line) {
  const auto refuse = [&line](const std::string& error) {
    line.action = CommandLineAction::kError;
    line.error = error;
    return line;
  };
  if (line.history_asked) {
    if (line.options.statement || line.options.balance) {
      return refuse("option '--history' prints the history only: no '--statement' or '--balance'");
    }
    line.action = CommandLineAction::kHistory;
  }
  if (line.options.balance && !line.options.statement) {
    return refuse("option '--balance' is the balance of a statement: give '--statement FILE' too");
  }
  return line;
}

}  // namespace

CommandLine ParseCommandLine(int argc, char* argv[]) {
  std::vector<option> long_options;
  std::string short_options = ":";  // ':' first: a missing argument is told apart
  for (int i = 0; i < kOptionCount; ++i) {
    const OptionRow& row = kOptions[i];
    long_options.push_back({row.long_name,
                            row.argument != nullptr ? required_argument : no_argument, nullptr,
                            OptionValue(i)});
    if (row.short_name != 0) {
      short_options += row.short_name;
      if (row.argument != nullptr) short_options += ':';
    }
  }
  long_options.push_back({nullptr, 0, nullptr, 0});

  CommandLine line;
  optind = 0;  // a full restart of getopt's scan, also when called again
  opterr = 0;  // the messages are ours
  for (;;) {
    const int before = optind;
    const int result = getopt_long(argc, argv, short_options.c_str(), long_options.data(), nullptr);
    if (result == -1) break;
    const int row = RowOfValue(result);
    if (result == '?' || result == ':' || row < 0) {
      // The word at fault: getopt has stepped past it unless more short options follow.
      const int at = optind > before && optind - 1 < argc ? optind - 1 : before;
      line.action = CommandLineAction::kError;
      line.error = OptionError(result, at > 0 && at < argc ? argv[at] : nullptr);
      return line;
    }
    line.error = kOptions[row].apply(line, optarg);
    if (!line.error.empty()) {
      line.action = CommandLineAction::kError;
      return line;
    }
    // Help and version are answered at once, whatever follows.
    if (line.action != CommandLineAction::kRun) return line;
  }
  for (int i = optind; i < argc; ++i) {
    if (line.options.folder) {
      line.action = CommandLineAction::kError;
      line.error = "unexpected argument " + Quoted(argv[i]) + " (only one FOLDER)";
      return line;
    }
    line.options.folder = argv[i];
  }
  return CheckCombination(line);
}

std::string UsageText(const std::string& manual) {
  std::string text =
      "Usage: radid [OPTION]... [FOLDER]\n"
      "Reconciles a checkbook with a bank statement, full screen in an 80 x 25\n"
      "terminal.\n"
      "\n"
      "FOLDER is the data folder (default: RADID_DIR when it is set and not empty,\n"
      "else the current folder). radid keeps its files there: Checks.dta, Atm.dta,\n"
      "Dep.dta and Radid.cfg, created empty when missing (the first screen says so)\n"
      "and written only when a quit is confirmed, each save keeping the previous\n"
      "ones as NAME.bak.\n"
      "\n"
      "Options:\n";
  for (const OptionRow& row : kOptions) text += OptionUsageLine(row);
  text +=
      "\n"
      "--quick still shows the start-up notice when it warns of lines not shown or\n"
      "a commit record set aside, and the statement's window. --statement reads\n"
      "OFX, QFX, QBO or CSV, ticks the items it shows and adds the ones it does not\n"
      "find; review them in F4.\n"
      "History.csv in FOLDER lists every item a confirmed quit took out of the files.\n"
      "\n"
      "The manual (F10) is RadidDoc.hlp in the data folder when there is one.\n";
  text += manual.empty() ? "No other manual was found: without one there, F10 shows empty pages.\n"
                         : "Without one there, F10 shows the installed manual:\n  " + manual + "\n";
  text += "See also radid(1).\n";
  return text;
}

std::string VersionText() { return std::string("radid ") + RADID_VERSION + "\n"; }

std::string ErrorText(const std::string& error) {
  return "radid: " + error + "\nTry 'radid --help'.\n";
}

std::optional<std::string> ChosenDataFolder(const std::optional<std::string>& folder,
                                            const char* radid_dir) {
  if (folder) return folder;
  // Empty counts as not set, as with NO_COLOR: `RADID_DIR= radid` works in the current folder.
  if (radid_dir != nullptr && *radid_dir != '\0') return std::string(radid_dir);
  return std::nullopt;
}

std::string DataFolderProblem(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) {
    if (errno == ENOENT) return "no such folder: " + Quoted(folder);
    return "cannot use the folder " + Quoted(folder) + ": " + std::strerror(errno);
  }
  if (!S_ISDIR(st.st_mode)) return "not a folder: " + Quoted(folder);
  if (::access(folder.c_str(), X_OK) != 0) {
    return "cannot use the folder " + Quoted(folder) + ": " + std::strerror(errno);
  }
  return "";
}

}  // namespace radid

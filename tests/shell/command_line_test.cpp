// The command line: options, the data folder argument and the messages for mistakes, parsed
// without a terminal.

#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "build_info.h"
#include "support/scenario.h"

namespace radid {
namespace {

using Action = CommandLineAction;

// Builds the argument vector as main would receive it, with the program name first. The strings
// are taken by value because argv needs writable char pointers. They are gone once Parse returns,
// so the CommandLine that the tests then read has to hold its own text.
CommandLine Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "radid");
  std::vector<char*> argv;
  // The pointers are collected only after the insert above, since inserting moves the strings and
  // would leave earlier pointers dangling.
  for (std::string& a : args) argv.push_back(a.data());
  // C promises a null pointer at argv[argc]. It is not counted in argc, which is args.size():
  // Parse({"books"}) passes 2 with three pointers in argv.
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(args.size()), argv.data());
}

TEST(CommandLine, ActionsFolderAndErrors) {
  // Each row is one full command line without the program name. Rows that should succeed carry ""
  // as their error, so a message left behind on success fails the row too.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    Action action;
    const char* folder;  // nullptr: none given
    const char* error;   // the whole error line, for kError
  } cases[] = {
      {"nothing", {}, Action::kRun, nullptr, ""},
      {"a folder", {"books"}, Action::kRun, "books", ""},
      {"an empty folder name", {""}, Action::kRun, "", ""},
      {"-h", {"-h"}, Action::kHelp, nullptr, ""},
      {"--help", {"--help"}, Action::kHelp, nullptr, ""},
      {"--help abbreviated", {"--he"}, Action::kHelp, nullptr, ""},
      {"help after the folder", {"books", "--help"}, Action::kHelp, nullptr, ""},
      {"help wins over a later mistake",
       {"--help", "--bogus", "a", "b"},
       Action::kHelp,
       nullptr,
       ""},
      {"-V", {"-V"}, Action::kVersion, nullptr, ""},
      {"--version", {"--version"}, Action::kVersion, nullptr, ""},
      {"unknown long option", {"--bogus"}, Action::kError, nullptr, "unknown option '--bogus'"},
      {"unknown long option with a value",
       {"--bogus=1"},
       Action::kError,
       nullptr,
       "unknown option '--bogus=1'"},
      {"unknown short option", {"-x"}, Action::kError, nullptr, "unknown option -- 'x'"},
      {"unknown short option after a folder",
       {"books", "-z"},
       Action::kError,
       nullptr,
       "unknown option -- 'z'"},
      {"-v is not -V", {"-v"}, Action::kError, nullptr, "unknown option -- 'v'"},
      {"a mistake before help", {"-x", "--help"}, Action::kError, nullptr, "unknown option -- 'x'"},
      {"an argument to --help",
       {"--help=yes"},
       Action::kError,
       nullptr,
       "option '--help' takes no argument"},
      {"a stray second argument",
       {"books", "more"},
       Action::kError,
       nullptr,
       "unexpected argument 'more' (only one FOLDER)"},
      {"a control character is shown as '?'",
       {"a", "b\nc"},
       Action::kError,
       nullptr,
       "unexpected argument 'b?c' (only one FOLDER)"},
      {"-- ends the options", {"--", "--help"}, Action::kRun, "--help", ""},
      {"-- then a dash folder", {"--", "-x"}, Action::kRun, "-x", ""},
      {"-- then two arguments",
       {"--", "a", "b"},
       Action::kError,
       nullptr,
       "unexpected argument 'b' (only one FOLDER)"},
      {"a lone dash is a folder name", {"-"}, Action::kRun, "-", ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, c.action) << c.name;
    EXPECT_EQ(line.error, c.error) << c.name;
    // The folder is compared for kRun only. A row such as "help after the folder" has nullptr
    // there and says nothing about whether the folder was kept.
    if (c.action == Action::kRun) {
      // Comparing has_value() keeps "no folder" apart from an empty folder name: {} must give no
      // value, {""} must give a value that is "". It is an ASSERT because the next lines
      // dereference the optional.
      ASSERT_EQ(line.options.folder.has_value(), c.folder != nullptr) << c.name;
      if (c.folder != nullptr) {
        EXPECT_EQ(*line.options.folder, c.folder) << c.name;
      }
    }
  }
}

// The statement options: a file, a balance only with it, --history on its own.
TEST(CommandLine, StatementBalanceAndHistory) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    Action action;
    const char* statement;  // nullptr: none
    // The balance is a whole number of hundredths, so "1,234.56" is expected as 123456 and
    // "-12.50" as -1250. An empty optional means no balance was given, which differs from a
    // balance of 0.
    std::optional<std::int64_t> balance;
    const char* error;
  } cases[] = {
      {"a statement", {"--statement", "bank.csv", "books"}, Action::kRun, "bank.csv", {}, ""},
      {"a statement and its balance",
       {"--statement=b.ofx", "--balance", "1,234.56"},
       Action::kRun,
       "b.ofx",
       123456,
       ""},
      {"a negative balance",
       {"--balance=-12.50", "--statement", "b.csv"},
       Action::kRun,
       "b.csv",
       -1250,
       ""},
      {"a balance without a statement",
       {"--balance", "12.50"},
       Action::kError,
       nullptr,
       {},
       "option '--balance' is the balance of a statement: give '--statement FILE' too"},
      {"a balance that is no amount",
       {"--statement", "b.csv", "--balance", "12.5x"},
       Action::kError,
       nullptr,
       {},
       "option '--balance' needs an amount such as 1234.56, not '12.5x'"},
      {"a statement without its file",
       {"--statement"},
       Action::kError,
       nullptr,
       {},
       "option '--statement' needs an argument"},
      {"the history", {"--history"}, Action::kHistory, nullptr, {}, ""},
      {"the history of a folder", {"books", "--history"}, Action::kHistory, nullptr, {}, ""},
      {"the history with a statement",
       {"--history", "--statement", "b.csv"},
       Action::kError,
       nullptr,
       {},
       "option '--history' prints the history only: no '--statement' or '--balance'"},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, c.action) << c.name;
    EXPECT_EQ(line.error, c.error) << c.name;
    // Every kRun row in this table names a statement file, so c.statement is not null below. A new
    // row that runs without a statement would need its own branch here.
    if (c.action == Action::kRun) {
      ASSERT_TRUE(line.options.statement.has_value()) << c.name;
      EXPECT_EQ(*line.options.statement, c.statement) << c.name;
      EXPECT_EQ(line.options.balance, c.balance) << c.name;
    }
  }
  // The loop above checks options only for kRun, so the folder given along with --history is
  // checked here.
  EXPECT_EQ(*Parse({"books", "--history"}).options.folder, "books");
  EXPECT_EQ(Parse({"books"}).action, Action::kRun);  // --history is not remembered
}

TEST(CommandLine, QuickGoesWithEveryWayToRun) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    Action action;
    // Expected even when the action is not a run: "-qh" asks for help, yet the q read before the h
    // still sets quick.
    bool quick;
    const char* error;
  } cases[] = {
      {"nothing", {}, Action::kRun, false, ""},
      {"-q", {"-q"}, Action::kRun, true, ""},
      {"--quick", {"--quick"}, Action::kRun, true, ""},
      {"--quick abbreviated", {"--qu"}, Action::kRun, true, ""},
      {"after a folder", {"books", "-q"}, Action::kRun, true, ""},
      {"with a statement", {"-q", "--statement", "b.csv"}, Action::kRun, true, ""},
      {"joined to another short option", {"-qh"}, Action::kHelp, true, ""},
      {"with the history", {"--history", "-q"}, Action::kHistory, true, ""},
      {"with an argument",
       {"--quick=yes"},
       Action::kError,
       false,
       "option '--quick' takes no argument"},
      {"-Q is not -q", {"-Q"}, Action::kError, false, "unknown option -- 'Q'"},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, c.action) << c.name;
    EXPECT_EQ(line.error, c.error) << c.name;
    // After a mistake the options are not compared, so the false in the kError rows is only a
    // filler.
    if (c.action != Action::kError) {
      EXPECT_EQ(line.options.quick, c.quick) << c.name;
    }
  }
  EXPECT_FALSE(Parse({"books"}).options.quick);  // not remembered from the parse before
}

// The data folder: the FOLDER argument first, then RADID_DIR when it is set and not empty.
TEST(CommandLine, TheDataFolderComesFromTheArgumentThenRadidDir) {
  // ChosenDataFolder gets the value of RADID_DIR as a parameter, nullptr standing for unset, so
  // the cases need not touch the real environment. The two sources treat "" differently: an empty
  // argument is chosen as it is, while an empty RADID_DIR counts as unset.
  struct Case {
    const char* name;
    std::optional<std::string> folder;
    const char* radid_dir;
    std::optional<std::string> chosen;
  } cases[] = {
      {"neither", {}, nullptr, {}},
      {"the argument", "books", nullptr, "books"},
      {"RADID_DIR", {}, "/home/me/checkbook", "/home/me/checkbook"},
      {"the argument before RADID_DIR", "books", "/home/me/checkbook", "books"},
      {"an empty RADID_DIR is not set", {}, "", {}},
      {"an empty argument is still given", "", "/home/me/checkbook", ""},
      {"RADID_DIR as it is, blanks and all", {}, " a b ", " a b "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChosenDataFolder(c.folder, c.radid_dir), c.chosen) << c.name;
  }
}

// The order matters: a failed parse comes first, then good ones in the same process. A scan
// position, action or folder left over from one call would show up in the next.
TEST(CommandLine, AParseStartsAfreshEachTime) {
  EXPECT_EQ(Parse({"-x"}).action, Action::kError);
  EXPECT_EQ(Parse({"books"}).action, Action::kRun);
  EXPECT_EQ(Parse({"-V"}).action, Action::kVersion);
  EXPECT_EQ(*Parse({"other"}).options.folder, "other");
}

TEST(CommandLine, UsageNamesEveryOptionTheFilesAndTheManual) {
  const std::string usage = UsageText("/opt/radid/share/radid/RadidDoc.hlp");
  // rfind with position 0 can match only at the very start, so this tests that the text begins
  // with the usage line.
  EXPECT_EQ(usage.rfind("Usage: radid [OPTION]... [FOLDER]\n", 0), 0u) << usage;
  for (const char* text :
       {"-h, --help", "-V, --version", "-q, --quick", "RADID_DIR", "FOLDER is the data folder",
        "Checks.dta", "Atm.dta", "Dep.dta", "Radid.cfg", "RadidDoc.hlp",
        "\n  /opt/radid/share/radid/RadidDoc.hlp\n", "radid(1)"}) {
    EXPECT_NE(usage.find(text), std::string::npos) << text << "\n" << usage;
  }
  // An empty path stands for no manual file, and the usage then says so instead of printing a
  // path.
  EXPECT_NE(UsageText("").find("No other manual was found"), std::string::npos);
  // No line ends in a word that belongs with the next one.
  for (const std::string& text : {usage, UsageText("")}) {
    for (const char* dangling : {"otherwise\n", ",\n  /", " the\n", " a\n"}) {
      EXPECT_EQ(text.find(dangling), std::string::npos) << dangling << "\n" << text;
    }
  }
  // Fits a terminal of 80 columns.
  std::size_t start = 0;
  // end - start is the length of a line without its newline, and start moves to just past that
  // newline. The limit of 79 leaves the last column of the terminal free.
  for (std::size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 79u) << usage.substr(start, end - start);
  }
}

// Ties the program's version to the first line of docs/radid.1, so raising RADID_VERSION means
// changing that line as well. The quotes are part of the search, so a longer version that merely
// starts with the same digits does not match.
TEST(CommandLine, VersionIsTheOneTheVersionScreenShowsAndTheManualPageNames) {
  EXPECT_EQ(VersionText(), std::string("radid ") + RADID_VERSION + "\n");
  std::ifstream page(std::string(RADID_SOURCE_DIR) + "/docs/radid.1");
  std::string header;
  std::getline(page, header);
  EXPECT_NE(header.find(std::string("\"radid ") + RADID_VERSION + "\""), std::string::npos)
      << header;
}

// Every option the usage lists is in the README's table and in radid(1), short and long.
TEST(CommandLine, EveryOptionOfTheUsageIsInTheReadmeAndTheManualPage) {
  // A file that cannot be opened reads as an empty string. The two ASSERTs below turn that into
  // one clear failure instead of one for each option.
  const auto slurp = [](const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string readme = slurp(std::string(RADID_SOURCE_DIR) + "/README.md");
  const std::string page = slurp(std::string(RADID_SOURCE_DIR) + "/docs/radid.1");
  ASSERT_FALSE(readme.empty());
  ASSERT_FALSE(page.empty());
  // The option rows of the usage: "  -h, --help ..." or "      --statement FILE ...".
  const std::string usage = UsageText("");
  std::vector<std::string> options;
  // A match is the newline before an indented line, so the search resumes at at + 1 and the row's
  // text is found by skipping blanks. Indented lines that do not begin with a dash, such as file
  // names, are passed over.
  for (std::size_t at = usage.find("\n  "); at != std::string::npos;
       at = usage.find("\n  ", at + 1)) {
    const std::size_t start = usage.find_first_not_of(' ', at + 1);
    if (usage.compare(start, 1, "-") != 0) continue;
    // Single blanks occur inside the option column, so the first double blank marks where the
    // description starts.
    const std::size_t end = usage.find("  ", start);
    // Cuts the column at commas and blanks. From "-h, --help" it takes "-h", then "--help"; from
    // "--statement FILE" it keeps "--statement" and drops FILE, which has no dash. p then lands in
    // the description, past end, and the loop stops.
    for (std::size_t p = start; p < end;) {
      const std::size_t q = std::min(usage.find_first_of(", ", p), end);
      const std::string word = usage.substr(p, q - p);
      if (word.rfind("-", 0) == 0) options.push_back(word);
      p = usage.find_first_not_of(", ", q);
      if (p == std::string::npos) break;
    }
  }
  // If the layout of the usage changed so that the scan above found too little, the loop below
  // would pass without checking much. This minimum catches that.
  ASSERT_GE(options.size(), 9u) << usage;  // -h --help -V --version -q --quick and three more
  for (const std::string& option : options) {
    // The backquotes must enclose the option alone: `--statement FILE` in the README would not
    // count for --statement.
    EXPECT_NE(readme.find("`" + option + "`"), std::string::npos) << option << " in README.md";
    std::string roff;  // radid(1) writes each '-' as "\\-"
    // For example, --help is searched for as \-\-help, so a plain hyphen in the page's source does
    // not match.
    for (const char c : option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find(roff), std::string::npos) << option << " in radid(1)";
  }
}

TEST(CommandLine, ErrorTextIsTheLineThenWhereToLook) {
  EXPECT_EQ(ErrorText("unknown option -- 'x'"),
            "radid: unknown option -- 'x'\nTry 'radid --help'.\n");
}

TEST(CommandLine, DataFolderProblems) {
  // The table uses relative names, which are looked up in the current directory, and "plain" has
  // to exist before the loop runs.
  const testing::TempDir dir;
  testing::WriteFile("plain", "x");
  // An empty problem means the folder can be used. "plain/below" differs from "missing" because
  // the path leads through a regular file: the system reports that as "Not a directory", and its
  // wording is passed on in the message.
  struct Case {
    const char* folder;
    const char* problem;
  } cases[] = {
      {".", ""},
      {dir.path().c_str(), ""},
      {"missing", "no such folder: 'missing'"},
      {"", "no such folder: ''"},
      {"plain", "not a folder: 'plain'"},
      {"plain/below", "cannot use the folder 'plain/below': Not a directory"},
  };
  for (const Case& c : cases) EXPECT_EQ(DataFolderProblem(c.folder), c.problem) << c.folder;
}

}  // namespace
}  // namespace radid

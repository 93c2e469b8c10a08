// The statement reader under arbitrary files (OFX through its scan and libofx, CSV through
// libcsv and the column names, and whatever is neither). A file read gives lines in their
// stated forms (kind, status and problem agreeing, one identity each); a refusal gives one
// non-empty line of text. The file is left as it was, and no temporary file or descriptor
// is left behind.

#include <dirent.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "statement/money_text.h"
#include "statement/statement.h"

namespace {

using radid::fuzz::Fail;

// Counts the names that don't start with a dot, so "." and ".." stay out; a folder that can't be
// opened counts as 0. On /proc/self/fd the descriptor opendir itself holds is counted too, which
// cancels out when two counts are compared.
int EntriesIn(const char* folder) {
  int n = 0;
  if (DIR* dir = opendir(folder)) {
    while (const dirent* entry = readdir(dir)) n += entry->d_name[0] != '.';
    closedir(dir);
  }
  return n;
}

// Empty text passes, so a caller that needs a length must test it as well.
bool Digits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// An empty date is a valid form. The size test comes first so that the indexes and substr calls
// stay in range. Month and day compare as text, which works because both sides are two digits:
// "13" > "12" fails. This is form, not calendar: 2026-02-31 passes.
bool IsoDateForm(std::string_view date) {
  return date.empty() ||
         (date.size() == 10 && date[4] == '-' && date[7] == '-' && Digits(date.substr(0, 4)) &&
          Digits(date.substr(5, 2)) && Digits(date.substr(8, 2)) && date.substr(5, 2) >= "01" &&
          date.substr(5, 2) <= "12" && date.substr(8, 2) >= "01");
}

bool ScreenText(std::string_view text) {
  if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) return false;
  // Unsigned, because bytes from 0x80 up must pass; as negative chars they would compare below
  // 0x20.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool Amount(std::int64_t cents) {
  return cents >= -radid::kMaxMoneyCents && cents <= radid::kMaxMoneyCents;
}

// An identity as History.csv keeps it: printable ASCII, no blank, comma or quote.
bool IdentityForm(std::string_view identity) {
  if (identity.empty()) return false;
  for (unsigned char c : identity) {
    if (c <= 0x20 || c >= 0x7f || c == ',' || c == '"') return false;
  }
  return true;
}

void CheckLineState(const radid::StatementLine& line, const std::string& where) {
  using radid::StatementLineKind;
  using radid::StatementLineStatus;
  // Compared as a number so that a value outside the enumeration is caught. The range relies on
  // kOther being the lowest kind and kCash the highest.
  const auto kind = static_cast<int>(line.kind);
  if (kind < static_cast<int>(StatementLineKind::kOther) ||
      kind > static_cast<int>(StatementLineKind::kCash)) {
    Fail(where, "kind " + std::to_string(kind));
  }
  const bool unreadable = line.status == StatementLineStatus::kUnreadable;
  if (!unreadable && line.status != StatementLineStatus::kTransaction &&
      line.status != StatementLineStatus::kPending) {
    Fail(where, "status " + std::to_string(static_cast<int>(line.status)));
  }
  // Equal truth values are the two disagreements: an unreadable line without a problem, or a
  // readable one with a problem.
  if (unreadable == line.problem.empty()) Fail(where, "problem \"" + line.problem + "\"");
  if (!ScreenText(line.problem)) Fail(where, "problem \"" + line.problem + "\"");
  if (!IdentityForm(line.identity)) Fail(where, "identity \"" + line.identity + "\"");
}

void CheckRead(const radid::Statement& statement) {
  // Spans the whole statement, so a repeat is found however far apart the two lines are.
  std::set<std::string> identities;
  for (const std::string& notice : statement.notices) {
    if (notice.empty() || !ScreenText(notice)) Fail("read", "notice \"" + notice + "\"");
  }
  if (!ScreenText(statement.account)) Fail("read", "account \"" + statement.account + "\"");
  for (const radid::StatementLine& line : statement.lines) {
    const std::string where = "line from " + std::to_string(line.source_line);
    if (!IsoDateForm(line.date)) Fail(where, "date \"" + line.date + "\"");
    if (!Amount(line.cents)) Fail(where, "amount " + std::to_string(line.cents));
    if (line.running_balance && !Amount(*line.running_balance)) Fail(where, "running balance");
    // No check number is fine: empty text passes both tests.
    if (!Digits(line.check_number) || line.check_number.size() > 12) {
      Fail(where, "check number \"" + line.check_number + "\"");
    }
    if (!ScreenText(line.description)) Fail(where, "description \"" + line.description + "\"");
    if (line.source_line <= 0) Fail(where, "no line");
    CheckLineState(line, where);
    if (!identities.insert(line.identity).second) Fail(where, "identity twice: " + line.identity);
    // ISO dates sort as text in calendar order, so plain string comparison serves. Undated lines
    // are exempt. A dated line with an empty last_date fails, since any text sorts after the empty
    // string.
    if (!line.date.empty() &&
        (line.date < statement.first_date || line.date > statement.last_date)) {
      Fail(where, "date outside the period " + statement.first_date + " .. " + statement.last_date);
    }
  }
  if (statement.ending_balance && !Amount(*statement.ending_balance))
    Fail("read", "ending balance");
}

void CheckRefusal(const radid::Statement& statement, const std::string& error) {
  if (error.empty()) Fail("refusal", "no message");
  // Looser than ScreenText: a blank at either end is accepted, but a newline is not, which keeps
  // the message to one line.
  for (unsigned char c : error) {
    if (c < 0x20 || c == 0x7f) Fail("refusal", "a control character in \"" + error + "\"");
  }
  if (!statement.lines.empty()) Fail("refusal", "lines kept: \"" + error + "\"");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  radid::fuzz::EnterEmptyFolder();
  mkdir("tmp", 0700);
  // The path is relative, so it holds only while the current folder is the one entered above.
  setenv("TMPDIR", "tmp", 1);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  radid::fuzz::WriteInputFiles({bytes}, 1);  // kInputFiles[0]: any name serves
  const std::string name = radid::fuzz::kInputFiles[0];
  // Taken once the input is written and just before the read, so the later comparison covers the
  // reader alone.
  const int descriptors = EntriesIn("/proc/self/fd");

  radid::Statement statement;
  std::string error;
  if (radid::ReadStatement(name, statement, error)) {
    if (!error.empty()) Fail("read", "a message with success: " + error);
    CheckRead(statement);
  } else {
    CheckRefusal(statement, error);
  }
  // ReadBytes gives an optional, and an empty one differs from any string, so a deleted file fails
  // here too.
  if (radid::fuzz::ReadBytes(name.c_str()) != bytes) Fail("read", "the statement file changed");
  if (EntriesIn("tmp") != 0) Fail("read", "a temporary file left behind");
  if (EntriesIn("/proc/self/fd") != descriptors) Fail("read", "a file descriptor left open");
  // libFuzzer takes 0 as the normal result, which leaves the input eligible for the corpus.
  return 0;
}

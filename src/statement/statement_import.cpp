#include "statement/statement_import.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "recon/amount_text.h"
#include "recon/summary.h"
#include "statement/history.h"
#include "store/registers.h"
#include "store/state.h"

namespace radid {

namespace {

// No statement given: nothing imported.
const StatementImport kNoImport;

std::string Trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The amount and, for a check, the number of an entry, as the matching recorded them.
struct ItemKey {
  std::int64_t cents = 0;
  std::string number;
  bool ticked = false;
};

ItemKey KeyOf(Register reg, int k) {
  const auto e = static_cast<std::size_t>(k);
  if (reg == Register::kChecks) {
    const CheckEntry& c = state.checks.entries[e];
    return {AmountCents(c.amount.Text()), Trimmed(c.number.Text()), c.mark[0] == kClearingMark};
  }
  return {AmountCents(AmountOf(reg, k).Text()), {}, MarkOf(reg, k)[0] == kClearingMark};
}

}  // namespace

void SetStatementToImport(Statement statement, std::optional<std::int64_t> balance_given) {
  auto given = std::make_shared<StatementImport>();
  given->statement = std::move(statement);
  given->balance_given = balance_given;
  state.Import = std::move(given);
}

void ClearStatementImport() { state.Import.reset(); }

bool StatementGiven() { return state.Import != nullptr; }

void ImportStatement() {
  if (!state.Import || state.Import->imported) return;
  // The import is a value replaced whole, so that a copy of the state keeps its own. Held by
  // the state alone (the usual case), it is completed in place: a copy of a statement of
  // 10,000 lines costs milliseconds of the start. SetStatementToImport made it non-const.
  std::shared_ptr<StatementImport> done =
      state.Import.use_count() == 1 ? std::const_pointer_cast<StatementImport>(state.Import)
                                    : std::make_shared<StatementImport>(*state.Import);
  done->match = MatchStatement(done->statement,
                               ReadReconciledLines(kHistoryFileName, &done->history_problem));
  done->auto_clear = AutoClear(done->BankBalance());
  done->imported = true;
  state.Import = std::move(done);
}

const StatementImport& CurrentImport() { return state.Import ? *state.Import : kNoImport; }

std::array<std::vector<int>, 3> ImportedLinesOfItems() {
  std::array<std::vector<int>, 3> of;
  for (const Register reg : kRegisters) {
    of[IndexOf(reg)].assign(static_cast<std::size_t>(std::max(0, RegisterEnd(reg))), -1);
  }
  if (!CurrentImport().imported) return of;
  const std::vector<LineResult>& lines = CurrentImport().match.lines;
  std::vector<std::size_t> waiting;
  const auto fits = [&](std::size_t i, int k) {
    const LineResult& r = lines[i];
    const ItemKey key = KeyOf(*r.reg, k);
    const std::int64_t cents = CurrentImport().statement.lines[i].cents;
    return key.ticked && key.cents == (cents < 0 ? -cents : cents) && key.number == r.number &&
           of[IndexOf(*r.reg)][static_cast<std::size_t>(k)] < 0;
  };
  // Where the item still is where the import left it, first; then the first ticked item
  // of the same amount and number.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineResult& r = lines[i];
    if (r.outcome != LineOutcome::kTicked && r.outcome != LineOutcome::kAdded) continue;
    const auto n = static_cast<int>(of[IndexOf(*r.reg)].size());
    if (r.entry < n && fits(i, r.entry)) {
      of[IndexOf(*r.reg)][static_cast<std::size_t>(r.entry)] = static_cast<int>(i);
    } else {
      waiting.push_back(i);
    }
  }
  for (const std::size_t i : waiting) {
    const Register reg = *lines[i].reg;
    const auto n = static_cast<int>(of[IndexOf(reg)].size());
    for (int k = 0; k < n; ++k) {
      if (fits(i, k)) {
        of[IndexOf(reg)][static_cast<std::size_t>(k)] = static_cast<int>(i);
        break;
      }
    }
  }
  return of;
}

std::string StatementBalanceNotice(int width) {
  if (!CurrentImport().imported) return {};
  const std::int64_t radid = ComputeBalances().statement;
  std::string text;
  if (const auto bank = CurrentImport().BankBalance()) {
    text = " Bank " + AmountWords(*bank) + "  radid " + AmountWords(radid) + "  difference " +
           AmountWords(*bank - radid);
    if (*bank == radid) text += "  balances agree";
  } else {
    text = " No ending balance from the bank  radid " + AmountWords(radid);
  }
  // The key that shows the statement again, where there is room for it.
  const std::string hint = "  F11 list";
  const auto room = static_cast<std::size_t>(std::max(0, width));
  if (text.size() + hint.size() <= room) text += hint;
  if (text.size() > room) text.resize(room);
  return text;
}

}  // namespace radid

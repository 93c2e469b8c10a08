#include "statement/matching.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "recon/amount_text.h"
#include "store/registers.h"
#include "store/state.h"
#include "store/text_value.h"

namespace radid {

namespace {

// What can be typed into an amount cell: seven digits, 99,999.99.
constexpr std::int64_t kLargestAmount = 9'999'999;
// What a check number cell holds: four digits.
constexpr std::uint64_t kLargestCheckNumber = 9999;

enum class LineKind {
  kZero,             // an amount of 0: nothing to tick
  kFee,              // a bank fee (a debit): the service charge
  kNumbered,         // a debit with a check number
  kBadNumber,        // a debit whose check number is not a number
  kUnnumberedCheck,  // a check the bank gives without its number
  kCash,             // an ATM or cash withdrawal: the ATM register
  kDebit,            // any other debit: an ATM item of its amount, else the automatic
                     // withdrawal
  kCredit,           // a credit: a deposit, interest
};

struct Line {
  LineKind kind = LineKind::kZero;
  std::int64_t cents = 0;    // the amount's size, positive
  std::uint64_t number = 0;  // kNumbered: its numeric value (0123 is 123)
  std::string number_text;   // as the bank gives it, without blanks around it
  bool waiting = false;      // matched nothing so far
};

std::string Trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

Line Classify(const StatementLine& s) {
  Line line;
  line.cents = s.cents < 0 ? -s.cents : s.cents;
  line.number_text = Trimmed(s.check_number);
  if (s.cents == 0) return line;
  if (s.cents > 0) {
    line.kind = LineKind::kCredit;
    return line;
  }
  if (s.kind == StatementLineKind::kFee) {
    line.kind = LineKind::kFee;
    return line;
  }
  const bool check = s.kind == StatementLineKind::kCheck;
  line.kind = check                                ? LineKind::kUnnumberedCheck
              : s.kind == StatementLineKind::kCash ? LineKind::kCash
                                                   : LineKind::kDebit;
  if (line.number_text.empty()) return line;
  if (!std::all_of(line.number_text.begin(), line.number_text.end(),
                   [](char c) { return c >= '0' && c <= '9'; })) {
    line.kind = LineKind::kBadNumber;
    return line;
  }
  // The numeric value; anything of more than four digits only needs to be known as such.
  std::uint64_t value = 0;
  for (const char c : line.number_text) {
    value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(c - '0'),
                                    kLargestCheckNumber + 1);
  }
  if (value == 0) return line;  // a number of 0 is no number: the line keeps its kind
  line.kind = LineKind::kNumbered;
  line.number = value;
  return line;
}

std::string PlainNumber(const std::string& text) {
  const std::size_t first = text.find_first_not_of('0');
  return first == std::string::npos ? "0" : text.substr(first);
}

bool IsTicked(const Field<1>& mark) { return mark[0] == kClearingMark; }

class Matcher {
 public:
  Matcher(const Statement& statement, const ReconciledLines& reconciled)
      : statement_(statement), reconciled_(reconciled) {
    report_.lines.resize(statement.lines.size());
    for (const StatementLine& s : statement.lines) lines_.push_back(Classify(s));
    // The registers' numbers and amounts read once: a long statement looks at them often.
    for (int k = 0; k < state.checks.count; ++k) {
      const CheckEntry& e = state.checks.entries[static_cast<std::size_t>(k)];
      items_[IndexOf(Register::kChecks)].push_back(
          {TextValue(e.number.Text()), AmountCents(e.amount.Text()), IsTicked(e.mark)});
    }
    for (const Register reg : {Register::kAtm, Register::kDeposits}) {
      for (int k = 0; k < CountOf(reg); ++k) {
        items_[IndexOf(reg)].push_back(
            {0, AmountCents(AmountOf(reg, k).Text()), IsTicked(MarkOf(reg, k))});
      }
    }
  }

  MatchReport Run() {
    for (std::size_t i = 0; i < lines_.size(); ++i) FirstLook(i);
    // Checks by number first, so that a check line without a number meets only the
    // checks no numbered line has taken.
    ForEach(LineKind::kNumbered, [this](std::size_t i) { MatchNumberedCheck(i); });
    ForEach(LineKind::kUnnumberedCheck, [this](std::size_t i) { MatchCheckByAmount(i); });
    ForEach(LineKind::kCredit, [this](std::size_t i) { MatchAmount(i, Register::kDeposits); });
    // Cash lines first: an ATM item of an amount that a card payment shares is the cash.
    ForEach(LineKind::kCash, [this](std::size_t i) { MatchAmount(i, Register::kAtm); });
    ForEach(LineKind::kDebit, [this](std::size_t i) { MatchAmount(i, Register::kAtm); });
    ForEach(LineKind::kFee, [this](std::size_t i) { AddCharge(i, LineOutcome::kFeeAdded); });
    ForEach(LineKind::kDebit,
            [this](std::size_t i) { AddCharge(i, LineOutcome::kAutomaticWithdrawal); });
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (lines_[i].waiting) Add(i);
    }
    SettleNextCheckNumber();
    return report_;
  }

 private:
  template <typename F>
  void ForEach(LineKind kind, F f) {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (lines_[i].waiting && lines_[i].kind == kind) f(i);
    }
  }

  void FirstLook(std::size_t i) {
    const StatementLine& s = statement_.lines[i];
    if (s.status == StatementLineStatus::kUnreadable) {
      return NotMatched(i, s.problem.empty() ? std::string("not a transaction") : s.problem);
    }
    if (s.status == StatementLineStatus::kPending) {
      report_.lines[i].outcome = LineOutcome::kPending;
      return;
    }
    if (!s.identity.empty()) {
      if (const auto found = reconciled_.find(s.identity); found != reconciled_.end()) {
        report_.lines[i].outcome = LineOutcome::kAlreadyReconciled;
        report_.lines[i].reconciled_on = found->second;
        ++report_.already;
        return;
      }
    }
    Line& line = lines_[i];
    if (line.kind == LineKind::kZero) return NotMatched(i, "amount is zero");
    if (line.kind == LineKind::kBadNumber) {
      return NotMatched(i, "check number " + line.number_text + " is not a number");
    }
    line.waiting = true;
  }

  void NotMatched(std::size_t i, std::string reason) {
    lines_[i].waiting = false;
    report_.lines[i].outcome = LineOutcome::kNotMatched;
    report_.lines[i].reason = std::move(reason);
  }

  // Sets the clearing mark as Y does.
  void Mark(std::size_t i, Register reg, int k, LineOutcome outcome) {
    const auto e = static_cast<std::size_t>(k);
    MarkOf(reg, k) = std::string(1, kClearingMark);
    items_[IndexOf(reg)][e].ticked = true;
    report_.lines[i] = {
        outcome, reg, k, reg == Register::kChecks ? CheckNumberAt(k) : std::string(), {}, {}};
    lines_[i].waiting = false;
  }

  void Tick(std::size_t i, Register reg, int k) {
    Mark(i, reg, k, LineOutcome::kTicked);
    report_.ticked[IndexOf(reg)].Add(lines_[i].cents);
  }

  // The first outstanding item of a register whose tick is `ticked` and for which `fits`
  // holds; -1 for none.
  template <typename F>
  int Find(Register reg, F fits, bool ticked = false) const {
    const std::vector<Item>& items = items_[IndexOf(reg)];
    for (std::size_t k = 0; k < items.size(); ++k) {
      if (items[k].ticked == ticked && fits(items[k])) return static_cast<int>(k);
    }
    return -1;
  }

  void MatchNumberedCheck(std::size_t i) {
    const Line& line = lines_[i];
    const auto same_number = [&line](const Item& e) {
      return e.number == static_cast<double>(line.number);
    };
    const int k = Find(Register::kChecks,
                       [&](const Item& e) { return same_number(e) && e.cents == line.cents; });
    if (k >= 0) return Tick(i, Register::kChecks, k);
    const int other = Find(Register::kChecks, same_number);
    if (other >= 0) {
      const std::string amount =
          AmountWords(items_[IndexOf(Register::kChecks)][static_cast<std::size_t>(other)].cents);
      return NotMatched(i, "amount differs: " + amount + " in radid");
    }
    if (Find(Register::kChecks, same_number, /*ticked=*/true) >= 0) {
      return NotMatched(i, "check " + PlainNumber(line.number_text) + " ticked by another line");
    }
    // Not in the register: added as a new check.
  }

  void MatchAmount(std::size_t i, Register reg) {
    const std::int64_t cents = lines_[i].cents;
    const int k = Find(reg, [cents](const Item& e) { return e.cents == cents; });
    if (k >= 0) Tick(i, reg, k);
  }

  // A check the bank gives without its number: the one outstanding check of that amount.
  // Never an ATM withdrawal: a check the register does not hold is listed.
  void MatchCheckByAmount(std::size_t i) {
    const Line& line = lines_[i];
    int first = -1, fitting = 0;
    const std::vector<Item>& checks = items_[IndexOf(Register::kChecks)];
    for (std::size_t k = 0; k < checks.size(); ++k) {
      if (!checks[k].ticked && checks[k].cents == line.cents && fitting++ == 0) {
        first = static_cast<int>(k);
      }
    }
    if (fitting == 1) return Tick(i, Register::kChecks, first);
    if (fitting >= 2) {
      return NotMatched(
          i, "ambiguous: " + std::to_string(fitting) + " checks of " + AmountWords(line.cents));
    }
    NotMatched(i, "check without a number: no outstanding check of " + AmountWords(line.cents));
  }

  // A fee into the service charge, another debit into the automatic withdrawal.
  void AddCharge(std::size_t i, LineOutcome outcome) {
    const bool fee = outcome == LineOutcome::kFeeAdded;
    std::string& charge = fee ? state.ServiceCharge : state.AutomaticWithdrawal;
    const std::int64_t sum = AmountCents(charge) + lines_[i].cents;
    if (sum > kLargestAmount) {
      return NotMatched(i, fee ? "service charge would pass 99,999.99"
                               : "automatic withdrawal would pass 99,999.99");
    }
    charge = FormatAmount(std::to_string(sum));
    (fee ? report_.fees : report_.automatic).Add(lines_[i].cents);
    report_.lines[i] = {outcome, std::nullopt, -1, {}, {}, {}};
    lines_[i].waiting = false;
  }

  std::string CheckNumberAt(int k) const {
    return Trimmed(state.checks.entries[static_cast<std::size_t>(k)].number.Text());
  }

  // A line that matched nothing is on the statement all the same: it cleared. It becomes a
  // new ticked item, stored as if typed.
  void Add(std::size_t i) {
    const Line& line = lines_[i];
    if (line.cents > kLargestAmount) return NotMatched(i, "amount over 99,999.99");
    if (line.kind == LineKind::kNumbered && line.number > kLargestCheckNumber) {
      return NotMatched(i, "check number " + PlainNumber(line.number_text) + " too long");
    }
    const Register reg = line.kind == LineKind::kNumbered ? Register::kChecks
                         : line.kind == LineKind::kCredit ? Register::kDeposits
                                                          : Register::kAtm;
    // The bank clears a check once: a second line of a number already added is listed.
    const auto same_number = [&line](const Item& e) {
      return e.number == static_cast<double>(line.number);
    };
    if (reg == Register::kChecks && Find(Register::kChecks, same_number, /*ticked=*/true) >= 0) {
      return NotMatched(i, "check " + PlainNumber(line.number_text) + " added by another line");
    }
    std::int32_t& count = CountOf(reg);
    if (count >= Capacity(reg)) return NotMatched(i, "register full");
    const int k = count;
    const auto e = static_cast<std::size_t>(k);
    const std::string amount = FormatAmount(std::to_string(line.cents));
    if (reg == Register::kChecks) {
      state.checks.entries[e].number = NumberText(static_cast<double>(line.number));
      state.checks.entries[e].amount = amount;
      highest_added_check_ = std::max(highest_added_check_, line.number);
    } else {
      AmountOf(reg, k) = amount;
    }
    SetOpened(reg, k, false);
    ++count;
    items_[IndexOf(reg)].push_back({static_cast<double>(line.number), line.cents, false});
    Mark(i, reg, k, LineOutcome::kAdded);
    report_.added[IndexOf(reg)].Add(line.cents);
  }

  // The next check number stays the one the user goes on with, unless a check added from
  // the statement has reached it: then it follows the highest check added.
  void SettleNextCheckNumber() {
    if (highest_added_check_ == 0) return;
    const double next = TextValue(state.NextCheckNumber);
    if (next <= static_cast<double>(highest_added_check_)) {
      state.NextCheckNumber = NumberText(static_cast<double>(highest_added_check_ + 1));
    }
    if (state.checks.count < kCheckCapacity) {
      state.checks.entries[static_cast<std::size_t>(state.checks.count)].number =
          state.NextCheckNumber;
    }
  }

  // An outstanding item as the matching sees it.
  struct Item {
    double number;  // checks: the number's value
    std::int64_t cents;
    bool ticked;
  };

  const Statement& statement_;
  const ReconciledLines& reconciled_;
  std::vector<Line> lines_;
  std::array<std::vector<Item>, 3> items_;  // by register (IndexOf)
  MatchReport report_;
  std::uint64_t highest_added_check_ = 0;
};

}  // namespace

MatchReport MatchStatement(const Statement& statement, const ReconciledLines& reconciled) {
  return Matcher(statement, reconciled).Run();
}

std::string AmountWords(std::int64_t cents) {
  const std::int64_t size = cents < 0 ? -cents : cents;
  std::string t = FormatAmount(std::to_string(size));
  t.erase(0, t.find_first_not_of(' '));
  return cents < 0 ? "-" + t : t;
}

}  // namespace radid

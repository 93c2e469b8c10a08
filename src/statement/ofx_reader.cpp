// OFX 1.x (SGML), OFX 2.x (XML), QFX and QBO statements through libofx.
//
// libofx reads each amount with atof after turning its first comma into a decimal point,
// so `1,234.56` would come back as 1.23 and `12.50x` as 12.50. The amounts are therefore
// taken from the file's own TRNAMT and BALAMT texts, read strictly, and libofx's doubles
// serve only to check that each text belongs to the transaction libofx reports. The dates
// too are the file's DTPOSTED texts: libofx gives a moment in UTC (which can fall on the
// next day), today for a text too short to be a date, and 1970 for a missing one.

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "statement/bank_words.h"
#include "statement/line_identity.h"
#include "statement/money_text.h"
#include "statement/ofx_parse.h"
#include "statement/ofx_scan.h"
#include "statement/statement_formats.h"
#include "statement/statement_text.h"

namespace radid {
namespace {

OfxParseLimits ofx_parse_limits;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The position of `needle` (a tag in lower case) in `text` from `from` on, in any case.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0) {
  if (needle.size() > text.size()) return std::string_view::npos;
  for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
    if (text[i] != needle[0]) continue;  // every needle starts with '<'
    std::size_t k = 1;
    while (k < needle.size() && Lower(text[i + k]) == needle[k]) ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

// An element's text as the file writes it, and the line it is on.
struct ElementText {
  std::string text;
  int line = 0;
};

// Counts lines up to a position, moving only forward.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}
  int LineAt(std::size_t position) {
    for (; at_ < position && at_ < text_.size(); ++at_) {
      if (text_[at_] == '\n') ++line_;
    }
    return line_;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
};

// The text after the tag at `tag`: up to the next tag or the end of the line, trimmed.
std::string ValueAfter(std::string_view bytes, std::size_t tag, std::size_t tag_size) {
  std::size_t from = tag + tag_size;
  std::size_t to = bytes.find_first_of("<\r\n", from);
  if (to == std::string_view::npos) to = bytes.size();
  while (from < to && (bytes[from] == ' ' || bytes[from] == '\t')) ++from;
  while (to > from && (bytes[to - 1] == ' ' || bytes[to - 1] == '\t')) --to;
  return std::string(bytes.substr(from, to - from));
}

// The texts of one STMTTRN aggregate: its amount, and its date when it has one.
struct TransactionTexts {
  int line = 0;  // of the <STMTTRN> tag
  std::optional<ElementText> amount, posted;
};

// Every STMTTRN of the file in order, each reaching to the next.
std::vector<TransactionTexts> TransactionTextsOf(std::string_view bytes) {
  std::vector<std::size_t> starts;
  for (std::size_t at = FindNoCase(bytes, "<stmttrn>"); at != std::string_view::npos;
       at = FindNoCase(bytes, "<stmttrn>", at + 1)) {
    starts.push_back(at);
  }
  std::vector<TransactionTexts> transactions;
  LineCounter lines(bytes);
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::string_view block =
        bytes.substr(0, k + 1 < starts.size() ? starts[k + 1] : bytes.size());
    TransactionTexts t;
    t.line = lines.LineAt(starts[k]);
    const std::size_t amount = FindNoCase(block, "<trnamt>", starts[k]);
    const std::size_t posted = FindNoCase(block, "<dtposted>", starts[k]);
    // The line counter moves forward only: the earlier of the two first.
    const auto take = [&](std::size_t at, std::size_t tag_size, std::optional<ElementText>& text) {
      if (at != std::string_view::npos)
        text = ElementText{ValueAfter(bytes, at, tag_size), lines.LineAt(at)};
    };
    if (amount < posted) {
      take(amount, 8, t.amount);
      take(posted, 10, t.posted);
    } else {
      take(posted, 10, t.posted);
      take(amount, 8, t.amount);
    }
    transactions.push_back(std::move(t));
  }
  return transactions;
}

std::optional<ElementText> LedgerBalance(std::string_view bytes) {
  const std::size_t ledger = FindNoCase(bytes, "<ledgerbal>");
  if (ledger == std::string_view::npos) return std::nullopt;
  const std::size_t end = FindNoCase(bytes, "</ledgerbal>", ledger);
  const std::size_t at = FindNoCase(bytes, "<balamt>", ledger);
  if (at == std::string_view::npos || (end != std::string_view::npos && at > end)) {
    return std::nullopt;
  }
  LineCounter lines(bytes);
  return ElementText{ValueAfter(bytes, at, 8), lines.LineAt(at)};
}

// The account the statement is of: the ACCTID of its BANKACCTFROM or CCACCTFROM block,
// with the BANKID before it when there is one. Empty when the file has neither block.
std::string AccountOf(std::string_view bytes, bool& has_block) {
  std::string_view close = "</bankacctfrom>";
  std::size_t block = FindNoCase(bytes, "<bankacctfrom>");
  if (block == std::string_view::npos) {
    block = FindNoCase(bytes, "<ccacctfrom>");
    close = "</ccacctfrom>";
  }
  has_block = block != std::string_view::npos;
  if (!has_block) return {};
  const std::size_t end = FindNoCase(bytes, close, block);
  const std::string_view inside =
      bytes.substr(block, end == std::string_view::npos ? bytes.size() - block : end - block);
  const std::size_t account = FindNoCase(inside, "<acctid>");
  if (account == std::string_view::npos) return {};
  std::string text = CleanText(ValueAfter(inside, account, 8));
  const std::size_t bank = FindNoCase(inside, "<bankid>");
  if (bank != std::string_view::npos) text = CleanText(ValueAfter(inside, bank, 8)) + "/" + text;
  return text;
}

std::size_t Count(std::string_view bytes, std::string_view needle) {
  std::size_t n = 0;
  for (std::size_t at = FindNoCase(bytes, needle); at != std::string_view::npos;
       at = FindNoCase(bytes, needle, at + 1)) {
    ++n;
  }
  return n;
}

// The double libofx makes of an amount text: its first comma, or else its first point,
// made the decimal point of the current locale, then atof.
double AsLibofxReadsIt(std::string text) {
  std::size_t mark = text.find(',');
  if (mark == std::string::npos) mark = text.find('.');
  if (mark != std::string::npos) text[mark] = std::localeconv()->decimal_point[0];
  return std::atof(text.c_str());
}

// An amount text in cents; OFX writes a decimal point or a decimal comma. `fractions` is
// set for an amount with fractions of a cent (its cents are then cut after two decimals);
// without it such an amount is an error.
bool AmountCents(const ElementText& amount, const char* what, std::int64_t& cents,
                 std::string& error, bool* fractions = nullptr) {
  const DecimalMark mark = EvidentDecimalMark(amount.text).value_or(DecimalMark::kPoint);
  const AmountReading reading = ReadAmountText(amount.text, mark, cents);
  if (reading == AmountReading::kExact) return true;
  if (reading == AmountReading::kFractionsOfCent && fractions != nullptr) {
    *fractions = true;
    return true;
  }
  error = "line " + std::to_string(amount.line) + ": " + what + " " + QuoteForMessage(amount.text) +
          " is not a number";
  return false;
}

bool NonZero(std::string_view digits) {
  return digits.find_first_not_of('0') != std::string_view::npos;
}

// The date of a DTPOSTED text, YYYYMMDD and perhaps a time and zone after it, as the bank
// wrote it.
bool PostedDate(const ElementText& posted, std::string& date, std::string& error) {
  const std::string_view text = posted.text;
  bool digits = text.size() >= 8;
  for (std::size_t i = 0; digits && i < 8; ++i) digits = text[i] >= '0' && text[i] <= '9';
  const auto number = [&](std::size_t from, std::size_t n) {
    int v = 0;
    for (std::size_t i = from; i < from + n; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  if (digits) date = IsoDate(number(0, 4), number(4, 2), number(6, 2));
  if (digits && !date.empty()) return true;
  error =
      "line " + std::to_string(posted.line) + ": date " + QuoteForMessage(text) + " is not a date";
  return false;
}

// The kind libofx reads from TRNTYPE, then what the check number and the description say.
StatementLineKind KindOf(const OfxTransaction& t, StatementLine& line) {
  if (t.type == OFX_CHECK) return StatementLineKind::kCheck;
  if (t.type == OFX_FEE || t.type == OFX_SRVCHG) return StatementLineKind::kFee;
  if (t.type == OFX_INT) return StatementLineKind::kInterest;
  if (NonZero(line.check_number)) return StatementLineKind::kCheck;
  if ((t.type == OFX_ATM || t.type == OFX_CASH) && line.cents < 0) return StatementLineKind::kCash;
  if (line.cents > 0) {
    return DescribesInterest(line.description) ? StatementLineKind::kInterest
                                               : StatementLineKind::kOther;
  }
  if (line.cents < 0) {
    DescribedKind described = KindOfDebitDescription(line.description);
    if (described.kind == StatementLineKind::kCheck) line.check_number = described.check_number;
    return described.kind;
  }
  return StatementLineKind::kOther;
}

// Some banks write their own document number into CHECKNUM on every line, short ones
// with leading zeros as well. A deposit has no check, so a check number on a credit shows
// that the file numbers its lines that way: no CHECKNUM of it names a check.
bool NumbersEveryLine(const OfxEvents& events) {
  for (const OfxTransaction& t : events.transactions) {
    if (t.amount_valid && t.amount > 0 && NonZero(CleanText(t.check_number))) return true;
  }
  return false;
}

StatementLine LineOf(const OfxTransaction& t, std::string date, std::int64_t cents, int order,
                     bool document_numbers) {
  StatementLine line;
  line.date = std::move(date);
  line.cents = cents;
  // Past six digits as written (`00000815`), a CHECKNUM on a line that is not of the
  // kind CHECK is a document number too; a check's own number padded so stays one.
  const std::string checknum = CleanText(t.check_number);
  if (!document_numbers && (t.type == OFX_CHECK || checknum.size() <= 6)) {
    line.check_number = CheckNumberText(checknum);
  }
  if (line.check_number.empty() && t.type == OFX_CHECK) {
    line.check_number = CheckNumberText(CleanText(t.reference_number));
  }
  line.description = CleanText(t.name);
  if (line.description.empty()) line.description = CleanText(t.memo);
  line.kind = KindOf(t, line);
  if (line.kind == StatementLineKind::kCheck && line.check_number.empty()) {
    DescribedKind described = KindOfDebitDescription(line.description);
    if (described.kind == StatementLineKind::kCheck) line.check_number = described.check_number;
  }
  line.source_line = order;
  return line;
}

bool Inconsistent(std::string& error) {
  error = "the OFX file's transactions cannot be read consistently";
  return false;
}

// Each transaction libofx reports with the file's own amount and date texts: the k-th
// TRNAMT is the k-th transaction's, the k-th DTPOSTED that of the k-th transaction with a
// date.
bool TakeTransactions(const OfxEvents& events, const std::vector<TransactionTexts>& texts,
                      std::size_t amounts_in_file, Statement& statement, std::string& error) {
  for (const TransactionTexts& t : texts) {
    if (!t.amount) {
      error = "line " + std::to_string(t.line) + ": a transaction without an amount";
      return false;
    }
  }
  if (events.transactions.size() != texts.size() || amounts_in_file != texts.size()) {
    return Inconsistent(error);
  }
  const bool document_numbers = NumbersEveryLine(events);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const OfxTransaction& t = events.transactions[i];
    const ElementText& amount = *texts[i].amount;
    std::int64_t cents = 0;
    bool fractions = false;
    if (!AmountCents(amount, "amount", cents, error, &fractions)) return false;
    if (!t.amount_valid || t.amount != AsLibofxReadsIt(amount.text)) return Inconsistent(error);
    std::string date;
    if (texts[i].posted && !PostedDate(*texts[i].posted, date, error)) return false;
    StatementLine line =
        LineOf(t, std::move(date), cents, static_cast<int>(i) + 1, document_numbers);
    if (fractions) {
      line.status = StatementLineStatus::kUnreadable;
      line.problem = "fractions of a cent";
    }
    if (!t.fitid.empty()) {
      line.identity =
          "ofx:" + IdentityPart(statement.account) + ":" + IdentityPart(CleanText(t.fitid));
    }
    statement.lines.push_back(std::move(line));
  }
  return true;
}

}  // namespace

bool LooksLikeOfx(std::string_view bytes) {
  if (bytes.starts_with("\xef\xbb\xbf")) bytes.remove_prefix(3);
  const std::size_t start = bytes.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  constexpr std::string_view kHeader = "ofxheader";
  const std::string_view front = bytes.substr(start, kHeader.size());
  bool header = front.size() == kHeader.size();
  for (std::size_t k = 0; header && k < kHeader.size(); ++k) header = Lower(front[k]) == kHeader[k];
  return header || FindNoCase(bytes, "<ofx>") != std::string_view::npos;
}

bool ReadOfxStatement(std::string_view bytes, Statement& statement, std::string& error) {
  const std::size_t open = FindNoCase(bytes, "<ofx>");
  if (open == std::string_view::npos) {
    error = "not an OFX file (no <OFX> element)";
    return false;
  }
  if (FindNoCase(bytes, "</ofx>", open) == std::string_view::npos) {
    error = "the OFX file is cut short (no </OFX>)";
    return false;
  }
  OfxLayout layout;
  if (!ScanOfx(bytes, layout, error)) return false;
  if (layout.transactions > kMaxStatementLines) {
    error = "more than " + std::to_string(kMaxStatementLines) + " transactions";
    return false;
  }
  if (layout.investment) {
    error = "an investment statement: radid reconciles bank and card accounts";
    return false;
  }
  if (layout.statements > 1) {
    error = "the file holds " + std::to_string(layout.statements) +
            " account statements; download one account at a time";
    return false;
  }
  if (layout.statements == 1 && !layout.account_block) {
    error = "the OFX file has no account block (no BANKACCTFROM or CCACCTFROM)";
    return false;
  }
  const std::vector<TransactionTexts> texts = TransactionTextsOf(bytes);
  const std::size_t amounts_in_file = Count(bytes, "<trnamt>");
  OfxEvents events;
  if (!ParseOfxSlices(layout.slices, events, error, ofx_parse_limits)) return false;
  if (events.fewest_statements == 0) {
    error = "no bank statement in the OFX file";
    if (!events.bank_error.empty()) error += " (the bank reports " + events.bank_error + ")";
    return false;
  }
  if (events.most_statements > 1) {
    error = "the file holds " + std::to_string(events.most_statements) +
            " account statements; download one account at a time";
    return false;
  }
  if (events.too_many) {
    error = "more than " + std::to_string(kMaxStatementLines) + " transactions";
    return false;
  }
  bool has_account_block = false;
  statement.account = AccountOf(bytes, has_account_block);
  if (!TakeTransactions(events, texts, amounts_in_file, statement, error)) return false;
  FingerprintLines(statement);
  // An empty BALAMT (some banks write one) is no ending balance, not an error.
  const std::optional<ElementText> balance = LedgerBalance(bytes);
  const OfxStatementEvent& ofx_statement = events.statements.front();
  if (balance && !balance->text.empty()) {
    std::int64_t cents = 0;
    if (!AmountCents(*balance, "balance", cents, error)) return false;
    if (!ofx_statement.balance_valid || ofx_statement.balance != AsLibofxReadsIt(balance->text)) {
      return Inconsistent(error);
    }
    statement.ending_balance = cents;
  }
  if (statement.lines.empty() && !statement.ending_balance) {
    error = "no transaction and no ending balance in the OFX file";
    statement = Statement{};
    return false;
  }
  return true;
}

void SetOfxParseLimits(const OfxParseLimits& limits) { ofx_parse_limits = limits; }

}  // namespace radid

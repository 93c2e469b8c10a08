/*
 * Gathers what libofx reports through its callbacks into one OfxEvents, then turns that record
 * into bytes and back. ListenTo must come before the file is parsed, since the callbacks fill
 * `events` during the parse. Writer and Reader share a bare layout with no tags or version, so a
 * field added, dropped or moved in one must change the same way in the other. The two statement
 * counts, most and fewest, are not carried; the merging side works them out from the statements.
 */
#include "statement/ofx_events.h"

#include <cstdint>
#include <cstring>

#include "statement/statement_formats.h"
#include "statement/statement_text.h"

namespace radid {
namespace {

int OnTransaction(const OfxTransactionData data, void* events_pointer) {
  auto& events = *static_cast<OfxEvents*>(events_pointer);
  // Exactly kMaxStatementLines transactions still fit; the next one sets the flag and is dropped,
  // as are those after it.
  if (events.transactions.size() >= kMaxStatementLines) {
    events.too_many = true;
    return 0;
  }
  OfxTransaction t;
  t.amount_valid = data.amount_valid != 0;
  t.amount = data.amount;
  if (data.transactiontype_valid) t.type = data.transactiontype;
  // strnlen stops at the array's size, so a field filled to its last byte without a terminator is
  // not read past its end. An absent field becomes an empty text.
  const auto text = [](int valid, const char* field, std::size_t size) {
    return valid ? std::string(field, strnlen(field, size)) : std::string();
  };
  t.check_number = text(data.check_number_valid, data.check_number, sizeof data.check_number);
  t.reference_number =
      text(data.reference_number_valid, data.reference_number, sizeof data.reference_number);
  t.name = text(data.name_valid, data.name, sizeof data.name);
  t.memo = text(data.memo_valid, data.memo, sizeof data.memo);
  t.fitid = text(data.fi_id_valid, data.fi_id, sizeof data.fi_id);
  events.transactions.push_back(std::move(t));
  return 0;
}

int OnStatement(const OfxStatementData data, void* events_pointer) {
  auto& events = *static_cast<OfxEvents*>(events_pointer);
  // Kept even without a valid balance, because the number of statements counts too.
  events.statements.push_back({data.ledger_balance_valid != 0, data.ledger_balance});
  return 0;
}

int OnStatus(const OfxStatusData data, void* events_pointer) {
  auto& events = *static_cast<OfxEvents*>(events_pointer);
  if (!events.bank_error.empty() || !data.severity_valid || data.severity != OfxStatusData::ERROR) {
    return 0;
  }
  events.bank_error = std::to_string(data.code);
  // Appended in two steps: a blank put in front of a string makes GCC warn of an overlap it
  // imagines.
  if (data.code_valid && data.name != nullptr) {
    events.bank_error.append(" ").append(CleanText(data.name));
  }
  return 0;
}

class Writer {
 public:
  // The eight bytes go out in the machine's own order, which suits a reader forked from the same
  // program.
  void Number(std::uint64_t n) { bytes_.append(reinterpret_cast<const char*>(&n), sizeof n); }
  void Real(double d) { bytes_.append(reinterpret_cast<const char*>(&d), sizeof d); }
  // The length goes first, so a text may hold any byte, zero included: "abc" takes 8 + 3 = 11
  // bytes.
  void Text(const std::string& text) {
    Number(text.size());
    bytes_ += text;
  }
  void Events(const OfxEvents& e) {
    Number(e.transactions.size());
    for (const OfxTransaction& t : e.transactions) {
      Number(t.amount_valid);
      Real(t.amount);
      // Shifted by one so that 0 can mean no type: a type of value 0 travels as 1, and Reader
      // takes the one off again.
      Number(t.type ? static_cast<std::uint64_t>(*t.type) + 1 : 0);
      for (const std::string* s :
           {&t.check_number, &t.reference_number, &t.name, &t.memo, &t.fitid}) {
        Text(*s);
      }
    }
    Number(e.statements.size());
    for (const OfxStatementEvent& s : e.statements) {
      Number(s.balance_valid);
      Real(s.balance);
    }
    Text(e.bank_error);
    Number(e.too_many);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  std::size_t taken() const { return at_; }
  std::uint64_t Number() {
    std::uint64_t n = 0;
    Take(&n, sizeof n);
    return n;
  }
  double Real() {
    double d = 0;
    Take(&d, sizeof d);
    return d;
  }
  std::string Text() {
    const std::uint64_t n = Number();
    // Compared with what is left rather than as `at_ + n`, which a huge length could wrap around;
    // `at_` never passes the end, so the subtraction cannot.
    if (!ok_ || n > bytes_.size() - at_) {
      ok_ = false;
      return {};
    }
    std::string text(bytes_.substr(at_, n));
    at_ += n;
    return text;
  }
  OfxEvents Events() {
    OfxEvents e;
    const std::uint64_t transactions = Number();
    // A count too large for the bytes ends the loop at the first short read.
    for (std::uint64_t k = 0; ok_ && k < transactions; ++k) {
      OfxTransaction t;
      t.amount_valid = Number() != 0;
      t.amount = Real();
      if (const std::uint64_t type = Number()) t.type = static_cast<TransactionType>(type - 1);
      for (std::string* s : {&t.check_number, &t.reference_number, &t.name, &t.memo, &t.fitid}) {
        *s = Text();
      }
      e.transactions.push_back(std::move(t));
    }
    const std::uint64_t statements = Number();
    for (std::uint64_t k = 0; ok_ && k < statements; ++k) {
      OfxStatementEvent s;
      s.balance_valid = Number() != 0;
      s.balance = Real();
      e.statements.push_back(s);
    }
    e.bank_error = Text();
    e.too_many = Number() != 0;
    return e;
  }

 private:
  // Once a read falls short, `ok_` stays false and later reads take nothing, leaving their
  // callers' zeros. Events can thus read on without checking each field, and one look at ok() at
  // the end covers them all.
  void Take(void* out, std::size_t n) {
    if (!ok_ || bytes_.size() - at_ < n) {
      ok_ = false;
      return;
    }
    std::memcpy(out, bytes_.data() + at_, n);
    at_ += n;
  }
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace

// libofx keeps the address of `events`, which must stay valid and in place until the parse is
// over.
void ListenTo(const OfxLibrary& library, LibofxContextPtr context, OfxEvents& events) {
  library.set_transaction_cb(context, OnTransaction, &events);
  library.set_statement_cb(context, OnStatement, &events);
  library.set_status_cb(context, OnStatus, &events);
}

void AppendEvents(const OfxEvents& events, std::string& bytes) {
  Writer writer;
  writer.Events(events);
  bytes += writer.bytes();
}

bool TakeEvents(std::string_view& bytes, OfxEvents& events) {
  Reader reader(bytes);
  // `events` is overwritten even when the bytes fall short, while `bytes` moves on only after a
  // whole record, ready for the next slice's.
  events = reader.Events();
  if (!reader.ok()) return false;
  bytes.remove_prefix(reader.taken());
  return true;
}

}  // namespace radid

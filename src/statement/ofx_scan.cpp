#include "statement/ofx_scan.h"

#include <algorithm>

namespace radid {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// What lies outside the transactions is given to libofx once a slice; beyond this much
// the file is not cut, and one with more than a slice of transactions is refused.
constexpr std::size_t kMaxAroundTransactions = 64u << 10;
constexpr std::size_t kMaxSliceBytes = 1u << 20;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool NameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-' || c == ':';
}

bool StartsNoCase(std::string_view text, std::size_t at, std::string_view lower) {
  if (at + lower.size() > text.size()) return false;
  for (std::size_t k = 0; k < lower.size(); ++k) {
    if (Lower(text[at + k]) != lower[k]) return false;
  }
  return true;
}

bool ContainsNoCase(std::string_view text, std::string_view lower) {
  for (std::size_t at = 0; at + lower.size() <= text.size(); ++at) {
    if (StartsNoCase(text, at, lower)) return true;
  }
  return false;
}

std::string LowerName(std::string_view text, std::size_t from) {
  std::string name;
  while (from < text.size() && NameChar(text[from]) && name.size() < 64)
    name += Lower(text[from++]);
  return name;
}

struct Block {
  std::size_t start = 0, end = kNone;
};

struct Open {
  std::string name;
  std::size_t transaction = kNone;  // the index of its block, for a STMTTRN
};

class Scanner {
 public:
  explicit Scanner(std::string_view bytes) : bytes_(bytes) {}

  bool Run(OfxLayout& layout, std::string& error) {
    for (std::size_t at = bytes_.find('<'); at != kNone; at = bytes_.find('<', at)) {
      const std::size_t next = Tag(at, layout, error);
      if (!error.empty()) return false;
      if (next == kNone) break;
      at = next;
    }
    for (Block& block : blocks_) {
      if (block.end == kNone) block.end = bytes_.size();
    }
    layout.transactions = blocks_.size();
    return true;
  }

  const std::vector<Block>& blocks() const { return blocks_; }
  std::size_t body() const { return body_; }
  std::size_t unclosed_list_at() const { return unclosed_list_at_; }

 private:
  int LineAt(std::size_t at) {
    for (; counted_ < at; ++counted_) line_ += bytes_[counted_] == '\n';
    return line_;
  }
  bool Refuse(std::size_t at, const std::string& what, std::string& error) {
    error = "line " + std::to_string(LineAt(at)) + ": " + what;
    return false;
  }

  // Reads the markup at `at` ('<'); the position after it, or kNone at the end.
  std::size_t Tag(std::size_t at, OfxLayout& layout, std::string& error) {
    if (bytes_.compare(at, 4, "<!--") == 0) {
      const std::size_t end = bytes_.find("-->", at + 4);
      return end == kNone ? kNone : end + 3;
    }
    // The next '>' is looked for once for a run of '<' before it (`<<<<...>`).
    if (close_ == kNone || close_ <= at) close_ = bytes_.find('>', at + 1);
    const std::size_t close = close_;
    if (close == kNone) return kNone;
    const std::string_view inside = bytes_.substr(at + 1, close - at - 1);
    if (inside.starts_with('!')) return Declaration(at, inside, error) ? close + 1 : kNone;
    if (inside.starts_with('?')) return close + 1;
    if (inside.starts_with('/')) {
      CloseElement(LowerName(bytes_, at + 2), at, close + 1);
      return close + 1;
    }
    if (inside.empty() || !NameChar(inside.front())) return at + 1;
    OpenElement(LowerName(bytes_, at + 1), at, layout, error);
    return close + 1;
  }

  // `<!...>`: a document type declaration of the OFX element alone passes; one that names
  // a file, or holds declarations, and every other declaration are refused.
  bool Declaration(std::size_t at, std::string_view inside, std::string& error) {
    if (inside.starts_with("![")) return Refuse(at, "a marked section (<![)", error);
    if (!StartsNoCase(inside, 1, "doctype")) {
      return Refuse(at, "a declaration of its own (" + QuotedStart(inside) + ")", error);
    }
    if (inside.find('[') != kNone) {
      return Refuse(at, "a document type declaration with declarations of its own", error);
    }
    if (ContainsNoCase(inside, "system") || ContainsNoCase(inside, "public") ||
        inside.find_first_of("\"'") != kNone) {
      return Refuse(at, "a document type declaration that names another file", error);
    }
    return true;
  }

  static std::string QuotedStart(std::string_view inside) {
    std::string start = "<";
    for (std::size_t k = 0; k < inside.size() && k < 10 && inside[k] > ' ' && inside[k] < 0x7f;
         ++k) {
      start += inside[k];
    }
    return start;
  }

  void OpenElement(std::string name, std::size_t at, OfxLayout& layout, std::string& error) {
    if (name == "ofx" && body_ == kNone) body_ = at;
    if (name == "stmtrs" || name == "ccstmtrs") ++layout.statements;
    if (name == "invstmtrs") layout.investment = true;
    if (name == "bankacctfrom" || name == "ccacctfrom") layout.account_block = true;
    if (name == "ledgerbal" && unclosed_list_at_ == kNone) {
      for (const Open& open : stack_) {
        if (open.name == "banktranlist") unclosed_list_at_ = at;
      }
    }
    Open open{std::move(name), kNone};
    if (open.name == "stmttrn") {
      open.transaction = blocks_.size();
      blocks_.push_back({at, kNone});
    }
    stack_.push_back(std::move(open));
    if (stack_.size() > kMaxOfxNesting) {
      Refuse(at,
             "elements nested deeper than OFX nests (more than " + std::to_string(kMaxOfxNesting) +
                 ")",
             error);
    }
  }

  // An end tag closes its element and every element opened inside it (SGML leaves out
  // the end tags of elements with data); one that closes nothing open is passed over.
  void CloseElement(const std::string& name, std::size_t at, std::size_t after) {
    std::size_t k = stack_.size();
    while (k > 0 && stack_[k - 1].name != name) --k;
    if (k == 0) return;
    for (std::size_t i = stack_.size(); i-- > k - 1;) {
      if (stack_[i].transaction != kNone)
        blocks_[stack_[i].transaction].end = i == k - 1 ? after : at;
    }
    stack_.resize(k - 1);
  }

  std::string_view bytes_;
  std::vector<Open> stack_;
  std::vector<Block> blocks_;
  std::size_t body_ = kNone;
  std::size_t unclosed_list_at_ = kNone;
  std::size_t close_ = kNone;
  std::size_t counted_ = 0;
  int line_ = 1;
};

// A part of the body as libofx is given it: a line end between two tags that touch, so
// that no line libofx reads holds more than a few tags (it works on each line with a cost
// that grows with the square of the line's tags).
void AppendBody(std::string& out, std::string_view part) {
  out.reserve(out.size() + part.size() + part.size() / 8);
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] == '<' && i > 0 && part[i - 1] == '>') out += '\n';
    out += part[i];
  }
}

}  // namespace

bool ScanOfx(std::string_view bytes, OfxLayout& layout, std::string& error) {
  layout = OfxLayout{};
  Scanner scanner(bytes);
  if (!scanner.Run(layout, error)) return false;
  const std::size_t body = scanner.body() == kNone ? 0 : scanner.body();
  const std::vector<Block>& blocks = scanner.blocks();
  // Where libofx is to find the transaction list closed: before LEDGERBAL, when the file
  // never closes it.
  const std::size_t list_end = scanner.unclosed_list_at();
  const auto suffix = [&](std::size_t from, std::string& out) {
    if (list_end != kNone && list_end >= from) {
      AppendBody(out, bytes.substr(from, list_end - from));
      out += "</BANKTRANLIST>\n";
      AppendBody(out, bytes.substr(list_end));
    } else {
      AppendBody(out, bytes.substr(from));
    }
  };
  bool in_order = !blocks.empty() && blocks.front().start >= body;
  for (std::size_t k = 0; in_order && k < blocks.size(); ++k) {
    in_order = blocks[k].end >= blocks[k].start &&
               (k + 1 == blocks.size() || blocks[k].end <= blocks[k + 1].start);
  }
  const std::string_view header = bytes.substr(0, body);
  if (!in_order) {  // no transactions, or none that can be cut apart: the file whole
    std::string whole(header);
    suffix(body, whole);
    layout.slices.push_back(std::move(whole));
    return true;
  }
  const std::size_t first = blocks.front().start, last_end = blocks.back().end;
  const std::size_t around = first + (bytes.size() - last_end);
  if (around > kMaxAroundTransactions && blocks.size() > kOfxSliceTransactions) {
    error = "more than 64 KiB of the OFX file lies outside its transactions";
    return false;
  }
  for (std::size_t from = 0; from < blocks.size();) {
    std::size_t to = from;
    std::size_t size = 0;
    while (to < blocks.size() && to - from < kOfxSliceTransactions &&
           (to == from || size < kMaxSliceBytes)) {
      const std::size_t end = to + 1 < blocks.size() ? blocks[to + 1].start : last_end;
      size += end - blocks[to].start;
      ++to;
    }
    std::string slice(header);
    AppendBody(slice, bytes.substr(body, first - body));
    const std::size_t end = to < blocks.size() ? blocks[to].start : last_end;
    AppendBody(slice, bytes.substr(blocks[from].start, end - blocks[from].start));
    slice += '\n';
    suffix(last_end, slice);
    layout.slices.push_back(std::move(slice));
    from = to;
  }
  return true;
}

}  // namespace radid

/*
 * Reads what a bank's own words say about a statement line by comparing whole words with fixed
 * lists. FoldedWords cuts a text into lower-case words without accents, and the description, kind
 * and status readers start from its result, so their lists must be written in that form, with one
 * blank between words. The first list that matches decides, which makes the order of the tests
 * part of the result. CheckNumberText judges the digits of a number, both for callers and for the
 * helpers that find one inside or after a check word. Text that matches nothing gives the default
 * value.
 */
#include "statement/bank_words.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace radid {
namespace {

// U+00C0..U+00FF without their accents, in lower case; "" for the two signs among them
// (multiplication and division), which separate words.
constexpr std::array<std::string_view, 64> kLatin1Folded = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Empty text is refused, so CheckNumberText gives no number for a lone `#`.
bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

using Words = std::vector<std::string>;

// True when `phrase` (words separated by blanks) stands in `words` from `at` on.
bool PhraseAt(const Words& words, std::size_t at, std::string_view phrase) {
  // Compares whole words, so `atm` is not found in `atmosphere`. `CASH W/D` arrives as `cash`,
  // `w`, `d` and matches the phrase `cash w d`. Words left over after the phrase do not matter,
  // but running out of words before its end is a mismatch.
  std::size_t k = at;
  while (!phrase.empty()) {
    const std::size_t blank = phrase.find(' ');
    const std::string_view word = phrase.substr(0, blank);
    if (k >= words.size() || words[k] != word) return false;
    ++k;
    phrase = blank == std::string_view::npos ? std::string_view() : phrase.substr(blank + 1);
  }
  return true;
}

bool HasPhrase(const Words& words, std::initializer_list<std::string_view> phrases) {
  for (std::size_t at = 0; at < words.size(); ++at) {
    for (std::string_view phrase : phrases) {
      if (PhraseAt(words, at, phrase)) return true;
    }
  }
  return false;
}

bool OneOf(std::string_view word, std::initializer_list<std::string_view> choices) {
  for (std::string_view choice : choices) {
    if (word == choice) return true;
  }
  return false;
}

// The words that name a check, in the languages of the files read.
bool NamesCheck(std::string_view word) {
  return OneOf(word, {"check", "cheque", "chk", "chq", "ck", "scheck", "cheq"});
}

// The number of a check written as one word (`CHK1043`), empty when the word is not one.
std::string CheckNumberInWord(std::string_view word) {
  // After the name nothing but digits may follow, so `checkcard` is passed over and the order of
  // the names does not change the result. The digits still have to pass CheckNumberText:
  // `CHK12345678` has eight significant digits and comes back empty.
  for (std::string_view name : {"cheque", "check", "chk", "chq", "ck"}) {
    if (word.size() > name.size() && word.starts_with(name) &&
        AllDigits(word.substr(name.size()))) {
      return CheckNumberText(word.substr(name.size()));
    }
  }
  return {};
}

// The number the check word at `at` is followed by (`CHECK 104`, `Check Paid #558`,
// `Check No. 104`); empty when none.
std::string CheckNumberAfter(const Words& words, std::size_t at) {
  // FoldedWords has already dropped `#` and the dot of `No.`, so only filler words stand between
  // the check word and its number. `Check Paid #558` is `check`, `paid`, `558`: k starts at
  // `paid`, moves to `558` and stops. Any other word there is not digits and gives an empty
  // result.
  std::size_t k = at + 1;
  while (k < words.size() &&
         OneOf(words[k], {"paid", "no", "nr", "num", "number", "n", "nro", "numero"})) {
    ++k;
  }
  return k < words.size() ? CheckNumberText(words[k]) : std::string();
}

// `CHECK`, `Check Paid`, `Cheque No`: a check, its number not given.
bool OnlyCheckWords(const Words& words) {
  // Each word has to belong to the list, so `CHECK ORDER` is not taken for a check without a
  // number.
  if (words.empty() || !NamesCheck(words.front())) return false;
  for (std::size_t k = 1; k < words.size(); ++k) {
    if (!OneOf(words[k], {"paid", "no", "nr", "num", "number", "n", "cashed"})) return false;
  }
  return true;
}

}  // namespace

// Walks the UTF-8 bytes once, collecting a word until a separator ends it. Separators in a row add
// no empty words, and a text of separators alone gives an empty list.
std::vector<std::string> FoldedWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  const auto end_word = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    // A moved-from string has unspecified contents, so it is cleared before the next word is
    // collected.
    word.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (IsAsciiAlnum(static_cast<char>(c))) {
        word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      } else {
        end_word();
      }
      continue;
    }
    // A two-byte UTF-8 letter of Latin-1 loses its accent; anything else beyond ASCII
    // stays part of the word as it is.
    if (c == 0xc3 && i + 1 < text.size()) {
      // The lead byte 0xc3 with a second byte from 0x80 to 0xbf encodes U+00C0 to U+00FF, so the
      // second byte less 0x80 is the index in the table. For `é`, bytes c3 a9, that is 41, which
      // holds `e`. The extra ++i steps over the second byte.
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0xbf) {
        const std::string_view folded = kLatin1Folded[next - 0x80];
        if (folded.empty()) end_word();
        word += folded;
        ++i;
        continue;
      }
    }
    if (c == 0xc2) {  // U+0080..U+00BF: signs and blanks, no letters
      end_word();
      // The second byte belongs to the same sign and is skipped with it; left in place, it would
      // be added to the next word.
      ++i;
      continue;
    }
    word += static_cast<char>(c);
  }
  // The last word has no separator after it and must be closed here.
  end_word();
  return words;
}

std::string CheckNumberText(std::string_view text) {
  std::size_t from = 0, to = text.size();
  while (from < to && (text[from] == ' ' || text[from] == '\t')) ++from;
  while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t')) --to;
  if (from < to && text[from] == '#') ++from;
  const std::string_view digits = text.substr(from, to - from);
  // The twelve-digit limit counts leading zeros, the six-digit limit below does not. `000104` has
  // three significant digits and is returned with its zeros; `20260115` has eight and is refused.
  // A number of zeros alone has no significant digit and passes.
  if (!AllDigits(digits) || digits.size() > 12) return {};
  const std::size_t significant = digits.find_first_not_of('0');
  if (significant != std::string_view::npos && digits.size() - significant > 6) return {};
  return std::string(digits);
}

// Tests in a fixed order: account fees, then checks, then other charges, then cash. An earlier
// match hides the later ones, so moving a test changes the kind of descriptions that fit two
// lists.
DescribedKind KindOfDebitDescription(std::string_view description) {
  const Words words = FoldedWords(description);
  DescribedKind described;
  // Umlauts fold to the bare vowel while a spelling with `ue` stays as written, so German names
  // with an umlaut are listed in both forms.
  if (HasPhrase(words, {"service charge",
                        "service charges",
                        "service chg",
                        "svc chg",
                        "svc charge",
                        "srvchg",
                        "service fee",
                        "account fee",
                        "account fees",
                        "maintenance fee",
                        "maintenance charge",
                        "monthly fee",
                        "monthly charge",
                        "monthly maintenance",
                        "monthly service",
                        "account maintenance",
                        "kontofuhrung",
                        "kontofuehrung",
                        "kontofuhrungsgebuhr",
                        "kontofuehrungsgebuehr",
                        "kontofuhrungsentgelt",
                        "frais de tenue",
                        "tenue de compte",
                        "cotisation mensuelle",
                        "comision de mantenimiento",
                        "comision mantenimiento",
                        "cuota de mantenimiento",
                        "cuota mantenimiento",
                        "taxa de manutencao",
                        "manutencao de conta",
                        "manutencao conta",
                        "comissao de manutencao",
                        "comissao manutencao",
                        "kosten betaalrekening",
                        "rekeningkosten",
                        "servicekosten"})) {
    described.kind = StatementLineKind::kFee;
    return described;
  }
  // The first check word that yields a number wins; one without a number does not end the search,
  // since a later word may have it.
  for (std::size_t at = 0; at < words.size(); ++at) {
    std::string number = CheckNumberInWord(words[at]);
    if (number.empty()) {
      if (!NamesCheck(words[at])) continue;
      // `CHECK CARD 0412` speaks of a card, so its digits are not taken for a check number.
      if (at + 1 < words.size() && OneOf(words[at + 1], {"card", "crd", "kart", "karte"})) continue;
      number = CheckNumberAfter(words, at);
    }
    // Without a number the whole description must consist of check words. `CHECK` alone becomes a
    // check with an empty number, while `CHECK ORDER` goes on to the tests below.
    if (!number.empty() || OnlyCheckWords(words)) {
      described.kind = StatementLineKind::kCheck;
      described.check_number = std::move(number);
      return described;
    }
  }
  // A fee for using a machine is a charge, not cash: it goes with the other debits.
  if (HasPhrase(words, {"fee", "fees", "surcharge", "charge", "gebuhr", "entgelt", "frais"})) {
    return described;
  }
  // `ATM FEE` has already left with kOther, so what matches here is the withdrawal itself. The
  // bare word `cash` counts only when it is the whole description, because in a longer one it may
  // mean something else.
  if (HasPhrase(words, {"atm",
                        "cash withdrawal",
                        "cash wdl",
                        "cash w d",
                        "withdrawal cash",
                        "geldautomat",
                        "bargeldauszahlung",
                        "bargeld",
                        "bargeldbezug",
                        "bancomat",
                        "postomat",
                        "gaa",
                        "retrait dab",
                        "dab",
                        "retrait especes",
                        "cajero",
                        "reintegro",
                        "geldautomaat",
                        "geldopname",
                        "levantamento",
                        "multibanco"}) ||
      (words.size() == 1 && words[0] == "cash")) {
    described.kind = StatementLineKind::kCash;
  }
  return described;
}

bool DescribesInterest(std::string_view description) {
  return HasPhrase(FoldedWords(description), {"interest", "interest paid", "zinsen", "habenzinsen",
                                              "zinsgutschrift", "interets", "interets crediteurs",
                                              "intereses", "rente", "creditrente", "juros"});
}

KindValue KindOfValue(std::string_view value) {
  const Words words = FoldedWords(value);
  KindValue kind;
  // A kind is one word, or exactly `service charge`, which the word `service` in the fee list then
  // catches. Longer values are left neutral, and an empty value returns here, before words[0] is
  // read.
  if (words.size() != 1 && !(words.size() == 2 && HasPhrase(words, {"service charge"}))) {
    return kind;
  }
  const std::string& word = words[0];
  if (OneOf(word, {"debit", "debits", "dr", "d", "s", "soll", "withdrawal", "withdrawals", "af",
                   "debet", "cargo", "debito", "lastschrift", "belastung"})) {
    kind.sign = -1;
  } else if (OneOf(word, {"credit", "credits", "cr", "c", "h", "haben", "deposit", "deposits",
                          "dep", "bij", "abono", "credito", "gutschrift"})) {
    kind.sign = 1;
  } else if (OneOf(word, {"check", "cheque", "chk", "chq"})) {
    kind = {-1, StatementLineKind::kCheck};
  } else if (OneOf(word, {"fee", "fees", "srvchg", "service"})) {
    kind = {-1, StatementLineKind::kFee};
  } else if (OneOf(word, {"atm", "cash"})) {
    // Cash and interest name a kind but no direction, so sign stays 0, unlike checks and fees,
    // which are debits.
    kind.kind = StatementLineKind::kCash;
  } else if (OneOf(word, {"int", "interest"})) {
    kind.kind = StatementLineKind::kInterest;
  }
  return kind;
}

StatusValue StatusOfValue(std::string_view value) {
  const Words words = FoldedWords(value);
  StatusValue status;
  // Pending is tested first, so a value that also holds a word such as `cancelled` is still
  // pending.
  if (HasPhrase(words, {"pending", "ausstehend", "vorgemerkt", "en attente", "en cours",
                        "pendiente", "in behandeling", "pendente", "not posted", "unposted",
                        "authorized", "authorised"})) {
    status.status = StatementLineStatus::kPending;
    return status;
  }
  // The words are tried one at a time so that the one found can be named in the problem. It
  // appears folded: `Annulé` gives `not posted (annule)`.
  for (std::string_view word : {"declined", "reverted", "cancelled", "canceled", "failed",
                                "rejected", "storniert", "annule", "rechazado"}) {
    if (HasPhrase(words, {word})) {
      status.status = StatementLineStatus::kUnreadable;
      status.problem = "not posted (" + std::string(word) + ")";
      return status;
    }
  }
  // An empty or unknown status keeps the default and counts as a posted transaction.
  return status;
}

}  // namespace radid

// PLACEHOLDER: empty bodies so that the program links while this file is written.
#include "recon/amount_text.h"

namespace radid {

std::string PadDigits(std::string_view t) { return std::string(t); }
std::string FormatAmount(std::string_view t) { return std::string(t); }
std::string AmountDigits(std::string_view t) { return std::string(t); }
std::int32_t AmountCents(std::string_view) { return 0; }

}  // namespace radid

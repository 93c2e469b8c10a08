// PLACEHOLDER: empty bodies so that the program links while this file is written.
#include "recon/summary.h"

namespace radid {

void ComputeSummary() {}
void ShowSummary() {}

}  // namespace radid

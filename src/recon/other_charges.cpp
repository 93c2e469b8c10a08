// PLACEHOLDER: empty bodies so that the program links while this file is written.
#include "recon/other_charges.h"

namespace radid {

void ShowOtherCharges() {}

}  // namespace radid

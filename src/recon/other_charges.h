#pragma once
// The other-charges window (F7): service charge, miscellaneous charge, automatic
// withdrawal and previous balance.

namespace radid {

void ShowOtherCharges();

}  // namespace radid

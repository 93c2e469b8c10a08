#pragma once
// F10: the help viewer over RadidDoc.hlp.

namespace radid {

void ShowHelp();

}  // namespace radid

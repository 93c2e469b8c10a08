#pragma once
// Esc: the quit confirmation, the one way out.

namespace radid {

// Returns when the user answers N, when a window was closed, or once a confirmed quit has
// written the files (state.QuitConfirmed is then true and the key loop ends).
void QuitKey();

}  // namespace radid

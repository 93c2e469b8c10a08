#pragma once
// The one-character keys of the main screen: Y and N tick and untick, then the cursor steps
// down; Enter confirms the cursor cell; every other key goes to typing (edit/typing.h).

#include <string_view>

namespace radid {

// key: one character (already upper case) or the empty text.
void CharacterKey(std::string_view key);
// Y or N at the cursor: the mark is set as the key says and the cursor steps down as Down
// steps it (a refused tick chirps and stays).
void TickAndStepDown(std::string_view key);

}  // namespace radid

#include "platform/tty/terminal_type.h"

#include <unistd.h>

#include "platform/tty/curses_wide.h"
// term.h defines a macro for every terminfo capability (lines, columns, bell, ...): it is
// kept to this one file.
#include <term.h>

namespace radid::platform::tty {

bool KnownTerminalType() {
  int err = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) return false;
  del_curterm(cur_term);
  return true;
}

}  // namespace radid::platform::tty

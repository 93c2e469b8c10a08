#!/usr/bin/env bash
# Rules of the build, checked on every test run:
# - only src/platform/tty/ includes the terminal's and the sound card's headers;
# - the program's code uses neither std::filesystem nor the iostreams, which would link
#   the C++ runtime's whole locale machinery into radid (src/CMakeLists.txt);
# - the radid binary holds no part of the headless test machine.
#
#   check_build_rules.sh SOURCE_DIR RADID_BINARY
set -uo pipefail

source_dir=$1 binary=$2
status=0

outside=$(cd "$source_dir" &&
          grep -rnE '#include <(curses|ncurses|term\.h|termios|sys/ioctl|alsa/)' src \
               --include='*.cpp' --include='*.h' | grep -v '^src/platform/tty/')
if [ -n "$outside" ]; then
  echo "terminal or sound headers outside src/platform/tty/:"
  echo "$outside"
  status=1
fi

heavy=$(cd "$source_dir" &&
        grep -rnE '#include <(filesystem|iostream|sstream|fstream|istream|ostream|regex|locale)>' src \
             --include='*.cpp' --include='*.h')
if [ -n "$heavy" ]; then
  echo "the program's code includes what links the runtime's locale machinery into radid:"
  echo "$heavy"
  status=1
fi

if ! symbols=$(nm -C "$binary"); then
  echo "cannot read the symbols of $binary"
  status=1
elif grep -q 'radid::platform::Headless' <<<"$symbols"; then
  echo "$binary holds the headless test machine:"
  grep 'radid::platform::Headless' <<<"$symbols" | head -n 5
  status=1
fi
exit $status

// The program on a real terminal: the terminal machine installed, start-up, the key loop.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "platform/machine.h"
#include "platform/tty/terminal.h"
#include "shell/key_loop.h"
#include "shell/startup.h"

int main() {
  // Before anything else, and touching no file.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("radid: needs a terminal: run it in an 80 x 25 terminal window\n", stderr);
    return 1;
  }
  radid::platform::tty::Terminal terminal;
  std::string error;
  if (!terminal.Open(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  radid::platform::Install(&terminal.Video(), &terminal, &terminal);
  radid::StartUp();
  const bool quit = radid::RunKeyLoop();
  radid::platform::Uninstall();
  const int sig = terminal.EndSignal();
  terminal.Close();
  if (quit) return 0;
  return 128 + (sig != 0 ? sig : SIGHUP);
}

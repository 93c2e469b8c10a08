// PLACEHOLDER: the terminal entry point is being written.
#include <cstdio>
int main() {
  std::fprintf(stderr, "radid: needs a terminal\n");
  return 1;
}

// Runs one key stream once on the headless machine, for valgrind --tool=callgrind
// --collect-atstart=no: only the keys of the stream are counted. The stream runs once
// before, uncounted, so that nothing is counted that happens only the first time.
//   radid_keys_once STREAM   (typing, paging, ticking, windows)

#include <cstdio>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "headless_run.h"
#include "key_streams.h"
#include "support/key_names.h"

int main(int argc, char** argv) {
  using namespace radid::bench;
  const KeyStream* stream = argc == 2 ? FindKeyStream(argv[1]) : nullptr;
  if (stream == nullptr) {
    std::fprintf(stderr, "usage: radid_keys_once typing|paging|ticking|windows\n");
    return 2;
  }
  HeadlessRun run(stream->start, "once");
  if (!run.ok()) return 1;
  const auto keys = radid::testing::ParseKeys(stream->script);
  for (int pass = 0; pass < 2; ++pass) {
    run.Start();
    run.Queue(keys);
    if (pass == 1) CALLGRIND_TOGGLE_COLLECT;
    run.RunQueued();
    if (pass == 1) CALLGRIND_TOGGLE_COLLECT;
  }
  const std::string problem = stream->check();
  std::printf("title %s\nkeys %zu\n", stream->title.c_str(), keys.size());
  if (!problem.empty()) std::printf("problem %s\n", problem.c_str());
  return 0;
}

// Cost per key on the headless machine (Google Benchmark): each stream runs from a fresh
// start, and only its keys are timed. With --table the results come out as table rows;
// without it, Google Benchmark's own report.

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>

#include "headless_run.h"
#include "key_streams.h"
#include "support/key_names.h"
#include "table_row.h"

namespace radid::bench {
namespace {

std::map<std::string, std::string>& Problems() {
  static std::map<std::string, std::string> problems;
  return problems;
}

void RunStream(benchmark::State& st, const KeyStream* stream) {
  HeadlessRun run(stream->start, "keys");
  if (!run.ok()) {
    st.SkipWithError("no data folder");
    return;
  }
  const std::vector<platform::Key> keys = testing::ParseKeys(stream->script);
  for (auto _ : st) {
    st.PauseTiming();
    run.Start();
    run.Queue(keys);
    st.ResumeTiming();
    run.RunQueued();
  }
  Problems()[stream->name] = stream->check();
  st.counters["keys"] = static_cast<double>(keys.size());
}

// Prints one row a stream: nanoseconds per key.
class TableReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto keys = run.counters.find("keys");
      if (keys == run.counters.end() || run.iterations == 0) continue;
      const std::string name = run.run_name.function_name;
      const KeyStream* stream = FindKeyStream(name);
      if (stream == nullptr) continue;
      const double ns = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations) /
                        keys->second.value;
      const std::string& problem = Problems()[name];
      PrintRow({"cost per key: " + stream->title, Fixed(ns, 0) + " ns/key",
                Fixed(keys->second.value, 0) + " keys a run", "", "",
                problem.empty() ? "" : "plan? " + problem});
    }
  }
};

}  // namespace
}  // namespace radid::bench

int main(int argc, char** argv) {
  bool table = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--table") == 0) table = true;
  }
  for (const auto& s : radid::bench::KeyStreams()) {
    benchmark::RegisterBenchmark(s.name.c_str(), radid::bench::RunStream, &s)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.5);
  }
  benchmark::Initialize(&argc, argv);
  if (table) {
    radid::bench::TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return 0;
}

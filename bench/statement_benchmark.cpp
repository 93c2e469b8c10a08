// Reading a bank statement (Google Benchmark): ReadStatement over OFX and CSV files of
// 10,000 lines written for the run, and OFX files of 1,000 lines and of a busy month, which
// show how the time grows with the lines (libofx is given the file in slices, so it grows
// with the lines, not with their square). With --table the results come out as table rows.

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>

#include "fixtures.h"
#include "statement/statement.h"
#include "statement_files.h"
#include "table_row.h"

namespace radid::bench {
namespace {

constexpr int kLines = 10'000;
struct StatementFile {
  std::string name;   // the benchmark's
  std::string title;  // the table's
  std::string path;
  int lines = kLines;
  double target_ms = 0;  // reading and matching together, beyond start-up; 0 for none
};

std::map<std::string, std::string>& Problems() {
  static std::map<std::string, std::string> problems;
  return problems;
}

void ReadFile(benchmark::State& st, const StatementFile* file) {
  std::size_t lines = 0;
  for (auto _ : st) {
    Statement statement;
    std::string error;
    if (!ReadStatement(file->path, statement, error)) {
      st.SkipWithError(error.c_str());
      return;
    }
    lines = statement.lines.size();
    benchmark::DoNotOptimize(statement);
  }
  if (static_cast<int>(lines) != file->lines) {
    Problems()[file->name] = std::to_string(lines) + " lines read";
  }
}

class TableReporter : public benchmark::BenchmarkReporter {
 public:
  explicit TableReporter(const std::vector<StatementFile>& files) : files_(files) {}
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.iterations == 0) continue;
      for (const StatementFile& f : files_) {
        if (f.name != run.run_name.function_name) continue;
        const double ms = run.real_accumulated_time * 1e3 / static_cast<double>(run.iterations);
        const std::string& problem = Problems()[f.name];
        const bool target = f.target_ms > 0;
        PrintRow({f.title, Fixed(ms, ms < 10 ? 2 : 0) + " ms", "", "",
                  target ? "< " + Fixed(f.target_ms, 0) + " ms with matching" : "",
                  !problem.empty()   ? "plan? " + problem
                  : !target          ? ""
                  : ms < f.target_ms ? "read part"
                                     : "MISSED"});
      }
    }
  }

 private:
  const std::vector<StatementFile>& files_;
};

}  // namespace
}  // namespace radid::bench

int main(int argc, char** argv) {
  using namespace radid::bench;
  bool table = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--table") == 0) table = true;
  }
  const std::string dir = MakeTempDir("statement");
  if (dir.empty()) return 1;
  std::vector<StatementFile> files = {
      {"read_ofx", "statement: reading a 10,000-line OFX file", dir + "/bank.ofx", kLines, 100},
      {"read_ofx_1000", "statement: reading a 1,000-line OFX file", dir + "/thousand.ofx", 1000},
      {"read_csv", "statement: reading a 10,000-line CSV file", dir + "/bank.csv", kLines, 50},
      {"read_ofx_month", "statement: reading a 300-line OFX file (a busy month)",
       dir + "/month.ofx", 300},
  };
  if (!WriteOfxStatement(files[0].path, kLines) || !WriteOfxStatement(files[1].path, 1000) ||
      !WriteCsvStatement(files[2].path, kLines) ||
      !WriteOfxStatement(files[3].path, files[3].lines)) {
    RemoveDir(dir);
    return 1;
  }
  for (const StatementFile& file : files) {
    benchmark::RegisterBenchmark(file.name.c_str(), ReadFile, &file)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
  }
  benchmark::Initialize(&argc, argv);
  if (table) {
    TableReporter reporter(files);
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  RemoveDir(dir);
  return 0;
}

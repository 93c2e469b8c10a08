#pragma once
// One row of the benchmark table, printed as tab-separated fields for bench/run-bench:
// what, value, compared with, ratio, target, verdict.

#include <cstdio>
#include <string>

namespace radid::bench {

struct Row {
  std::string what;
  std::string value;
  std::string compared;
  std::string ratio;
  std::string target;
  std::string verdict;  // "ok", "MISSED", or a note
};

inline void PrintRow(const Row& r) {
  std::printf("%s\t%s\t%s\t%s\t%s\t%s\n", r.what.c_str(), r.value.c_str(), r.compared.c_str(),
              r.ratio.c_str(), r.target.c_str(), r.verdict.c_str());
  std::fflush(stdout);
}

inline std::string Fixed(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

inline std::string Verdict(bool met) { return met ? "ok" : "MISSED"; }

}  // namespace radid::bench

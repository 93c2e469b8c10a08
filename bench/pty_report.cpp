/*
 * Turns the collected measurements into table rows, reducing each list of samples to medians,
 * percentiles or totals and setting them beside the reference program's figures. PrintFigures
 * drives it: start-up rows come first, then bytes, reaction, CPU, idle and memory rows from the
 * one terminal session. A failed session ends the report after the start-up rows, because
 * everything later is computed from that session. The row helpers print nothing when they have no
 * samples, so a missing measurement leaves a gap in the table instead of a made-up figure.
 */
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "pty_figures.h"
#include "samples.h"
#include "table_row.h"

namespace radid::bench {
namespace {

std::vector<double> Times(const std::vector<Sample>& v) {
  std::vector<double> t;
  for (const auto& s : v) t.push_back(s.ms);
  return t;
}

std::vector<double> CpuTimes(const std::vector<Sample>& v) {
  std::vector<double> t;
  for (const auto& s : v) t.push_back(s.cpu_us);
  return t;
}

// CPU time for a key, rendering included: the work behind the reaction, without the waits.
void CpuRow(const std::string& what, const std::vector<double>& t, const std::vector<double>& ref) {
  // Both lists need a sample before a median is taken. The row has no target, so it informs
  // without passing or failing.
  if (t.empty() || ref.empty()) return;
  const double mine = Median(t), theirs = Median(ref);
  PrintRow({"CPU per key: " + what + ", median", Fixed(mine, 0) + " us",
            "reference Down " + Fixed(theirs, 0) + " us", theirs > 0 ? Fixed(mine / theirs, 2) : "",
            "", ""});
}

// Precision falls as the value grows: 0.5 gives "0.500 ms", 12.3 gives "12.30 ms" and 150 gives
// "150 ms".
std::string Ms(double v) { return Fixed(v, v < 1 ? 3 : (v < 100 ? 2 : 0)) + " ms"; }

// Measures without a case, Esc and kNone among them, share the default title.
const char* Title(Measure m) {
  switch (m) {
    case Measure::kDown:
      return "Down in a check amount column";
    case Measure::kRight:
      return "Right from a number to an amount";
    case Measure::kDigit:
      return "one typed digit";
    case Measure::kPageDown:
      return "PgDn";
    case Measure::kSummaryOpen:
      return "F9 opens the summary";
    case Measure::kSummaryClose:
      return "F1 closes the summary";
    case Measure::kAfterRefusal:
      return "key after a refused key";
    default:
      return "other keys";
  }
}

// The ratio shown and the verdict use different sums. Keys of 100 bytes against 100 and 20 against
// 10 give a ratio of 120 / 110 = 1.09, but the worst is 2.00, so the row misses 1.5x: one costly
// key cannot hide behind cheap ones.
void BytesRow(const std::string& what, const std::vector<Sample>& v, bool peer) {
  if (v.empty()) return;
  std::vector<double> bytes, minimum, writes;
  double sum_bytes = 0, sum_min = 0, worst = 0;
  bool planned = true;
  for (const auto& s : v) {
    bytes.push_back(static_cast<double>(s.bytes));
    writes.push_back(static_cast<double>(s.writes));
    minimum.push_back(static_cast<double>(s.minimum));
    sum_bytes += static_cast<double>(s.bytes);
    sum_min += static_cast<double>(s.minimum);
    // A key that needs no screen change has minimum 0 and no ratio of its own, yet its bytes still
    // raise the total above.
    if (s.minimum > 0)
      worst = std::max(worst, static_cast<double>(s.bytes) / static_cast<double>(s.minimum));
    planned = planned && s.planned;
  }
  const double ratio = sum_min > 0 ? sum_bytes / sum_min : 0;
  // A single unplanned sample replaces the verdict, since the figures would then describe some
  // other action. With every minimum at 0 the worst stays 0, so the sum_min test is what keeps
  // such a row from passing.
  const std::string verdict = !planned ? "plan? the key did not do what is measured"
                              : peer   ? "peer"
                                       : Verdict(worst <= 1.5 && sum_min > 0);
  PrintRow({"bytes per key: " + what,
            Fixed(Median(bytes), 0) + " B in " + Fixed(Median(writes), 0) + " writes",
            "minimum " + Fixed(Median(minimum), 0) + " B",
            Fixed(ratio, 2) + " (worst " + Fixed(worst, 2) + ")", peer ? "" : "<= 1.5x", verdict});
}

void ReactionRows(const std::string& what, const std::vector<double>& t,
                  const std::vector<double>& ref) {
  if (t.empty() || ref.empty()) return;
  for (const double p : {50.0, 99.0}) {
    const double mine = Percentile(t, p), theirs = Percentile(ref, p);
    // A ratio of 0 marks a reference time of zero; the verdict below rejects it instead of
    // counting it as fast.
    const double ratio = theirs > 0 ? mine / theirs : 0;
    PrintRow({"reaction: " + what + (p == 50 ? ", median" : ", 99th percentile"), Ms(mine),
              "reference Down " + Ms(theirs), Fixed(ratio, 2), "<= 1.5x",
              Verdict(ratio > 0 && ratio <= 1.5)});
  }
}

}  // namespace

void PrintFigures(const Figures& f) {
  // No return here: runs completed before the problem still yield the rows below.
  if (!f.startup_problem.empty()) PrintRow({"start-up", "n/a", "", "", "", f.startup_problem});
  if (!f.first.empty() && !f.ref_first.empty()) {
    const double ref = Median(f.ref_first);
    const double a = Median(f.first), b = Median(f.main_frame);
    PrintRow({"start-up: exec to the first frame", Ms(a), "reference " + Ms(ref), Fixed(a / ref, 2),
              "<= 1.3x", Verdict(a <= 1.3 * ref)});
    PrintRow({"start-up: 2 keys to the main frame, 200/20/20", Ms(b), "reference " + Ms(ref),
              Fixed(b / ref, 2), "<= 1.3x", Verdict(b <= 1.3 * ref)});
    // The pairs hold pointers into f, so the sample lists are not copied. These rows sit inside
    // this block because they need a, the start without a statement.
    for (const auto& [what, times] :
         {std::pair<const char*, const std::vector<double>*>{"OFX", &f.ofx_first},
          std::pair<const char*, const std::vector<double>*>{"CSV", &f.csv_first}}) {
      if (times->empty()) continue;
      const double m = Median(*times);
      // An OFX file goes through libofx, slice by slice in worker processes: 100 ms for it.
      const double target = std::string_view(what) == "OFX" ? 100 : 50;
      // The target limits the added time, not the total: with a = 20 ms and a CSV median of 60 ms,
      // +40 ms is under 50.
      PrintRow(
          {std::string("whole path: --statement, 10,000-line ") + what + ", to the first frame",
           Ms(m), "without one " + Ms(a), "+" + Ms(m - a), "< +" + Fixed(target, 0) + " ms",
           Verdict(m - a < target)});
    }
  }
  if (!f.session_problem.empty()) {
    PrintRow({"terminal session", "n/a", "", "", "", f.session_problem});
    return;
  }
  for (const Measure m : {Measure::kDown, Measure::kRight, Measure::kDigit, Measure::kPageDown,
                          Measure::kSummaryOpen, Measure::kSummaryClose}) {
    const auto it = f.radid.find(m);
    if (it != f.radid.end()) BytesRow(Title(m), it->second, false);
  }
  BytesRow("Down, reference program", f.ref_down, true);

  const std::vector<double> ref = Times(f.ref_down);
  // Esc is left out because its reaction is mostly a deliberate wait, which would distort the
  // percentiles of ordinary keys.
  std::vector<double> every;
  for (const auto& [m, v] : f.radid) {
    if (m == Measure::kEsc) continue;
    for (const auto& s : v) every.push_back(s.ms);
  }
  // f is const, so the map is read with count and at; operator[] would have to insert missing
  // measures.
  if (f.radid.count(Measure::kDown)) ReactionRows("Down", Times(f.radid.at(Measure::kDown)), ref);
  ReactionRows("every key (" + std::to_string(every.size()) + ")", every, ref);
  if (f.radid.count(Measure::kAfterRefusal)) {
    ReactionRows("key right after a refused key", Times(f.radid.at(Measure::kAfterRefusal)), ref);
  }
  // The kind of key with the slowest reactions, beside the reference's Down.
  Measure slowest = Measure::kNone;
  // Starting below zero lets even a median of 0 be chosen. On a tie the measure that comes first
  // in the map stays.
  double slowest_median = -1;
  for (const auto& [m, v] : f.radid) {
    const double median = Median(Times(v));
    if (m != Measure::kEsc && median > slowest_median) slowest = m, slowest_median = median;
  }
  if (slowest_median > 0 && !ref.empty()) {
    const double ratio = slowest_median / Median(ref);
    PrintRow({std::string("reaction: slowest kind, ") + Title(slowest) + ", median",
              Ms(slowest_median), "reference Down " + Ms(Median(ref)), Fixed(ratio, 2), "<= 1.5x",
              Verdict(ratio <= 1.5)});
  }
  std::vector<double> every_cpu;
  for (const auto& [m, v] : f.radid) {
    if (m == Measure::kEsc) continue;
    for (const auto& s : v) every_cpu.push_back(s.cpu_us);
  }
  const std::vector<double> ref_cpu = CpuTimes(f.ref_down);
  if (f.radid.count(Measure::kDown)) CpuRow("Down", CpuTimes(f.radid.at(Measure::kDown)), ref_cpu);
  CpuRow("every key", every_cpu, ref_cpu);
  // The kind is the one with the slowest reaction, which need not be the one using the most CPU.
  if (f.radid.count(slowest)) CpuRow(Title(slowest), CpuTimes(f.radid.at(slowest)), ref_cpu);
  if (f.radid.count(Measure::kEsc)) {
    // The decoder waits 25 ms for the rest of a sequence; the verdict goes by the median,
    // the worst shows what a busy machine adds.
    const auto esc = Times(f.radid.at(Measure::kEsc));
    PrintRow({"Esc to the quit box, median", Ms(Median(esc)), "worst " + Ms(Max(esc)), "",
              "<= 30 ms", Verdict(Median(esc) <= 30)});
  }

  const std::string idle = "idle " + std::to_string(f.idle_seconds) + " s";
  // The counters are running totals, so the idle cost is the difference between the snapshots
  // taken on either side of the sleep.
  const long ticks = f.radid_after.cpu_ticks - f.radid_before.cpu_ticks;
  const long wakeups = f.radid_after.wakeups - f.radid_before.wakeups;
  const long ref_ticks = f.ref_after.cpu_ticks - f.ref_before.cpu_ticks;
  const long ref_wakeups = f.ref_after.wakeups - f.ref_before.wakeups;
  PrintRow({idle + ": CPU ticks", std::to_string(ticks), "reference " + std::to_string(ref_ticks),
            "", "0", Verdict(ticks == 0)});
  // Output written while idle also fails this row, even when the wake-up count is 0.
  PrintRow({idle + ": wake-ups", std::to_string(wakeups),
            "reference " + std::to_string(ref_wakeups), "", "0",
            Verdict(wakeups == 0 && f.idle_bytes == 0)});
  if (!f.rss.empty() && !f.ref_rss.empty()) {
    const double rss = Median(f.rss) / 1024, ref_rss = Median(f.ref_rss) / 1024;
    PrintRow({"peak RSS at the main frame, 200/20/20, median of starts", Fixed(rss, 2) + " MiB",
              "reference " + Fixed(ref_rss, 2) + " MiB", Fixed(rss / ref_rss, 2), "<= 1.2x",
              Verdict(rss <= 1.2 * ref_rss)});
  }
  // Unlike the median of separate starts above, this is one process's peak, read after all the
  // session's keys and the idle period.
  const double rss = static_cast<double>(f.radid_after.peak_rss_kib) / 1024;
  const double ref_rss = static_cast<double>(f.ref_after.peak_rss_kib) / 1024;
  if (ref_rss > 0) {
    PrintRow({"peak RSS after the whole session", Fixed(rss, 2) + " MiB",
              "reference " + Fixed(ref_rss, 2) + " MiB", Fixed(rss / ref_rss, 2), "<= 1.2x",
              Verdict(rss <= 1.2 * ref_rss)});
  }
  PrintRow({"peak RSS: shared libraries of radid the reference has not",
            "C++ runtime " + Fixed(static_cast<double>(f.cxx_runtime_kib) / 1024, 2) + " MiB",
            "ALSA " + Fixed(static_cast<double>(f.alsa_kib) / 1024, 2) + " MiB", "", "",
            "resident"});
  // The status starts at -1, so the sign is tested before the wait macros decode it. A program
  // ended by a signal fails WIFEXITED.
  const bool clean =
      f.exit_status >= 0 && WIFEXITED(f.exit_status) && WEXITSTATUS(f.exit_status) == 0;
  if (!clean) PrintRow({"quit with Esc, Y", "no clean exit", "", "", "", "note"});
  // The saved files are compared only after a clean exit, since quitting with Y is what writes
  // them.
  if (clean && !f.in_step) {
    PrintRow({"terminal session", "out of step", "", "", "",
              "plan? the files saved differ from the headless replay's"});
  }
}

}  // namespace radid::bench

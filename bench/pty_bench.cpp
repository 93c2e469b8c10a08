// The real program on a pseudo-terminal (TERM xterm-256color, 80 x 25), measured beside the
// reference ncursesw program in the same run: bytes written per key against the minimum a
// terminal needs, reaction times, the Esc delay, start-up, idle CPU and wake-ups, peak RSS.
// Prints table rows (see table_row.h).
//   radid_pty_bench --radid PATH --reference PATH [--runs N] [--idle-seconds S]

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fixtures.h"
#include "headless_run.h"
#include "pty_session.h"
#include "reference_layout.h"
#include "samples.h"
#include "session_plan.h"
#include "store/state.h"
#include "table_row.h"
#include "terminal_keys.h"
#include "wire_minimum.h"

namespace radid::bench {
namespace {

using std::chrono::milliseconds;

struct Options {
  std::string radid;
  std::string reference;
  int runs = 15;
  int idle_seconds = 10;
};

std::vector<std::string> Environment(const std::string& dir) {
  return {"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=" + dir, "PATH=/usr/bin:/bin"};
}

struct Sample {
  double ms = 0;
  std::size_t bytes = 0;
  std::size_t minimum = 0;
  bool planned = true;
};

std::vector<double> Times(const std::vector<Sample>& v) {
  std::vector<double> t;
  for (const auto& s : v) t.push_back(s.ms);
  return t;
}

struct Figures {
  std::vector<double> ref_first, first, main_frame;
  std::map<Measure, std::vector<Sample>> radid;
  std::vector<Sample> ref_down;
  ProcessStats radid_before, radid_after, ref_before, ref_after;
  std::size_t idle_bytes = 0;
  int exit_status = -1;
  bool in_step = true;  // the real program saved what its headless replay saved
  std::string startup_problem, session_problem;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Ms(double v) { return Fixed(v, v < 1 ? 3 : (v < 100 ? 2 : 0)) + " ms"; }

// Start-up: exec to the first frame, then the two dismissing keys to the main frame with
// full registers; the reference's exec to its first frame, alternating with radid's.
void MeasureStartup(const Options& o, Figures& f) {
  const std::string dir = MakeTempDir("startup");
  for (int i = 0; i < o.runs; ++i) {
    {
      PtySession ref;
      if (ref.Start({o.reference}, dir, Environment(dir))) {
        const Reaction r = ref.Await(ref.started(), true, milliseconds(5000));
        if (r.settled) f.ref_first.push_back(r.ms);
        ref.Send("q");
        ref.WaitExit(milliseconds(2000));
      }
    }
    WriteDataFiles(dir, kFull);
    PtySession p;
    if (!p.Start({o.radid}, dir, Environment(dir))) {
      f.startup_problem = "radid could not be started";
      break;
    }
    const Reaction first = p.Await(p.started(), true, milliseconds(5000));
    if (!first.settled) {
      f.startup_problem = "radid showed no first frame";
      break;
    }
    const Reaction main_frame = p.Await(p.Send("  "), true, milliseconds(5000));
    if (!main_frame.settled) {
      f.startup_problem = "radid showed no main frame";
      break;
    }
    f.first.push_back(first.ms);
    f.main_frame.push_back(main_frame.ms);
    p.Stop();
  }
  RemoveDir(dir);
}

Where Now() { return {state.CursorRow, state.CursorCol, state.PageTop, state.ModeKey}; }

platform::VideoMemory ReferenceScreen(int cell) {
  namespace ref = reference;
  platform::VideoMemory v;
  v.SetColour(ref::kForeground, ref::kBackground);
  for (int row = 1; row <= ref::kRows; ++row) v.Write(row, 1, ref::Row(row));
  v.SetColour(ref::kForeground + 16, ref::kCellBackground);
  v.Write(cell, ref::kCellCol, ref::Row(cell).substr(ref::kCellCol - 1, ref::kCellWidth));
  return v;
}

// Keeps the headless program in step with the real one: the same keys, and for a counted
// step the change of its screen, from which the minimum is worked out.
class Replay {
 public:
  Replay() : run_(kFull, "replay") {
    run_.Start();
    shown_ = run_.hw.video;
  }
  // Runs what is queued, so that the next step's change is its own.
  Where CatchUp() {
    run_.RunQueued();
    MinimumBytes(shown_, run_.hw.video, model_);
    shown_ = run_.hw.video;
    return Now();
  }
  void Queue(const std::vector<platform::Key>& keys) { run_.Queue(keys); }
  const std::string& dir() const { return run_.dir(); }
  std::size_t Change() {
    run_.RunQueued();
    const std::size_t n = MinimumBytes(shown_, run_.hw.video, model_);
    shown_ = run_.hw.video;
    return n;
  }

 private:
  HeadlessRun run_;
  platform::VideoMemory shown_;
  TerminalModel model_;
};

bool StartSession(PtySession& p, const std::string& program, const std::string& dir, bool radid) {
  if (!p.Start({program}, dir, Environment(dir))) return false;
  if (!p.Await(p.started(), true, milliseconds(5000)).settled) return false;
  return !radid || p.Await(p.Send("  "), true, milliseconds(5000)).settled;
}

void MeasureSession(const Options& o, Figures& f) {
  const std::string dir = MakeTempDir("session");
  const std::string ref_dir = MakeTempDir("reference");
  WriteDataFiles(dir, kFull);
  PtySession radid, ref;
  if (!StartSession(radid, o.radid, dir, true)) {
    f.session_problem = "radid did not reach its main screen";
  } else if (!StartSession(ref, o.reference, ref_dir, false)) {
    f.session_problem = "the reference program did not start";
  }
  Replay replay;
  if (f.session_problem.empty()) {
    int ref_cell = reference::kTopRow;
    platform::VideoMemory ref_shown = ReferenceScreen(ref_cell);
    TerminalModel ref_model;
    for (const Step& step : SessionPlan()) {
      const std::vector<platform::Key> keys = platform::ParseKeys(step.keys);
      const bool counted = CountsBytes(step.measure) && keys.size() == 1;
      const Where before = counted ? replay.CatchUp() : Where{};
      replay.Queue(keys);
      Clock::time_point sent{};
      for (const auto& k : keys) sent = radid.Send(TerminalBytes(k));
      const Reaction r = radid.Await(sent, step.measure == Measure::kEsc, milliseconds(3000));
      if (!r.settled) {
        f.session_problem = "radid did not come back after " + step.keys;
        break;
      }
      Sample s{r.ms, r.bytes, 0, true};
      if (counted) {
        s.minimum = replay.Change();
        s.planned = AsPlanned(step.measure, before, Now());
      }
      f.radid[step.measure].push_back(s);

      const Reaction rr = ref.Await(ref.Send("\x1bOB"), false, milliseconds(3000));
      ref_cell = reference::NextRow(ref_cell);
      const platform::VideoMemory next = ReferenceScreen(ref_cell);
      f.ref_down.push_back({rr.ms, rr.bytes, MinimumBytes(ref_shown, next, ref_model), true});
      ref_shown = next;
    }
  }
  if (f.session_problem.empty()) {
    f.radid_before = radid.Stats();
    f.ref_before = ref.Stats();
    std::this_thread::sleep_for(std::chrono::seconds(o.idle_seconds));
    f.radid_after = radid.Stats();
    f.ref_after = ref.Stats();
    f.idle_bytes = radid.Drain(milliseconds(1));
    radid.Await(radid.Send("\x1b"), true, milliseconds(3000));
    radid.Send("Y");
    f.exit_status = radid.WaitExit(milliseconds(5000));
    // Both save on Y: the same files mean the terminal session went as its replay did.
    replay.Queue(platform::ParseKeys("<Esc>Y"));
    replay.CatchUp();
    for (const char* name : {"/Checks.dta", "/Atm.dta", "/Dep.dta"}) {
      if (ReadAll(dir + name) != ReadAll(replay.dir() + name)) f.in_step = false;
    }
    ref.Send("q");
    ref.WaitExit(milliseconds(2000));
  }
  radid.Stop();
  ref.Stop();
  RemoveDir(dir);
  RemoveDir(ref_dir);
}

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

void BytesRow(const std::string& what, const std::vector<Sample>& v, bool peer) {
  if (v.empty()) return;
  std::vector<double> bytes, minimum;
  double sum_bytes = 0, sum_min = 0, worst = 0;
  bool planned = true;
  for (const auto& s : v) {
    bytes.push_back(static_cast<double>(s.bytes));
    minimum.push_back(static_cast<double>(s.minimum));
    sum_bytes += static_cast<double>(s.bytes);
    sum_min += static_cast<double>(s.minimum);
    if (s.minimum > 0)
      worst = std::max(worst, static_cast<double>(s.bytes) / static_cast<double>(s.minimum));
    planned = planned && s.planned;
  }
  const double ratio = sum_min > 0 ? sum_bytes / sum_min : 0;
  const std::string verdict = !planned ? "plan? the key did not do what is measured"
                              : peer   ? "peer"
                                       : Verdict(worst <= 1.5 && sum_min > 0);
  PrintRow({"bytes per key: " + what, Fixed(Median(bytes), 0) + " B",
            "minimum " + Fixed(Median(minimum), 0) + " B",
            Fixed(ratio, 2) + " (worst " + Fixed(worst, 2) + ")", peer ? "" : "<= 1.5x", verdict});
}

void ReactionRows(const std::string& what, const std::vector<double>& t,
                  const std::vector<double>& ref) {
  if (t.empty() || ref.empty()) return;
  for (const double p : {50.0, 99.0}) {
    const double mine = Percentile(t, p), theirs = Percentile(ref, p);
    const double ratio = theirs > 0 ? mine / theirs : 0;
    PrintRow({"reaction: " + what + (p == 50 ? ", median" : ", 99th percentile"), Ms(mine),
              "reference Down " + Ms(theirs), Fixed(ratio, 2), "<= 1.5x",
              Verdict(ratio > 0 && ratio <= 1.5)});
  }
}

void PrintFigures(const Figures& f) {
  if (!f.startup_problem.empty()) PrintRow({"start-up", "n/a", "", "", "", f.startup_problem});
  if (!f.first.empty() && !f.ref_first.empty()) {
    const double ref = Median(f.ref_first);
    const double a = Median(f.first), b = Median(f.main_frame);
    PrintRow({"start-up: exec to the first frame", Ms(a), "reference " + Ms(ref), Fixed(a / ref, 2),
              "<= 1.3x", Verdict(a <= 1.3 * ref)});
    PrintRow({"start-up: 2 keys to the main frame, 200/20/20", Ms(b), "reference " + Ms(ref),
              Fixed(b / ref, 2), "<= 1.3x", Verdict(b <= 1.3 * ref)});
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
  std::vector<double> every;
  for (const auto& [m, v] : f.radid) {
    if (m == Measure::kEsc) continue;
    for (const auto& s : v) every.push_back(s.ms);
  }
  if (f.radid.count(Measure::kDown)) ReactionRows("Down", Times(f.radid.at(Measure::kDown)), ref);
  ReactionRows("every key (" + std::to_string(every.size()) + ")", every, ref);
  if (f.radid.count(Measure::kAfterRefusal)) {
    ReactionRows("key right after a refused key", Times(f.radid.at(Measure::kAfterRefusal)), ref);
  }
  // The kind of key with the slowest reactions, beside the reference's Down.
  Measure slowest = Measure::kNone;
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
  if (f.radid.count(Measure::kEsc)) {
    // The decoder waits 25 ms for the rest of a sequence; the verdict goes by the median,
    // the worst shows what a busy machine adds.
    const auto esc = Times(f.radid.at(Measure::kEsc));
    PrintRow({"Esc to the quit box, median", Ms(Median(esc)), "worst " + Ms(Max(esc)), "",
              "<= 30 ms", Verdict(Median(esc) <= 30)});
  }

  const long ticks = f.radid_after.cpu_ticks - f.radid_before.cpu_ticks;
  const long wakeups = f.radid_after.wakeups - f.radid_before.wakeups;
  const long ref_ticks = f.ref_after.cpu_ticks - f.ref_before.cpu_ticks;
  const long ref_wakeups = f.ref_after.wakeups - f.ref_before.wakeups;
  PrintRow({"idle 10 s: CPU ticks", std::to_string(ticks), "reference " + std::to_string(ref_ticks),
            "", "0", Verdict(ticks == 0)});
  PrintRow({"idle 10 s: wake-ups", std::to_string(wakeups),
            "reference " + std::to_string(ref_wakeups), "", "0",
            Verdict(wakeups == 0 && f.idle_bytes == 0)});
  const double rss = static_cast<double>(f.radid_after.peak_rss_kib) / 1024;
  const double ref_rss = static_cast<double>(f.ref_after.peak_rss_kib) / 1024;
  if (ref_rss > 0) {
    PrintRow({"peak RSS, 200/20/20", Fixed(rss, 2) + " MiB",
              "reference " + Fixed(ref_rss, 2) + " MiB", Fixed(rss / ref_rss, 2), "<= 1.2x",
              Verdict(rss <= 1.2 * ref_rss)});
  }
  const bool clean =
      f.exit_status >= 0 && WIFEXITED(f.exit_status) && WEXITSTATUS(f.exit_status) == 0;
  if (!clean) PrintRow({"quit with Esc, Y", "no clean exit", "", "", "", "note"});
  if (clean && !f.in_step) {
    PrintRow({"terminal session", "out of step", "", "", "",
              "plan? the files saved differ from the headless replay's"});
  }
}

// The programs start in their data folders, so their paths are made absolute.
std::string Absolute(const char* path) {
  char* full = realpath(path, nullptr);
  if (full == nullptr) return path;
  std::string s = full;
  std::free(full);
  return s;
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--radid") o.radid = Absolute(argv[i + 1]);
    if (flag == "--reference") o.reference = Absolute(argv[i + 1]);
    if (flag == "--runs") o.runs = std::max(1, std::atoi(argv[i + 1]));
    if (flag == "--idle-seconds") o.idle_seconds = std::max(1, std::atoi(argv[i + 1]));
  }
  return o;
}

}  // namespace
}  // namespace radid::bench

int main(int argc, char** argv) {
  using namespace radid::bench;
  const Options o = Parse(argc, argv);
  if (o.radid.empty() || o.reference.empty()) {
    std::fprintf(stderr, "usage: radid_pty_bench --radid PATH --reference PATH [--runs N]\n");
    return 2;
  }
  Figures f;
  MeasureStartup(o, f);
  MeasureSession(o, f);
  PrintFigures(f);
  return 0;
}

// The real program on a pseudo-terminal (TERM xterm-256color, 80 x 25), measured beside the
// reference ncursesw program in the same run: bytes written per key against the minimum a
// terminal needs, reaction times, the Esc delay, start-up, idle CPU and wake-ups, peak RSS.
// Prints table rows (see table_row.h).
//   radid_pty_bench --radid PATH --reference PATH [--runs N] [--idle-seconds S]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fixtures.h"
#include "headless_run.h"
#include "pty_figures.h"
#include "pty_session.h"
#include "reference_layout.h"
#include "session_plan.h"
#include "statement_files.h"
#include "store/state.h"
#include "support/key_names.h"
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

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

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
        if (r.settled) f.ref_rss.push_back(static_cast<double>(ref.Stats().peak_rss_kib));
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
    f.rss.push_back(static_cast<double>(p.Stats().peak_rss_kib));
    p.Stop();
  }
  RemoveDir(dir);
}

// The whole path of a statement: exec to the first frame with --statement and a 10,000-line
// OFX or CSV file against full registers (read, matched, the difference searched), beside
// the same start without a statement (MeasureStartup).
void MeasureStatementStartup(const Options& o, Figures& f) {
  const std::string dir = MakeTempDir("statement");
  const std::string ofx = dir + "/bank.ofx", csv = dir + "/bank.csv";
  if (!WriteOfxStatement(ofx, 10000) || !WriteCsvStatement(csv, 10000)) {
    f.startup_problem = "the statement files could not be written";
    RemoveDir(dir);
    return;
  }
  for (int i = 0; i < o.runs; ++i) {
    for (const bool is_ofx : {true, false}) {
      WriteDataFiles(dir, kFull);
      PtySession p;
      if (!p.Start({o.radid, "--statement", is_ofx ? ofx : csv}, dir, Environment(dir))) continue;
      const Reaction first = p.Await(p.started(), true, milliseconds(5000));
      if (first.settled) (is_ofx ? f.ofx_first : f.csv_first).push_back(first.ms);
      p.Stop();
    }
  }
  RemoveDir(dir);
}

Where Now() { return {state.CursorRow, state.CursorCol, state.PageTop, state.CurrentMode}; }

platform::VideoMemory ReferenceScreen(int cell) {
  platform::VideoMemory v;
  char row_text[kReferenceCols + 1];
  v.SetColour(kReferenceForeground, kReferenceBackground);
  for (int row = 1; row <= kReferenceRows; ++row) {
    ReferenceRow(row, row_text);
    v.Write(row, 1, row_text);
  }
  ReferenceRow(cell, row_text);
  v.SetColour(kReferenceForeground + 16, kReferenceCellBackground);
  v.Write(cell, kReferenceCellCol,
          std::string_view(row_text + kReferenceCellCol - 1, kReferenceCellWidth));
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
    int ref_cell = kReferenceTopRow;
    platform::VideoMemory ref_shown = ReferenceScreen(ref_cell);
    TerminalModel ref_model;
    ref_model.pc_colours = false;  // the reference shows the terminal's own colours
    for (const Step& step : SessionPlan()) {
      const std::vector<platform::Key> keys = testing::ParseKeys(step.keys);
      const bool counted = CountsBytes(step.measure) && keys.size() == 1;
      const Where before = counted ? replay.CatchUp() : Where{};
      replay.Queue(keys);
      // Keys of one step go in one write, as fast typing or a paste would bring them.
      std::string bytes;
      for (const auto& k : keys) bytes += TerminalBytes(k);
      const Clock::time_point sent = radid.Send(bytes);
      const Reaction r = radid.Await(sent, step.measure == Measure::kEsc, milliseconds(3000));
      if (!r.settled) {
        f.session_problem = "radid did not come back after " + step.keys;
        break;
      }
      Sample s{r.ms, r.bytes, r.writes, r.cpu_us, 0, true};
      if (counted) {
        s.minimum = replay.Change();
        s.planned = AsPlanned(step.measure, before, Now());
      }
      f.radid[step.measure].push_back(s);

      const Reaction rr = ref.Await(ref.Send("\x1bOB"), false, milliseconds(3000));
      ref_cell = ReferenceNextRow(ref_cell);
      const platform::VideoMemory next = ReferenceScreen(ref_cell);
      f.ref_down.push_back(
          {rr.ms, rr.bytes, rr.writes, rr.cpu_us, MinimumBytes(ref_shown, next, ref_model), true});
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
    for (const char* lib : {"/libstdc++.so", "/libm.so", "/libgcc_s.so"}) {
      f.cxx_runtime_kib += radid.MappedRssKib(lib);
    }
    f.alsa_kib = radid.MappedRssKib("/libasound.so");
    radid.Await(radid.Send("\x1b"), true, milliseconds(3000));
    radid.Send("Y");
    f.exit_status = radid.WaitExit(milliseconds(5000));
    // Both save on Y: the same files mean the terminal session went as its replay did.
    replay.Queue(testing::ParseKeys("<Esc>Y"));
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
  f.idle_seconds = o.idle_seconds;
  MeasureStartup(o, f);
  MeasureStatementStartup(o, f);
  MeasureSession(o, f);
  PrintFigures(f);
  return 0;
}

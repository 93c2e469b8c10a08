#pragma once
// What the terminal benchmark measured, and the table rows made of it.

#include <map>
#include <string>
#include <vector>

#include "pty_session.h"
#include "session_plan.h"

namespace radid::bench {

// One key's reaction.
struct Sample {
  double ms = 0;            // from the write to the last byte
  std::size_t bytes = 0;    // written by the program
  long writes = 0;          // in this many write calls
  double cpu_us = 0;        // CPU time of the program for the key
  std::size_t minimum = 0;  // what the terminal needs for the change (counted steps)
  bool planned = true;      // the key did on the headless machine what its step measures
};

struct Figures {
  std::vector<double> ref_first, first, main_frame;
  // exec to the first frame with --statement: a 10,000-line OFX and CSV file, full registers
  std::vector<double> ofx_first, csv_first;
  std::vector<double> ref_rss, rss;  // peak RSS (KiB) of each start, at its first or main frame
  std::map<Measure, std::vector<Sample>> radid;
  std::vector<Sample> ref_down;
  ProcessStats radid_before, radid_after, ref_before, ref_after;
  std::size_t idle_bytes = 0;
  int exit_status = -1;
  bool in_step = true;       // the real program saved what its headless replay saved
  long cxx_runtime_kib = 0;  // resident libstdc++, libm, libgcc_s in radid
  long alsa_kib = 0;         // resident libasound in radid
  int idle_seconds = 0;
  std::string startup_problem, session_problem;
};

// Prints the rows: start-up, bytes per key, reaction, Esc, idle, memory.
void PrintFigures(const Figures& f);

}  // namespace radid::bench

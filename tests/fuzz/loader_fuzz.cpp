// The loader under arbitrary files: the input is cut at 0x1e into Checks.dta, Atm.dta,
// Dep.dta and Radid.cfg (missing pieces leave the file missing). The files are loaded, the
// main screen is drawn, the files are saved and loaded again: the invariants hold after
// each step, and the second load gives back exactly the fields the save wrote.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "platform/headless.h"
#include "screen/main_frame.h"
#include "shell/startup.h"
#include "store/files.h"
#include "store/state.h"
#include "views/columns.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace radid;
  fuzz::EnterEmptyFolder();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  fuzz::WriteInputFiles(fuzz::SplitInput(input, 4), 4);

  platform::Headless machine;
  ResetState();
  state.CheckRegister[0].number = " 100";  // the start-up's first check number
  LoadFiles();
  fuzz::RequireState("loading");

  DrawMainFrame();
  StartPage();
  DrawChecks();
  StartCursor();
  DrawAtm();
  DrawDeposits();
  fuzz::Require("drawing the main screen");

  const fuzz::SavedFields saved = fuzz::ExpectedAfterSave();
  const SaveResult result = SaveFiles();
  if (!result.ok) fuzz::Fail("saving", "could not write " + result.failed_file);
  fuzz::Require("saving");

  ResetState();
  LoadFiles();
  fuzz::RequireState("loading the saved files");
  const std::string difference = fuzz::Difference(saved, fuzz::Loaded());
  if (!difference.empty()) fuzz::Fail("loading the saved files", difference);
  ResetState();
  return 0;
}

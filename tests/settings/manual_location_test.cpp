// Where F10 looks for the manual when the data folder has none: beside the program, under the
// configured prefix, and in the source tree for a program in its build folder.

#include "settings/manual_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scenario.h"

namespace radid {
namespace {

using List = std::vector<std::string>;

// A program path contributes share/radid/RadidDoc.hlp under the parent of its folder, so
// /opt/tools/bin/radid gives /opt/tools/share/radid/RadidDoc.hlp, and the configured prefix
// follows. When both give the same path, as for /usr/local/bin/radid, it is listed once. An empty
// program path or prefix adds no entry.
TEST(ManualCandidates, FromTheProgramsPlaceAndTheConfiguredFolders) {
  // Order of the fields: install prefix, build folder, source tree.
  const BuildPlaces places{"/usr/local", "/home/u/radid/build", "/home/u/radid"};
  struct Case {
    const char* name;
    std::string program;
    BuildPlaces places;
    List expected;
  } cases[] = {
      {"installed under the configured prefix",
       "/usr/local/bin/radid",
       places,
       {"/usr/local/share/radid/RadidDoc.hlp"}},
      {"installed under another prefix",
       "/opt/tools/bin/radid",
       places,
       {"/opt/tools/share/radid/RadidDoc.hlp", "/usr/local/share/radid/RadidDoc.hlp"}},
      {"in its build folder: the source tree first",
       "/home/u/radid/build/radid",
       places,
       {"/home/u/radid/docs/RadidDoc.hlp", "/home/u/radid/share/radid/RadidDoc.hlp",
        "/usr/local/share/radid/RadidDoc.hlp"}},
      {"a build folder written with a trailing slash",
       "/home/u/radid/build/radid",
       {"/usr", "/home/u/radid/build/", "/home/u/radid"},
       {"/home/u/radid/docs/RadidDoc.hlp", "/home/u/radid/share/radid/RadidDoc.hlp",
        "/usr/share/radid/RadidDoc.hlp"}},
      {"a copy of the build elsewhere does not read the source tree",
       "/tmp/radid",
       places,
       {"/share/radid/RadidDoc.hlp", "/usr/local/share/radid/RadidDoc.hlp"}},
      {"the program's place unknown", "", places, {"/usr/local/share/radid/RadidDoc.hlp"}},
      {"nothing configured", "/usr/bin/radid", {}, {"/usr/share/radid/RadidDoc.hlp"}},
  };
  // Comparing whole lists checks the order too, which decides which manual is found first.
  for (const Case& c : cases)
    EXPECT_EQ(ManualCandidates(c.program, c.places), c.expected) << c.name;
}

TEST(ManualCandidates, FindTakesTheFirstRegularFile) {
  // The files below are created by relative names but looked up through base, so this folder must
  // be the current one during the test.
  const testing::TempDir dir;
  const std::string base = dir.path() + "/";
  testing::WriteFile("second.hlp", "x");
  testing::WriteFile("third.hlp", "y");
  std::filesystem::create_directory("folder.hlp");
  // The missing path and the folder are passed over; of the two regular files the earlier one
  // wins.
  SetManualCandidates(
      {base + "missing.hlp", base + "folder.hlp", base + "second.hlp", base + "third.hlp"});
  EXPECT_EQ(FindInstalledManual(), base + "second.hlp");
  // Each call replaces the whole list: second.hlp still exists but is no longer found.
  SetManualCandidates({base + "missing.hlp"});
  EXPECT_EQ(FindInstalledManual(), "");
  // The list outlives the test, so this also leaves it empty for the tests that follow.
  SetManualCandidates({});
  EXPECT_EQ(FindInstalledManual(), "");
}

TEST(ManualCandidates, ThisBuildFindsTheManualOfItsSourceTree) {
  const BuildPlaces places = ConfiguredBuildPlaces();
  EXPECT_EQ(places.source_dir, RADID_SOURCE_DIR);
  const List list = ManualCandidates(places.build_dir + "/radid", places);
  // Stops here on an empty list, where front() would be undefined.
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.front(), std::string(RADID_SOURCE_DIR) + "/docs/RadidDoc.hlp");
}

}  // namespace
}  // namespace radid

/*
 * Checks hasCopyMark against a table of file names, each paired with whether it should count as
 * carrying a duplicate's mark or only resembles one.
 */
#include <gtest/gtest.h>

#include "engines/CopyMark.h"

using namespace tolvex;

TEST(CopyMark, MarksThatFileManagersAndBrowsersAdd) {
  struct Case {
    const char* name;
    bool marked;
  };
  // Expected unmarked: "(1a)", "()", and "Copy of" or "(1)" with no base name. A bare trailing
  // number ("report 2") counts only after a copy word ("notes copy 2").
  const Case cases[] = {
      {"live-set (1).flac", true},
      {"live-set (12).flac", true},
      {"live-set (2)", true},
      {"archive (1).tar.gz", true},
      {"notes copy.txt", true},
      {"notes copy 2.txt", true},
      {"notes Copy.txt", true},
      {"Copy of notes.txt", true},
      {"notes - Copy.txt", true},
      {"notes - Copy (2).txt", true},
      {"notes (copy).txt", true},
      {"notes (copy 3).txt", true},
      {"notes (another copy).txt", true},
      {"notes (3rd copy).txt", true},
      {".bashrc (1)", true},
      // Names that only look alike.
      {"live-set.flac", false},
      {"archive.tar.gz", false},
      {"copy.txt", false},
      {"Copy of", false},
      {"(1).txt", false},
      {"track (live).flac", false},
      {"track (1a).flac", false},
      {"photocopy.pdf", false},
      {"report 2.txt", false},
      {"notes ().txt", false},
      {".bashrc", false},
      {"", false},
  };
  // The name is streamed into the message so a failing row identifies itself, and EXPECT_EQ lets
  // the loop check every row.
  for (const Case& c : cases) EXPECT_EQ(hasCopyMark(c.name), c.marked) << c.name;
}

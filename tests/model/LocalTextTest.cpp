// Filling in the core's texts: what is put in comes out whole, whatever markers it holds itself.
#include <gtest/gtest.h>

#include "model/LocalText.h"

namespace tolvex {
namespace {

TEST(FillIn, PutsEachArgumentInOnceAndNeverReadsItAgain) {
  const struct {
    const char* text;
    const char* argument;
    const char* second;
    const char* expected;
  } cases[] = {
      // A folder reached through a link, named as a URL would escape a space.
      {"It really lies in %1.", "/home/ann/a%20b", "", "It really lies in /home/ann/a%20b."},
      // A name holding the next marker: not filled with the second argument.
      {"\u201C%1\u201D is in %2.", "x%2y", "Trash", "\u201Cx%2y\u201D is in Trash."},
      // The second argument holding the first marker.
      {"%2 then %1", "one", "%1", "%1 then one"},
      {"%1 and %1", "%1", "", "%1 and %1"},
      // Markers the text has no argument for, and a percent sign alone, are kept.
      {"%1 of %3, 100% and %10", "a", "b", "a of %3, 100% and %10"},
      {"ends with %", "a", "b", "ends with %"},
      {"%2%1", "a", "b", "ba"},
  };
  for (const auto& c : cases) EXPECT_EQ(fillIn(c.text, c.argument, c.second), c.expected) << c.text;
}

}  // namespace
}  // namespace tolvex

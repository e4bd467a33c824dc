// Run with --max-function 6 --max-file 50: only `tooLong` (7 lines) and `Widget::Widget` (7 lines,
// its member initialisers in braces) are too long; nothing else here may be reported.
#include "views/Measured.h"

namespace sample {
namespace {

// A table of values is no function, however long it runs.
const int kTable[] = {
    1,
    2,
    3,
    4,
    5,
    6,
};

}  // namespace

int tooLong(int x) {
  const char* brace = "}}}";  // a "}" in a string or a comment { closes nothing
  auto twice = [](int y) { return y * 2; };
  if (x > 0) { x = twice(x); }
  x += static_cast<int>(brace[0]) + '}';
  return x;
}

Widget::Widget(int a)
    : a_{a},
      b_{a + 1} {
  c_ = a_ + b_;
  d_ = c_;
  d_ += a_;
}

int shortEnough(int x) {
  if (x > 1) {
    return x - 1;
  }
  return x;
}

}  // namespace sample

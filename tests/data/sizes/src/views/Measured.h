#pragma once
// A class body is no function, however long it runs; the functions written in it are measured.
namespace sample {

class Widget {
 public:
  explicit Widget(int a);
  int sum() const {
    return a_ + b_;
  }

 private:
  int a_;
  int b_;
  int c_ = 0;
  int d_ = 0;
  struct Inner {
    int x;
    int y;
  };
};

}  // namespace sample

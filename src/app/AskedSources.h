#pragma once
// What a list the store finds off the UI thread was last asked for from: the list is asked for once
// for what is on screen, and a list found from what has gone since is dropped and asked for again.
#include <optional>

namespace tolvex {

template <typename Sources>
class AskedSources {
 public:
  // Whether a list of `now` is still to be asked for; from here on it counts as asked for.
  bool ask(const Sources& now) {
    if (asked_ == now) return false;  // found, or on its way, from what is on screen
    asked_ = now;
    return true;
  }
  // Whether a list found from `foundFrom` is of `now`; when it is not, the next `ask` asks again.
  bool current(const Sources& foundFrom, const Sources& now) {
    if (foundFrom == now) return true;
    forget();
    return false;
  }
  // Whether the latest ask was for `sources`.
  bool askedFor(const Sources& sources) const { return asked_ == sources; }
  void forget() { asked_.reset(); }

 private:
  std::optional<Sources> asked_;
};

}  // namespace tolvex

#pragma once
// How the tests write a login item's scope in their messages and keys.
#include "system/LaunchItemRecord.h"

namespace tolvex::test {

inline const char* scopeName(LaunchItem::Scope scope) {
  switch (scope) {
    case LaunchItem::Scope::user: return "userAgent";
    case LaunchItem::Scope::shared: return "systemAgent";
    case LaunchItem::Scope::system: return "systemDaemon";
  }
  return "";
}

}  // namespace tolvex::test

#pragma once
// Tests that talk to a desktop service over D-Bus run on a private session bus of their own (ctest
// starts them under dbus-run-session with TOLVEX_PRIVATE_BUS=1); anywhere else they skip, so that
// they never reach the user's real desktop.
#include <QString>
#include <QtGlobal>

namespace tolvex::test {

inline bool onPrivateBus() { return qEnvironmentVariable("TOLVEX_PRIVATE_BUS") == QLatin1String("1"); }

}  // namespace tolvex::test

#pragma once
#include <QString>

#include "app/AppState.h"
#include "platform/Identifiers.h"

namespace tolvex {

// Tells `message` in the toast, as a caution (nothing was done) rather than a result.
inline void showWarning(AppState& state, const QString& message) {
  Toast toast;
  toast.id = makeUUID();
  toast.message = message;
  toast.warning = true;
  state.showToast(std::move(toast));
}

}  // namespace tolvex

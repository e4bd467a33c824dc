#pragma once
// A store started on a temporary home, and one screen of it shown in a window of the usual size, as a
// visit to its section shows it. A test's harness derives from it, gives the store the engines it
// scripts, and reads `state`, `window` and `view`.
#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "app/AppState.h"
#include "support/qt/AppFixture.h"

namespace tolvex::test {

template <class Screen>
struct ScreenHost {
  AppFixture f;
  std::unique_ptr<AppState> state;
  std::unique_ptr<QWidget> window;
  Screen* view = nullptr;

  // The window goes first, then the store's background work ends before the store does.
  ~ScreenHost() {
    window.reset();
    if (state) state->waitForBackgroundWork();
    QCoreApplication::processEvents();
  }

  // Starts the store on `env` (usually `f.environment()` with engines replaced).
  void start(const AppEnvironment& env) { state = startedState(env); }

  // Shows a fresh screen, as a visit to the section does.
  Screen* open() {
    window = std::make_unique<QWidget>();
    window->resize(1040, 680);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    view = new Screen(*state, window.get());
    layout->addWidget(view);
    window->show();
    settle();
    return view;
  }
};

}  // namespace tolvex::test

#pragma once
// "Check for Updates…": Tolvex has no updater of its own, so it tells where its updates come from
// for the way this copy was installed (see `InstallOrigin`).
#include <QString>
#include <functional>

#include "system/InstallOrigin.h"

class QWidget;

namespace tolvex {

// The sentence for `origin`; a build folder shows with `home` as "~".
QString updateSourceText(const InstallOrigin& origin, const std::string& home);

// Opens the message at once, saying that it is looking, and puts the sentence in it once `find` has
// answered off the UI thread (it runs dpkg). `find` is the running program's origin.
void showUpdateSource(QWidget* parent, std::function<InstallOrigin()> find, const std::string& home);

// The origin of the running program, asked of dpkg (blocks: off the UI thread).
std::function<InstallOrigin()> runningProgramOrigin();

}  // namespace tolvex

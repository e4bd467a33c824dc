/*
 * Answers "Check for Updates" with a sentence about where this copy's updates come from.
 * showUpdateSource opens a message box at once, runs the origin lookup through a BackgroundWork
 * owned by the box, and then swaps in the sentence from updateSourceText. runningProgramOrigin
 * supplies that lookup, asking dpkg about the executable's encoded file name.
 */
#include "app/services/UpdateSource.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>

#include "app/BackgroundWork.h"
#include "app/ObjectNames.h"
#include "model/DisplayPath.h"

namespace tolvex {

QString updateSourceText(const InstallOrigin& origin, const std::string& home) {
  // A package origin is checked first, then a build folder; anything else gets the generic
  // sentence.
  if (origin.kind == InstallOrigin::Kind::package)
    //: %1 is the Debian package's name.
    return QCoreApplication::translate(
               "UpdateSource",
               "Tolvex was installed from the package “%1”. Your package manager updates it with the rest of "
               "your system when one of its sources offers a newer version; a package installed from a file is "
               "updated by installing the newer file the same way.")
        .arg(QString::fromStdString(origin.package));
  // The build folder is shown through displayPath, with home abbreviated.
  if (origin.buildFolder)
    //: %1 is the folder the program was built in.
    return QCoreApplication::translate(
               "UpdateSource",
               "This copy of Tolvex was built from source in %1. To update it, get the newest source and "
               "build it again.")
        .arg(QString::fromStdString(displayPath(*origin.buildFolder, home)));
  return QCoreApplication::translate(
      "UpdateSource",
      "This copy of Tolvex was not installed from a package. To update it, build the newest "
      "source and install it the way you installed this copy.");
}

void showUpdateSource(QWidget* parent, std::function<InstallOrigin()> find, const std::string& home) {
  auto* box = new QMessageBox(
      //: Title of the updates dialog.
      QMessageBox::Information, QCoreApplication::translate("UpdateSource", "Check for Updates"),
      QCoreApplication::translate("UpdateSource", "Finding out how Tolvex was installed…"), QMessageBox::Ok, parent);
  box->setObjectName(QLatin1String(names::updateSourceMessage));
  // The box frees itself on close; the work is its child, so it is freed with the box.
  box->setAttribute(Qt::WA_DeleteOnClose);
  // The answer is dropped with the message if the user closes it first.
  auto* work = new BackgroundWork(box);
  work->run<InstallOrigin>(std::move(find),
                           [box, home](InstallOrigin& origin) { box->setText(updateSourceText(origin, home)); });
  box->open();
}

std::function<InstallOrigin()> runningProgramOrigin() {
  // The path is captured once, as file-system bytes, so the returned function needs only its own
  // copy when it runs.
  return [executable = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString()] {
    return installOriginOf(executable, dpkgQueryRunner());
  };
}

}  // namespace tolvex

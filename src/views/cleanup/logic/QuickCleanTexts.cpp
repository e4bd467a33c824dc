#include "views/cleanup/logic/QuickCleanTexts.h"

#include <QCoreApplication>
#include <limits>

#include "app/UiText.h"
#include "views/cleanup/logic/ReviewGroups.h"
#include "platform/PlatformWords.h"

namespace tolvex {
namespace {}  // namespace

std::optional<QString> idleVolumeSentence(const std::optional<VolumeInfo>& volume) {
  if (!volume) return std::nullopt;
  //: %1 is the free space, %2 the disk's size.
  return QCoreApplication::translate("QuickClean",
                                     "You have %1 free of %2. Tolvex only looks for files that the system"
                                     " and your apps can recreate.")
      .arg(bytesText(volume->available), bytesText(volume->total));
}

int64_t idleUsedSpace(const VolumeInfo& volume) { return volume.used(); }

QString cleanButtonText(int64_t selectedSize) {
  //: Button (verb): %1 is the amount of space to free.
  return QCoreApplication::translate("QuickClean", "Clean %1").arg(bytesText(selectedSize));
}

QString trashRowNote(int64_t restorable) {
  if (restorable < 1) return QCoreApplication::translate("QuickClean", "Emptying the Trash can\u2019t be undone.");
  //: %Ln is the number of items that History could still restore.
  return QCoreApplication::translate("QuickClean",
                                     "Emptying the Trash can\u2019t be undone. It also takes %Ln items removed with "
                                     "Tolvex that History can still restore.",
                                     nullptr, pluralCount(restorable));
}

QString leftForReviewTotal() {
  //: Shown in place of a size: the rule's items are left for the user to review.
  return QCoreApplication::translate("QuickClean", "Left for review");
}

QString leftForReviewNote(int64_t count, int64_t size, bool takesSome) {
  if (count < 1) return {};
  if (takesSome)
    //: %Ln is the number of items left, %1 their total size.
    return QCoreApplication::translate("QuickClean",
                                       "Quick Clean also leaves %Ln items (%1) here for you to review in Junk.",
                                       nullptr, pluralCount(count))
        .arg(bytesText(size));
  //: %Ln is the number of items left, %1 their total size.
  return QCoreApplication::translate("QuickClean", "Holds %Ln items (%1) that Quick Clean leaves for you to review in Junk.",
                                     nullptr, pluralCount(count))
      .arg(bytesText(size));
}

DoneTexts doneTexts(const std::optional<DeletionReport>& report, const std::optional<VolumeInfo>& volume) {
  DoneTexts texts;
  if (report) {
    //: %1 is the amount of space freed.
    texts.cleaned = QCoreApplication::translate("QuickClean", "%1 cleaned")
                        .arg(bytesText(saturatingAdd(report->freed, report->movedToTrash)));
    if (report->movedToTrash >= 1)
      //: %1 is the amount of space now in the Trash.
      texts.inTrash = QCoreApplication::translate("QuickClean", "%1 is in the Trash until you empty it.")
                          .arg(bytesText(report->movedToTrash));
    if (!report->failures.empty())
      //: %Ln is the number of items left alone.
      texts.untouched = QCoreApplication::translate("QuickClean",
                                                    "%Ln items were in use or protected and were left untouched.",
                                                    nullptr, pluralCount(report->failures.size()));
  }
  if (volume)
    texts.freeSpace =
        //: %1 is the free space.
        QCoreApplication::translate("QuickClean", "You now have %1 free.").arg(bytesText(volume->available));
  return texts;
}

}  // namespace tolvex

#pragma once
// What the deletion sheet lists: the plan's items grouped by risk as rows of a list model, and the
// sheet's arithmetic (counts, totals, group texts) as plain functions of the plan and the review tick.
#include <QAbstractListModel>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/DeletionPlan.h"

namespace tolvex {

// The arithmetic of the sheet, as plain functions of the plan and the tick.
namespace confirm {
// The items of one risk, in plan order.
std::vector<const PlanItem*> itemsOf(const DeletionPlan& plan, Risk risk);
// Safe items, plus review items when the tick is on; never protected ones.
int64_t deletableCount(const DeletionPlan& plan, bool acceptedReview);
// The sum of the sizes of what deletableCount counts (saturating; may be negative).
int64_t bytesToDelete(const DeletionPlan& plan, bool acceptedReview);
// What the sheet tells of where the items go: all to the Trash (a rule's regenerable folders aside),
// all removed for good, or removed for good as the setting asks but for those a link led to, which
// go to the Trash.
enum class Telling { trash, forGood, forGoodButLinked };
// The telling of what deletableCount counts, each item removed as confirming removes it (see
// removalOnConfirm); with nothing counted yet, the setting's.
Telling telling(const DeletionPlan& plan, bool acceptedReview, bool deletePermanently);
// A group's header text: the count in the locale, " · ", the byte text of its total (clamped at 0).
QString groupText(const std::vector<const PlanItem*>& items);
// What a screen reader reads for a group's header: its risk's name, the count and the total.
QString groupSpokenText(Risk risk, const std::vector<const PlanItem*>& items);
// Where the item really lies when a folder on its path was a link as it was judged (its `within`
// folder was reached through one); none when its path is where it lies.
std::optional<std::string> realLocationThroughLink(const PlanItem& item);
}  // namespace confirm

// The rows of the sheet's list: for each risk group that has items (safe, review, protected), one
// header row followed by one row per item in plan order.
class ConfirmDeletionModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    IsHeaderRole = Qt::UserRole + 1,  // bool
    RiskRole,                         // int (Risk)
    PathRole,                         // QString, the item's path as UTF-8 text
    ReasonRole,                       // QString
    DisplayPathRole,                  // QString, displayPath of the item's path
    SizeTextRole,                     // QString, byte text of the size clamped at 0
    OpacityRole,                      // qreal, 1 or 0.55
    StripeRole,                       // bool, the item's row within its group is odd
    LinkedLocationRole,               // QString, "Reached through a link: " and where it lies; "" if not
    FateRole,  // QString, with "delete permanently" on, that an item a link led to goes to the Trash; or ""
  };

  // Paths show with the home folder `home` as "~".
  ConfirmDeletionModel(const DeletionPlan& plan, std::string home, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  bool acceptedReview() const { return acceptedReview_; }
  void setAcceptedReview(bool on);
  // The "delete permanently" setting, which the items' fates follow.
  void setDeletePermanently(bool on);

 private:
  struct Row {
    bool header = false;
    Risk risk = Risk::safe;
    const PlanItem* item = nullptr;  // null for a header
    QString headerText;
    QString headerSpokenText;
    bool stripe = false;
  };
  QString fate(const PlanItem& item) const;
  QString itemSpokenText(const PlanItem& item) const;
  QString itemSpokenDescription(const QModelIndex& index) const;
  DeletionPlan plan_;
  std::string home_;
  std::vector<Row> rows_;
  bool acceptedReview_ = false;
  bool deletePermanently_ = false;
};

}  // namespace tolvex

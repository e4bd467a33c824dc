#include "shell/ConfirmDeletionModel.h"

#include <algorithm>

#include "app/UiText.h"
#include "app/components/RiskBadge.h"
#include "model/DisplayPath.h"
#include "model/Formatting.h"
#include "platform/Paths.h"
#include "platform/Saturating.h"

namespace tolvex {

// ---- Arithmetic ---------------------------------------------------------------------------------------

namespace confirm {

namespace {

bool counts(const PlanItem& item, bool acceptedReview) {
  return item.verdict.risk == Risk::safe || (item.verdict.risk == Risk::review && acceptedReview);
}

int64_t totalSize(const std::vector<const PlanItem*>& items) {
  int64_t total = 0;
  for (const PlanItem* item : items) total = saturatingAdd(total, item->size);
  return total;
}
}  // namespace

std::vector<const PlanItem*> itemsOf(const DeletionPlan& plan, Risk risk) {
  std::vector<const PlanItem*> out;
  for (const PlanItem& item : plan.items)
    if (item.verdict.risk == risk) out.push_back(&item);
  return out;
}

int64_t deletableCount(const DeletionPlan& plan, bool acceptedReview) {
  return std::count_if(plan.items.begin(), plan.items.end(),
                       [&](const PlanItem& item) { return counts(item, acceptedReview); });
}

int64_t bytesToDelete(const DeletionPlan& plan, bool acceptedReview) {
  int64_t total = 0;
  for (const PlanItem& item : plan.items)
    if (counts(item, acceptedReview)) total = saturatingAdd(total, item.size);
  return total;
}

Telling telling(const DeletionPlan& plan, bool acceptedReview, bool deletePermanently) {
  bool toTrash = false, forGood = false;
  for (const PlanItem& item : plan.items)
    if (counts(item, acceptedReview))
      (removalOnConfirm(item, deletePermanently) == Removal::permanent ? forGood : toTrash) = true;
  if (!forGood) return toTrash || !deletePermanently ? Telling::trash : Telling::forGood;
  if (!toTrash) return Telling::forGood;
  // Items of a rule's regenerable folders among others are told by the Trash sentence's own words.
  return deletePermanently ? Telling::forGoodButLinked : Telling::trash;
}

QString groupText(const std::vector<const PlanItem*>& items) {
  //: A group's header in the deletion sheet, beside its Safe, Review or Protected badge: %Ln is how many
  //: items the group holds, %1 their total size ("3 · 1.5 GB").
  return ConfirmDeletionModel::tr("%Ln · %1", nullptr, pluralCount(items.size())).arg(bytesText(totalSize(items)));
}

QString groupSpokenText(Risk risk, const std::vector<const PlanItem*>& items) {
  //: What a screen reader reads for a group's header in the deletion sheet: %1 is the group's risk (Safe,
  //: Review or Protected), %Ln how many items it holds, %2 their total size.
  return ConfirmDeletionModel::tr("%1: %Ln items, %2", nullptr, pluralCount(items.size()))
      .arg(RiskBadge::text(risk), bytesText(totalSize(items)));
}

std::optional<std::string> realLocationThroughLink(const PlanItem& item) {
  if (!item.within) return std::nullopt;
  const auto path = pathForJudging(item.path);
  const auto folder = pathForJudging(item.within->path);
  if (!path || !folder || !isSameOrInside(*path, *folder)) return std::nullopt;
  const std::string& real = item.within->identity.realPath;
  if (real.empty() || real == *folder) return std::nullopt;
  if (*path == *folder) return real;
  return appendPath(real, std::string_view(*path).substr(folder->size() + (*folder == "/" ? 0 : 1)));
}

}  // namespace confirm

// ---- Model --------------------------------------------------------------------------------------------

ConfirmDeletionModel::ConfirmDeletionModel(const DeletionPlan& plan, std::string home, QObject* parent)
    : QAbstractListModel(parent), plan_(plan), home_(std::move(home)) {
  for (Risk risk : kAllRisks) {
    const auto group = confirm::itemsOf(plan_, risk);
    if (group.empty()) continue;
    Row header;
    header.header = true;
    header.risk = risk;
    header.headerText = confirm::groupText(group);
    header.headerSpokenText = confirm::groupSpokenText(risk, group);
    rows_.push_back(std::move(header));
    bool stripe = false;
    for (const PlanItem* item : group) {
      Row row;
      row.risk = risk;
      row.item = item;
      row.stripe = stripe;
      stripe = !stripe;
      rows_.push_back(std::move(row));
    }
  }
}

int ConfirmDeletionModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

Qt::ItemFlags ConfirmDeletionModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant ConfirmDeletionModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const Row& row = rows_[static_cast<size_t>(index.row())];
  switch (role) {
    case IsHeaderRole: return row.header;
    case RiskRole: return static_cast<int>(row.risk);
    case StripeRole: return row.stripe;
    default: break;
  }
  if (row.header) {
    if (role == Qt::DisplayRole) return row.headerText;
    if (role == Qt::AccessibleTextRole) return row.headerSpokenText;
    return {};
  }
  const PlanItem& item = *row.item;
  switch (role) {
    case Qt::DisplayRole: return QString::fromUtf8(item.name.data(), static_cast<qsizetype>(item.name.size()));
    case PathRole: return QString::fromUtf8(item.path.data(), static_cast<qsizetype>(item.path.size()));
    case ReasonRole: return reasonText(item.verdict.reason);
    case DisplayPathRole: return QString::fromStdString(displayPath(item.path, home_));
    case SizeTextRole: return bytesText(item.size);
    case OpacityRole:
      if (row.risk == Risk::safe) return 1.0;
      if (row.risk == Risk::review && acceptedReview_) return 1.0;
      return 0.55;
    case LinkedLocationRole: {
      const auto real = confirm::realLocationThroughLink(item);
      if (!real) return QString();
      //: %1 is the folder where the item really lies.
      return tr("Reached through a link: %1").arg(QString::fromStdString(displayPath(*real, home_)));
    }
    case FateRole: return fate(item);
    case Qt::ToolTipRole: return QString::fromStdString(foldedPath(item.path));
    case Qt::AccessibleTextRole: return itemSpokenText(item);
    case Qt::AccessibleDescriptionRole: return itemSpokenDescription(index);
    default: return {};
  }
}

// With the setting on, an item a link led to goes to the Trash all the same: its row says so.
QString ConfirmDeletionModel::fate(const PlanItem& item) const {
  if (!deletePermanently_ || item.verdict.risk == Risk::protected_) return {};
  if (removalOnConfirm(item, true) == Removal::permanent) return {};
  return tr("Goes to the Trash, as a link led to it");
}

// The row's first line and the size beside it, then the reason, as a screen reader reads them.
QString ConfirmDeletionModel::itemSpokenText(const PlanItem& item) const {
  const QString name = QString::fromUtf8(item.name.data(), static_cast<qsizetype>(item.name.size()));
  const QString size = bytesText(item.size);
  const QString reason = reasonText(item.verdict.reason);
  //: What a screen reader reads for an item of the deletion sheet with no reason given: %1 is its name,
  //: %2 its size.
  if (reason.isEmpty()) return tr("%1, %2").arg(name, size);
  //: What a screen reader reads for an item of the deletion sheet: %1 is its name, %2 its size, %3 the
  //: reason it is safe to delete, to review, or protected.
  return tr("%1, %2: %3").arg(name, size, reason);
}

// The lines under the reason: the path, where a link led, and that the item goes to the Trash where
// the setting would have it deleted permanently.
QString ConfirmDeletionModel::itemSpokenDescription(const QModelIndex& index) const {
  QStringList lines{index.data(DisplayPathRole).toString()};
  for (int role : {LinkedLocationRole, FateRole})
    if (QString line = index.data(role).toString(); !line.isEmpty()) lines << line;
  return lines.join(QLatin1Char('\n'));
}

void ConfirmDeletionModel::setAcceptedReview(bool on) {
  if (acceptedReview_ == on) return;
  acceptedReview_ = on;
  if (!rows_.empty()) emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1), {OpacityRole});
}

void ConfirmDeletionModel::setDeletePermanently(bool on) {
  if (deletePermanently_ == on) return;
  // A row's fate line comes or goes, and with it the row's height: the view lays the rows out again.
  emit layoutAboutToBeChanged();
  deletePermanently_ = on;
  emit layoutChanged();
}

}  // namespace tolvex

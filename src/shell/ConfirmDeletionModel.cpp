#include "shell/ConfirmDeletionModel.h"

#include <algorithm>

#include "app/UiText.h"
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

bool removedForGood(const DeletionPlan& plan, bool acceptedReview) {
  bool any = false;
  for (const PlanItem& item : plan.items) {
    if (!counts(item, acceptedReview)) continue;
    if (item.removal != Removal::permanent) return false;
    any = true;
  }
  return any;
}

QString byteText(int64_t bytes) { return QString::fromStdString(formatBytes(std::max<int64_t>(bytes, 0))); }

QString groupText(const std::vector<const PlanItem*>& items) {
  int64_t total = 0;
  for (const PlanItem* item : items) total = saturatingAdd(total, item->size);
  return QString::number(static_cast<qulonglong>(items.size())) + QStringLiteral(" · ") + byteText(total);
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

const PlanItem* ConfirmDeletionModel::itemAt(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
  return rows_[static_cast<size_t>(row)].item;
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
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return row.headerText;
    return {};
  }
  const PlanItem& item = *row.item;
  switch (role) {
    case Qt::DisplayRole: return QString::fromUtf8(item.name.data(), static_cast<qsizetype>(item.name.size()));
    case PathRole: return QString::fromUtf8(item.path.data(), static_cast<qsizetype>(item.path.size()));
    case ReasonRole: return reasonText(item.verdict.reason);
    case DisplayPathRole: return QString::fromStdString(displayPath(item.path, home_));
    case SizeTextRole: return confirm::byteText(item.size);
    case OpacityRole:
      if (row.risk == Risk::safe) return 1.0;
      if (row.risk == Risk::review && acceptedReview_) return 1.0;
      return 0.55;
    case LinkedLocationRole: {
      const auto real = confirm::realLocationThroughLink(item);
      if (!real) return QString();
      return tr("Reached through a link: %1").arg(QString::fromStdString(displayPath(*real, home_)));
    }
    case Qt::ToolTipRole: return QString::fromStdString(foldedPath(item.path));
    default: return {};
  }
}

void ConfirmDeletionModel::setAcceptedReview(bool on) {
  if (acceptedReview_ == on) return;
  acceptedReview_ = on;
  if (!rows_.empty()) emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1), {OpacityRole});
}

}  // namespace tolvex

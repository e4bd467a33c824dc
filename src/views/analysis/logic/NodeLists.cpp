/*
 * Helpers for the file explorer and lists. They cover which children of a folder are shown and
 * which are the largest, the folder's title and breadcrumb labels, and the chain from the root.
 * They also build trash plan items with a safety verdict, add to the scan exclusion list, and
 * write the sizes, counts, dates and kinds shown in columns. Deleted nodes, and every child of a
 * gone folder, are left out of the child lists.
 */
#include "views/analysis/logic/NodeLists.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

#include "app/ScanTargetInfo.h"
#include "app/UiText.h"
#include "model/DisplayPath.h"
#include "model/FileKind.h"
#include "model/Formatting.h"
#include "model/SafetyVerdict.h"
#include "platform/Identifiers.h"
#include "platform/Paths.h"
#include "views/analysis/logic/DateFormats.h"

namespace tolvex {
namespace {}  // namespace

std::vector<FileNode*> shownChildren(const FileNode& folder) {
  std::vector<FileNode*> out;
  // A gone folder shows no children at all. Otherwise deleted children are dropped and stored
  // order is kept.
  if (folder.isGone()) return out;
  out.reserve(folder.children.size());
  for (FileNode* child : folder.children)
    if (!get(child->deleted)) out.push_back(child);
  return out;
}

std::vector<FileNode*> largestChildren(const FileNode& folder, size_t limit, bool positiveOnly) {
  struct Entry {
    int64_t size;
    size_t index;
    FileNode* node;
  };
  std::vector<Entry> entries;
  if (folder.isGone()) return {};
  for (size_t i = 0; i < folder.children.size(); ++i) {
    FileNode* child = folder.children[i];
    if (get(child->deleted)) continue;
    const int64_t size = get(child->size);
    // With `positiveOnly`, zero-size and negative-size children are left out before ranking.
    if (positiveOnly && size <= 0) continue;
    entries.push_back({size, i, child});
  }
  // Size descending, then stored position: a total order, so a partial sort gives what a stable
  // sort would, without sorting a large folder whole.
  const size_t n = std::min(limit, entries.size());
  // Sizes [5, 9, 5, 2] with a limit of 2 give the child of size 9, then the first 5 (index 0
  // before index 2).
  std::partial_sort(
      entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(n), entries.end(),
      [](const Entry& a, const Entry& b) { return a.size != b.size ? a.size > b.size : a.index < b.index; });
  std::vector<FileNode*> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out.push_back(entries[i].node);
  return out;
}

QString folderTitle(const FileNode& folder, const ScanTarget& target) {
  // The root node has no parent, so it is named after the scan target rather than its own name.
  if (!folder.parent) return title(target);
  return QString::fromUtf8(folder.name);
}

QString crumbLabel(const FileNode& folder, size_t index, std::string_view home) {
  // The first crumb shows the full path, written relative to `home` by `displayPath`; later crumbs
  // show only the folder's name.
  if (index == 0) return QString::fromUtf8(displayPath(folder.path(), home));
  return QString::fromUtf8(folder.name);
}

std::vector<FileNode*> ancestorChain(FileNode* node) {
  std::vector<FileNode*> chain;
  // The chain is collected from the node up to the root, then reversed so the root comes first and
  // the node last.
  for (FileNode* n = node; n; n = n->parent) chain.push_back(n);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

PlanItem planItemFor(const std::string& path, int64_t size, const SafetyContext& safety) {
  PlanItem item;
  item.path = path;
  item.name = lastPathComponent(path);
  item.size = size;
  // Every plan item is moved to the trash. Only the verdict differs, and it is decided by the path
  // alone through `SafetyVerdict::forPath`.
  item.removal = Removal::trash;
  item.verdict = SafetyVerdict::forPath(path, safety);
  return item;
}

std::vector<PlanItem> deletionItems(const std::vector<FileNode*>& nodes, const SafetyContext& safety) {
  std::vector<PlanItem> items;
  items.reserve(nodes.size());
  for (const FileNode* node : nodes) items.push_back(planItemFor(node->path(), get(node->size), safety));
  return items;
}

bool canStoreExclusion(const std::string& foldedPath) {
  // The exclusion list is stored one path per line, so a path holding '\n' or '\r' would split
  // into several entries.
  if (foldedPath.empty() || foldedPath.find('\n') != std::string::npos || foldedPath.find('\r') != std::string::npos)
    return false;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder(QByteArrayView(foldedPath.data(), static_cast<qsizetype>(foldedPath.size())));
  // The path is accepted only if it decodes as UTF-8 without error and re-encodes to the same
  // bytes.
  return !decoder.hasError() && text.toStdString() == foldedPath;
}

QString exclusionsWith(const std::vector<std::string>& current, const std::string& foldedPath) {
  QStringList lines;
  for (const std::string& p : current) lines << QString::fromStdString(p);
  lines << QString::fromStdString(foldedPath);
  // The new path is appended after the current ones without checking for duplicates.
  return lines.join(QLatin1Char('\n'));
}

Toast exclusionAddedToast(const std::string& foldedPath, const std::string& home) {
  Toast toast;
  // Each toast gets a fresh identifier, so two exclusions in a row give two toasts.
  toast.id = makeUUID();
  //: Toast; %1 is a folder's path.
  toast.message = QCoreApplication::translate("tolvex::ExplorerView", "“%1” is excluded from scans")
                      .arg(QString::fromStdString(displayPath(foldedPath, home)));
  toast.detail =
      QCoreApplication::translate("tolvex::ExplorerView", "You can take it out of the list in Settings, under Exclusions.");
  return toast;
}

double shareOf(int64_t size, int64_t total) {
  // A zero or negative total gives a share of 0, and a non-finite quotient is also mapped to 0.
  if (total < 1) return 0;
  const double f = static_cast<double>(size) / static_cast<double>(total);
  return std::isfinite(f) ? f : 0;
}

QString filesText(const FileNode& node) {
  // Files, which have no file count, show a dash.
  if (!node.isDirectory) return QStringLiteral("\u2014");
  return QLocale().toString(static_cast<qlonglong>(get(node.fileCount)));
}

QString shortDateText(double seconds) {
  // The negated test also catches NaN: values of one day or less, and NaN, show a dash.
  if (!(seconds > 86400.0)) return QStringLiteral("\u2014");
  const QDate date = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds)).date();
  return QLocale().toString(date, mediumDateFormat(QLocale()));
}

QString shortTimeText(const QTime& time) {
  QString format = QLocale().timeFormat(QLocale::ShortFormat);
  // Seconds and fractions are cut from the locale's short time format together with their
  // separator, so "h:mm:ss AP" becomes "h:mm AP".
  format.remove(QRegularExpression(QStringLiteral("[:.]?s+(\\.z+)?")));
  return QLocale().toString(time, format.trimmed());
}

QString shortDateTimeText(double seconds) {
  // The same one-day cutoff as `shortDateText`, so both parts agree on when to show a dash.
  if (!(seconds > 86400.0)) return QStringLiteral("\u2014");
  const QDateTime at = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds));
  //: A moment in a list: %1 is the date, %2 the time of day.
  return QCoreApplication::translate("DateText", "%1 at %2").arg(shortDateText(seconds), shortTimeText(at.time()));
}

namespace {

// The extension the Kind column shows. A number after the last dot is a version or a rotation
// ("libfoo.so.13", "syslog.2"), not a kind: the extension before it stands when it is a known one.
std::string shownExtension(std::string_view name) {
  const std::string last = pathExtension(name);
  const bool numeric =
      !last.empty() && std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!numeric) return last;
  // For "libfoo.so.13" the last part "13" is all digits, so the extension is taken from
  // "libfoo.so". That gives "so", which is kept only if it is a known extension.
  const std::string before = pathExtension(name.substr(0, name.size() - last.size() - 1));
  return isKnownExtension(before) ? before : std::string();
}

}  // namespace

QString kindText(const FileNode& node) {
  const QString ext = QString::fromUtf8(shownExtension(node.name));
  // The extension is shown in upper case. A name with no shown extension falls back to the
  // translated title of its kind.
  if (!ext.isEmpty()) return ext.toLower().toUpper();
  return QCoreApplication::translate("FileKind", title(node.kind));
}

QString smallFilesText(const FileNode& folder) {
  //: %1 is a count of small files ('12 small files'), %2 their size.
  return QCoreApplication::translate("tolvex::ExplorerView", "Also: %1 directly in this folder · %2")
      //: %Ln is the number of files.
      .arg(QCoreApplication::translate("tolvex::ExplorerView", "%Ln small files", nullptr,
                                       pluralCount(get(folder.smallFilesCount))),
           bytesText(get(folder.smallFilesSize)));
}

QString fileCountText(int64_t count) {
  //: %Ln is the number of files.
  return QCoreApplication::translate("tolvex::ExplorerView", "%Ln files", nullptr, pluralCount(count));
}

}  // namespace tolvex

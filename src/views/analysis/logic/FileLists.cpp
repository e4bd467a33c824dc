#include "platform/Saturating.h"
#include "views/analysis/logic/FileLists.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <algorithm>

#include "model/Formatting.h"
#include "platform/ParallelFor.h"
#include "views/analysis/logic/NodeLists.h"
#include "app/UiText.h"

namespace tolvex {

bool GoneFiles::operator()(const FileNode& node) {
  if (get(node.deleted)) return true;
  if (node.parent != lastParent_) {
    lastParent_ = node.parent;
    lastGone_ = node.parent && node.parent->isGone();
  }
  return lastGone_;
}

namespace {

using FileIterator = std::vector<FileNode*>::const_iterator;

FileList filterRange(FileIterator begin, FileIterator end, const FileFilter& filter, double now,
                     std::optional<FileKind> kind) {
  FileList list;
  // Room for every file: pages a short list never touches cost nothing, and a long one grows
  // without copies.
  list.nodes.reserve(static_cast<size_t>(end - begin));
  GoneFiles gone;
  FileFilter::InFolders matcher(filter);
  for (auto it = begin; it != end; ++it) {
    FileNode* node = *it;
    // The kind is the cheapest test, so it runs first.
    if (kind && node->kind != *kind) continue;
    if (gone(*node) || !matcher.matches(*node, now)) continue;
    list.nodes.push_back(node);
    list.totalSize = saturatingAdd(list.totalSize, get(node->size));
  }
  return list;
}

constexpr unsigned kMostParts = 4;

}  // namespace

FileList filteredFiles(const std::vector<FileNode*>& files, const FileFilter& filter, double now,
                       std::optional<FileKind> kind, size_t partSize) {
  const size_t parts =
      std::min<size_t>({files.size() / std::max<size_t>(partSize, 1), kMostParts, size_t{usableProcessors()}});
  if (parts <= 1) return filterRange(files.begin(), files.end(), filter, now, kind);
  std::vector<FileList> lists(parts);
  auto bounds = [&](size_t part) { return files.begin() + static_cast<std::ptrdiff_t>(files.size() * part / parts); };
  parallelFor(parts, kMostParts,
              [&](size_t part) { lists[part] = filterRange(bounds(part), bounds(part + 1), filter, now, kind); });

  size_t total = 0;
  for (const FileList& list : lists) total += list.nodes.size();
  FileList joined = std::move(lists[0]);
  joined.nodes.reserve(total);
  for (size_t part = 1; part < parts; ++part) {
    joined.nodes.insert(joined.nodes.end(), lists[part].nodes.begin(), lists[part].nodes.end());
    joined.totalSize = saturatingAdd(joined.totalSize, lists[part].totalSize);
  }
  return joined;
}

const std::vector<SizeOption>& sizeOptions() {
  static const std::vector<SizeOption> options = {
      //: Size filter choice: no minimum size.
      {QT_TRANSLATE_NOOP("tolvex::FilterBar", "Any size"), 0},
      //: Size filter choice: files larger than this.
      {QT_TRANSLATE_NOOP("tolvex::FilterBar", "> 1 MB"), 1'048'576},
      //: Size filter choice.
      {QT_TRANSLATE_NOOP("tolvex::FilterBar", "> 10 MB"), 10'485'760},
      //: Size filter choice.
      {QT_TRANSLATE_NOOP("tolvex::FilterBar", "> 100 MB"), 104'857'600},
      //: Size filter choice.
      {QT_TRANSLATE_NOOP("tolvex::FilterBar", "> 500 MB"), 524'288'000},
      //: Size filter choice.
      {QT_TRANSLATE_NOOP("tolvex::FilterBar", "> 1 GB"), 1'073'741'824},
      //: Size filter choice.
      {QT_TRANSLATE_NOOP("tolvex::FilterBar", "> 5 GB"), 5'368'709'120},
  };
  return options;
}

QString sizePickerText(int64_t minSize) {
  //: Size filter choice set by hand: files larger than %1 (a size such as "250 MB").
  return QCoreApplication::translate("tolvex::FilterBar", "> %1")
      .arg(QString::fromStdString(formatBytes(std::max<int64_t>(minSize, 0))));
}

const std::vector<AgeOption>& ageOptions() {
  static const std::vector<AgeOption> options = {
      //: Age filter choice: any age.
      {QT_TRANSLATE_NOOP("tolvex::FilterBar", "Any date"), std::nullopt},
      {QT_TRANSLATE_NOOP("tolvex::FilterBar", "Unchanged > 1 month"), 30},
      //: Age filter choice: unchanged for more than 3 months.
      {QT_TRANSLATE_NOOP("tolvex::FilterBar", "> 3 months"), 90},
      //: Age filter choice.
      {QT_TRANSLATE_NOOP("tolvex::FilterBar", "> 6 months"), 180},
      //: Age filter choice.
      {QT_TRANSLATE_NOOP("tolvex::FilterBar", "> 1 year"), 365},
      //: Age filter choice.
      {QT_TRANSLATE_NOOP("tolvex::FilterBar", "> 2 years"), 730},
  };
  return options;
}

int64_t kindTotal(const ScanResult& scan, FileKind kind) {
  const auto it = scan.kindTotals.find(kind);
  return it == scan.kindTotals.end() ? 0 : it->second;
}

int64_t kindCount(const ScanResult& scan, FileKind kind) {
  const auto it = scan.kindCounts.find(kind);
  return it == scan.kindCounts.end() ? 0 : it->second;
}

std::vector<FileKind> kindTileOrder(const ScanResult& scan) {
  std::vector<FileKind> kinds(kAllFileKinds.begin(), kAllFileKinds.end());
  std::stable_sort(kinds.begin(), kinds.end(),
                   [&](FileKind a, FileKind b) { return kindTotal(scan, a) > kindTotal(scan, b); });
  return kinds;
}

std::optional<int64_t> unlistedSmallFiles(const ScanResult& scan, FileKind kind, const FileFilter& filter,
                                          size_t listed) {
  const auto it = scan.kindCounts.find(kind);
  if (it == scan.kindCounts.end() || filter != FileFilter{}) return std::nullopt;
  const int64_t counted = it->second;
  if (static_cast<int64_t>(listed) >= counted) return std::nullopt;
  return counted - static_cast<int64_t>(listed);
}

QString smallFilesNoteText(int64_t unlisted) {
  return QCoreApplication::translate(
      "tolvex::TypesView", "Only files over 512 KB are listed. The remaining %Ln smaller files still count toward the totals.",
      nullptr, pluralCount(unlisted));
}

QString resultLineText(int64_t count, int64_t bytes) {
  //: %1 is a count of files ('12 files'), %2 their size.
  return QCoreApplication::translate("tolvex::FilterBar", "%1 · %2")
      //: %Ln is the number of files.
      .arg(QCoreApplication::translate("tolvex::FilterBar", "%Ln files", nullptr, pluralCount(count)), bytesText(bytes));
}

QString kindTitle(FileKind kind) { return QCoreApplication::translate("FileKind", title(kind)); }

namespace {
// Takes texts marked where they are written, so that the catalogue tools find them there.
QString fileListEmptyText(const char* text) { return QCoreApplication::translate("tolvex::FileListScreen", text); }
}  // namespace

EmptyTexts emptyFileListText(const FileFilter& filter, std::optional<FileKind> kind, int64_t counted) {
  // The conditions in the order the bar shows them, so the user finds each where it is named.
  QStringList set;
  //: Named in a list of filters that leave every file out ('left out by the search and the age').
  if (!filter.query.empty()) set << fileListEmptyText(QT_TRANSLATE_NOOP("tolvex::FileListScreen", "the search"));
  //: Named in a list of filters that leave every file out.
  if (filter.minSize > 0) set << fileListEmptyText(QT_TRANSLATE_NOOP("tolvex::FileListScreen", "the minimum size"));
  //: Named in a list of filters that leave every file out.
  if (filter.modifiedOlderThanDays) set << fileListEmptyText(QT_TRANSLATE_NOOP("tolvex::FileListScreen", "the age"));
  //: Named in a list of filters that leave every file out.
  if (filter.bucket) set << fileListEmptyText(QT_TRANSLATE_NOOP("tolvex::FileListScreen", "the category"));
  //: Named in a list of filters that leave every file out.
  if (!filter.kinds.empty()) set << fileListEmptyText(QT_TRANSLATE_NOOP("tolvex::FileListScreen", "the kinds"));
  //: Named in a list of filters that leave every file out.
  if (filter.pathPrefix) set << fileListEmptyText(QT_TRANSLATE_NOOP("tolvex::FileListScreen", "the folder"));
  if (!set.isEmpty())
    return {fileListEmptyText(QT_TRANSLATE_NOOP("tolvex::FileListScreen", "No file matches the filters")),
            //: %1 is a list of filters ('the search and the age').
            QCoreApplication::translate("tolvex::FileListScreen",
                                        "Every file this scan recorded is left out by %1 above. Change or clear "
                                        "the filters to see files.")
                .arg(QLocale().createSeparatedList(set))};
  if (kind && counted <= 0)
    return {fileListEmptyText(QT_TRANSLATE_NOOP("tolvex::FileListScreen", "No files of this kind")),
            //: %1 is a kind of file.
            QCoreApplication::translate("tolvex::FileListScreen",
                                        "The scan found no file of the kind “%1”. Choose another kind above, or "
                                        "scan another folder.")
                .arg(kindTitle(*kind))};
  if (kind)
    return {fileListEmptyText(QT_TRANSLATE_NOOP("tolvex::FileListScreen", "No file of this kind over 512 KB")),
            //: %1 is a kind of file.
            QCoreApplication::translate("tolvex::FileListScreen",
                                        "Every file of the kind “%1” in this scan is smaller than 512 KB: they count "
                                        "toward the totals but are not listed one by one.")
                .arg(kindTitle(*kind))};
  return {fileListEmptyText(QT_TRANSLATE_NOOP("tolvex::FileListScreen", "No file over 512 KB")),
          fileListEmptyText(
              QT_TRANSLATE_NOOP("tolvex::FileListScreen",
                                "The scan found no file over 512 KB, or they have been removed since. Scan a larger "
                                "folder to see its big files."))};
}

}  // namespace tolvex

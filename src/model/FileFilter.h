#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "model/FileKind.h"
#include "model/FileNode.h"
#include "model/StorageBucket.h"

namespace tolvex {

// The conditions the list of large and old files applies to file nodes.
struct FileFilter {
  std::string query;                             // "" = no text condition
  std::set<FileKind> kinds;                      // empty = every kind
  std::optional<StorageBucket> bucket;           // none = every category
  int64_t minSize = 0;                           // 0 = no limit
  std::optional<int64_t> modifiedOlderThanDays;  // none = no age condition
  std::optional<std::string> pathPrefix;         // folded-path prefix; none = anywhere
  bool hideProtected = false;                    // applied by the list, not by `matches`

  bool operator==(const FileFilter&) const = default;

  // `now` is seconds since 1970, taken once for a whole list.
  bool matches(const FileNode& node, double now) const;
  // A query with "/" or a folder prefix: conditions on the path.
  bool needsPath() const;

  // `matches` for files met folder by folder (as a walk lists them): what a folder's path decides is
  // judged once for all its files, and a query with "/" that the folder's path does not hold is
  // looked for only where it could still be, across the end of that path into the file's name.
  class InFolders {
   public:
    explicit InFolders(const FileFilter& filter);
    bool matches(const FileNode& file, double now);

   private:
    void enter(const FileNode& folder);
    bool matchesPath(std::string_view name);

    const FileFilter& filter_;
    const FileNode* folder_ = nullptr;
    std::string path_;    // the folder's full path and "/"
    std::string folded_;  // the same, as the conditions read it
    bool queryHit_ = false;
    bool prefixHit_ = false;
    // A match of a query with "/" that ends in a name holds the folder's last "/" where the query
    // has its own last one: the query up to there ends the folder's path, and the rest starts the
    // name. With the query, the folder's path and the name in ASCII that is two comparisons;
    // otherwise the end of the path and the name are searched, folded as `containsIgnoringCase` does.
    bool ascii_ = false;  // the query and the folder's path
    bool endsAsQuery_ = false;
    std::string lowerQuery_;
    size_t lastSlash_ = 0;  // in the query
    size_t tail_ = 0;       // where in `folded_` a match that ends in a name may start
    std::string text_;
  };

 private:
  bool matchesWithoutPath(const FileNode& node, double now) const;
  bool matchesPath(std::string_view fullPath) const;
};

// Case-insensitive containment: ASCII and, for non-ASCII UTF-8 text, Unicode simple case folding.
// Bytes that are not valid UTF-8 only match themselves.
bool containsIgnoringCase(std::string_view text, std::string_view query);

// The text lower-cased the same way, as code points for ordering: comparing two results orders the
// texts by their lower-cased characters.
std::u32string lowercasedForComparison(std::string_view text);

}  // namespace tolvex

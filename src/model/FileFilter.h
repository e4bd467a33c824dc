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
    // With the query and the folder's path ASCII, where in `folded_` a match that ends in a name may
    // start, and that end lower-cased (the query too): a name in ASCII is then matched by a plain
    // search. Otherwise the whole path is searched, folded as `containsIgnoringCase` does.
    bool asciiQuery_ = false;
    bool asciiFolder_ = false;
    size_t tail_ = 0;
    std::string lowerTail_;
    std::string lowerQuery_;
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

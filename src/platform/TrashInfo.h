#pragma once
// The .trashinfo file that goes with each item of a Trash: its text format (a "[Trash Info]" group with
// Path= and DeletionDate=) and the local-time dates it records. Paths are bytes throughout: names are
// never re-encoded, Path= is percent-encoded byte by byte.
#include <optional>
#include <string>
#include <string_view>

namespace tolvex {

// Percent-encoding of the Path= key: every byte other than ASCII letters, digits, "-", "_", ".", "~"
// and "/" becomes "%XX" (upper-case hex). Decoding gives the exact bytes back; a "%" not followed by
// two hex digits, or an encoded NUL byte, makes it fail.
std::string percentEncodePath(std::string_view bytes);
std::optional<std::string> percentDecodePath(std::string_view text);

// "YYYY-MM-DDThh:mm:ss" of a moment (seconds since 1970) in local time.
std::string trashDeletionDateText(double secondsSince1970);

// The text of a .trashinfo file recording `pathValue` (absolute, or relative to the top folder of the
// Trash's mount) and the deletion moment.
std::string trashInfoText(std::string_view pathValue, double deletionDate);

// The content of one .trashinfo file.
struct TrashInfo {
  std::string path;          // the original location as recorded (decoded, absolute)
  std::string deletionDate;  // the DeletionDate= text as recorded ("" when absent)
};

// Parses the text of a .trashinfo file. A relative Path= is taken relative to `topdir`. Gives none
// without the "[Trash Info]" group, without a Path= key, or with a malformed Path=.
std::optional<TrashInfo> parseTrashInfo(std::string_view text, std::string_view topdir);

// True when `deletionDate` ("YYYY-MM-DDThh:mm:ss", local time) names a moment within `tolerance`
// seconds of `secondsSince1970`. Either reading of a local time that occurs twice (the hour repeated
// when clocks go back) is accepted.
bool deletionDateMatches(std::string_view deletionDate, double secondsSince1970, double tolerance);

// The moment (seconds since 1970) a DeletionDate= text names in local time; none when it is malformed.
std::optional<double> trashDeletionDate(std::string_view deletionDate);

}  // namespace tolvex

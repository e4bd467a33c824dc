/*
 * Asks dpkg-query for the installed packages and for the packages that own desktop entries, and
 * keeps both answers in a cache file together with a text that identifies the state of the
 * database. cachedDpkgAnswers gives answers only when the state stored in the file equals the one
 * it is given, so the text from dpkgDatabaseState is what ties a cache to the database. askDpkg's
 * answers are then stored under that same state by keepDpkgAnswers. The file is a header line
 * followed by three length-prefixed fields: state, packages and owners.
 */
#include "system/DpkgAnswers.h"

#include <charconv>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/HomeFolder.h"
#include "platform/Paths.h"
#include "platform/StoreFile.h"

namespace tolvex {

namespace {

constexpr std::string_view kCacheHeader = "Tolvex dpkg answers 1\n";
// 32 MiB, the most the cache file may hold on both read and write.
constexpr size_t kCacheLimit = 32u << 20;

// The query's output when it answered: "--search" also exits with 1 when no path matches.
std::optional<std::string> answered(const std::optional<ProcessResult>& result, bool noneFoundIsAnAnswer) {
  // A missing result, a timeout or cut output gives none, so a partial list is never taken for a
  // whole one.
  if (!result || result->timedOut || result->outputCut) return std::nullopt;
  // For example, exit status 1 counts as an answer only for "--search"; for "--show" it gives
  // none.
  if (result->exitStatus != 0 && !(noneFoundIsAnAnswer && result->exitStatus == 1)) return std::nullopt;
  return result->output;
}

// Writes the decimal length, a newline, then the raw bytes, so "abc" becomes "3\nabc"; fields may
// hold newlines because the length alone marks their end.
void appendField(std::string& out, std::string_view field) {
  out += std::to_string(field.size());
  out += '\n';
  out += field;
}

// One length-prefixed field of `bytes`, taken off its front.
std::optional<std::string> takeField(std::string_view& bytes) {
  const size_t newline = bytes.find('\n');
  // The length must be 1 to 12 digits before the newline.
  if (newline == std::string_view::npos || newline == 0 || newline > 12) return std::nullopt;
  size_t length = 0;
  const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + newline, length);
  // Rejects a prefix with trailing non-digits such as "3x", and a length longer than what is left:
  // "5\nab" gives none. The subtraction cannot underflow, because `newline` is always smaller than
  // the size.
  if (error != std::errc() || end != bytes.data() + newline || length > bytes.size() - newline - 1)
    return std::nullopt;
  std::string field(bytes.substr(newline + 1, length));
  bytes.remove_prefix(newline + 1 + length);
  return field;
}

// Any change in device, inode, size or modification time changes the text.
std::string identityText(const FileIdentity& identity) {
  return std::to_string(identity.device) + ' ' + std::to_string(identity.inode) + ' ' + std::to_string(identity.size) +
         ' ' + std::to_string(identity.modifiedNs);
}

}  // namespace

ProcessRunner dpkgRunner() {
  return [](const std::vector<std::string>& argv) {
    ProcessOptions options;
    options.timeoutSeconds = 60;
    options.rawOutput = true;
    return runProcess(argv, options);
  };
}

std::optional<DpkgAnswers> askDpkg(const std::string& adminDir, const ProcessRunner& run) {
  // dpkg's own tool answers for its database, whose files are dpkg's business; a fixture's database
  // is named to it.
  std::vector<std::string> query = {"dpkg-query"};
  // With an empty `adminDir`, dpkg-query reads its default database.
  if (!adminDir.empty()) query.push_back("--admindir=" + adminDir);
  std::vector<std::string> show = query;
  show.insert(show.end(), {"--show", "--showformat=${Status}\t${Package}\t${Version}\t${Installed-Size}\n"});
  // Packages are asked first; if that fails, the search is never run.
  std::optional<std::string> packages = answered(run(show), false);
  if (!packages) return std::nullopt;
  std::vector<std::string> search = query;
  search.insert(search.end(), {"--search", "*/applications/*.desktop"});
  std::optional<std::string> owners = answered(run(search), true);
  if (!owners) return std::nullopt;
  return DpkgAnswers{std::move(*packages), std::move(*owners)};
}

std::optional<std::string> dpkgDatabaseState(const std::string& adminFolder) {
  const std::optional<FileIdentity> status = fileIdentity(appendPath(adminFolder, "status"));
  if (!status) return std::nullopt;
  // A database without an info folder still gets a state ("none"). The folder path is appended so
  // that the same identities under another admin folder do not match.
  const std::optional<FileIdentity> lists = fileIdentity(appendPath(adminFolder, "info"));
  return "status " + identityText(*status) + " info " + (lists ? identityText(*lists) : std::string("none")) +
         " at " + adminFolder;
}

std::string encodeDpkgAnswers(const std::string& state, const DpkgAnswers& answers) {
  std::string out(kCacheHeader);
  appendField(out, state);
  appendField(out, answers.packages);
  appendField(out, answers.owners);
  return out;
}

std::optional<std::pair<std::string, DpkgAnswers>> decodeDpkgAnswers(std::string_view bytes) {
  if (!bytes.starts_with(kCacheHeader)) return std::nullopt;
  bytes.remove_prefix(kCacheHeader.size());
  std::optional<std::string> state = takeField(bytes);
  // Each field is taken only after the one before it succeeded, from the front of the remaining
  // bytes.
  std::optional<std::string> packages = state ? takeField(bytes) : std::nullopt;
  std::optional<std::string> owners = packages ? takeField(bytes) : std::nullopt;
  // Bytes left after the third field make the whole file invalid.
  if (!owners || !bytes.empty()) return std::nullopt;
  return std::make_pair(std::move(*state), DpkgAnswers{std::move(*packages), std::move(*owners)});
}

std::optional<DpkgAnswers> cachedDpkgAnswers(const std::string& cacheFile, const std::string& state) {
  StoreFile file(cacheFile, kCacheLimit, StoreFile::Writers::thisProcess);
  const std::optional<std::string> bytes = file.read();
  if (!bytes) return std::nullopt;
  auto decoded = decodeDpkgAnswers(*bytes);
  if (!decoded) {
    file.reject();  // set aside: a damaged cache is never taken for answers, nor silently lost
    return std::nullopt;
  }
  // A mismatch leaves the file in place; the next keepDpkgAnswers call overwrites it.
  if (decoded->first != state) return std::nullopt;  // the database changed since
  return std::move(decoded->second);
}

void keepDpkgAnswers(const std::string& cacheFile, const std::string& state, const DpkgAnswers& answers) {
  // When the folder cannot be made, the answers are simply not kept.
  if (!makeFolders(parentPath(cacheFile))) return;
  const std::string bytes = encodeDpkgAnswers(state, answers);
  // The newest answers replace whatever is there: a cache holds nothing but what dpkg would say again.
  const StoreFile file(cacheFile, kCacheLimit, StoreFile::Writers::thisProcess);
  (void)file.write(bytes, [&bytes](std::string_view) { return std::optional<std::string>(bytes); });
}

}  // namespace tolvex

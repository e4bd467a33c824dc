/*
 * Reads application bundles. openBundle checks the folder and finds Info.plist in Contents/ or at
 * the top. It then reads the file within PropertyList::kLargest bytes and keeps the text values of
 * kInfoKeys through infoStringsFromPlist, from which the identifier is taken. Bundle answers
 * lookups from that map, and bundleIdentifier is openBundle reduced to its identifier.
 */
#include "platform/Bundle.h"

#include <algorithm>
#include <sys/stat.h>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/PropertyList.h"

namespace tolvex {

namespace {

// An Info.plist is a few kilobytes; anything far larger is not worth parsing.
constexpr off_t kLargestPlist = PropertyList::kLargest;

std::optional<std::string> identifierOf(const std::map<std::string, std::string>& info) {
  auto found = info.find("CFBundleIdentifier");
  if (found == info.end() || isBlankIdentifier(found->second)) return std::nullopt;
  return found->second;
}

bool isRegularFile(const std::string& path, off_t* size) {
  struct stat st {};
  // stat follows links, and "size" is written only for a regular file.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *size = st.st_size;
  return true;
}

}  // namespace

bool isBlankIdentifier(std::string_view identifier) {
  // all_of is true for an empty range, so an empty identifier counts as blank too.
  return std::all_of(identifier.begin(), identifier.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; });
}

std::optional<std::map<std::string, std::string>> infoStringsFromPlist(std::string_view bytes) {
  auto plist = PropertyList::parse(bytes);
  if (!plist) return std::nullopt;
  std::map<std::string, std::string> strings;
  for (const char* key : kInfoKeys)
    if (auto value = plist->string(key)) strings.emplace(key, std::move(*value));
  return strings;
}

std::optional<std::string> Bundle::infoString(const std::string& key) const {
  auto found = info.find(key);
  if (found == info.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> Bundle::executablePath() const {
  auto name = infoString("CFBundleExecutable");
  // Refusing "", ".", ".." and any "/" keeps the result a direct child of Contents/MacOS or of the
  // bundle's top, never a path leading out of it.
  if (!name || name->empty() || *name == "." || *name == ".." || name->find('/') != std::string::npos)
    return std::nullopt;
  return flat ? appendPath(path, *name) : appendPath(path, "Contents/MacOS/" + *name);
}

std::optional<Bundle> openBundle(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  Bundle bundle;
  bundle.path = path;
  off_t size = 0;
  std::string plistPath = appendPath(path, "Contents/Info.plist");
  // Contents/Info.plist wins. Only when it is missing or not a regular file is the top-level one
  // tried, and finding it there marks the bundle flat.
  if (!isRegularFile(plistPath, &size)) {
    plistPath = appendPath(path, "Info.plist");
    if (!isRegularFile(plistPath, &size)) return bundle;
    bundle.flat = true;
  }
  // The stat size spares reading an oversized file, and the limit given to readWholeFile still
  // refuses one that grew in between.
  if (size > kLargestPlist) return bundle;
  auto bytes = readWholeFile(plistPath, FileLinks::follow, PropertyList::kLargest);
  if (!bytes) return bundle;
  if (auto info = infoStringsFromPlist(*bytes)) bundle.info = std::move(*info);
  bundle.identifier = identifierOf(bundle.info);
  return bundle;
}

std::optional<std::string> bundleIdentifier(const std::string& bundlePath) {
  auto bundle = openBundle(bundlePath);
  return bundle ? bundle->identifier : std::nullopt;
}

}  // namespace tolvex

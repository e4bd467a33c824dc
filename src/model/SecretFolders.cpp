#include "model/SecretFolders.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Paths.h"
#include "platform/Translatable.h"

namespace tolvex {

namespace {

constexpr const char* kKeysReason =
    TOLVEX_TR_NOOP("Reason",
                   "Your keys and certificates. Without them you can lose access to servers, accounts and "
                   "encrypted files.");
constexpr const char* kPasswordsReason = TOLVEX_TR_NOOP("Reason", "Your passwords and keyrings.");
constexpr const char* kBrowserReason =
    TOLVEX_TR_NOOP("Reason", "Your browser profile: saved passwords, bookmarks, history and open tabs.");
constexpr const char* kMailReason =
    TOLVEX_TR_NOOP("Reason", "Your mail and its accounts. Manage your email from its app.");
constexpr const char* kMessagesReason = TOLVEX_TR_NOOP("Reason", "Your messages and the keys that open them.");

// Where a secret folder lies: in a home itself, or in the configuration or data home of that home.
enum class Within { home, config, data };

struct SecretFolder {
  Within within;
  const char* name;
  const char* reason;
};

// The folders where the usual programs keep what cannot be fetched again: keys (OpenSSH, GnuPG, the
// NSS certificate database), password stores (pass, GNOME Keyring, KWallet), browser profiles
// (Firefox, the Chromium family), mail (Thunderbird, Evolution) and Signal's messages.
constexpr std::array<SecretFolder, 17> kSecretFolders = {{
    {Within::home, ".ssh", kKeysReason},
    {Within::home, ".gnupg", kKeysReason},
    {Within::home, ".pki", kKeysReason},
    {Within::home, ".password-store", kPasswordsReason},
    {Within::data, "keyrings", kPasswordsReason},
    {Within::data, "kwalletd", kPasswordsReason},
    {Within::home, ".mozilla", kBrowserReason},
    {Within::config, "google-chrome", kBrowserReason},
    {Within::config, "chromium", kBrowserReason},
    {Within::config, "BraveSoftware", kBrowserReason},
    {Within::config, "microsoft-edge", kBrowserReason},
    {Within::config, "vivaldi", kBrowserReason},
    {Within::config, "opera", kBrowserReason},
    {Within::home, ".thunderbird", kMailReason},
    {Within::data, "evolution", kMailReason},
    {Within::config, "evolution", kMailReason},
    {Within::config, "Signal", kMessagesReason},
}};

// A home with its configuration and data homes, where secret folders are looked for.
struct HomeFolders {
  std::string home;
  std::vector<std::string> config;
  std::vector<std::string> data;

  // Each secret folder of this home, with its reason.
  std::vector<std::pair<std::string, const char*>> secretFolders() const {
    std::vector<std::pair<std::string, const char*>> out;
    for (const SecretFolder& secret : kSecretFolders) {
      const std::vector<std::string> bases = secret.within == Within::home     ? std::vector<std::string>{home}
                                             : secret.within == Within::config ? config
                                                                               : data;
      for (const std::string& base : bases)
        if (!base.empty()) out.emplace_back(appendPath(base, secret.name), secret.reason);
    }
    return out;
  }
};

const char* const kFlatpakApps = ".var/app";
const char* const kSnapApps = "snap";

// The sandboxed app's home, `depth` folders below `apps`, that is or holds `path`; none when `path`
// lies in no such home.
std::optional<std::string> sandboxHome(const std::string& path, const std::string& apps, size_t depth) {
  if (!isInside(path, apps)) return std::nullopt;
  const auto below = pathComponents(std::string_view(path).substr(apps.size()));
  if (below.size() < depth) return std::nullopt;
  std::string home = apps;
  for (size_t i = 0; i < depth; ++i) home = appendPath(home, below[i]);
  return home;
}

using Secrets = std::vector<std::pair<std::string, const char*>>;

// The secret folders of the user's own home, with its configuration and data homes where the variables
// put them and at their usual places. Verdicts ask for the same places again and again: each thread
// keeps the list of the places it was last asked about.
const Secrets& homeSecretFolders(const Places& places) {
  thread_local std::array<std::string, 3> key;
  thread_local Secrets secrets;
  const std::array<std::string, 3> asked = {places.home, places.configHome, places.dataHome};
  if (asked != key || secrets.empty()) {
    const std::string& home = places.home;
    secrets = HomeFolders{home,
                          {places.configHome, appendPath(home, ".config")},
                          {places.dataHome, appendPath(home, ".local/share")}}
                  .secretFolders();
    key = asked;
  }
  return secrets;
}

// The secret folders of the sandboxed app's home that is or holds `path` (a Flatpak app keeps its
// settings and data in config/ and data/, a Snap app in .config/ and .local/share/); none outside one.
Secrets sandboxSecretFolders(const std::string& path, const Places& places) {
  const std::string& home = places.home;
  if (auto app = sandboxHome(path, appendPath(home, kFlatpakApps), 1))
    return HomeFolders{*app, {appendPath(*app, "config")}, {appendPath(*app, "data")}}.secretFolders();
  if (auto snap = sandboxHome(path, appendPath(home, kSnapApps), 2))
    return HomeFolders{*snap, {appendPath(*snap, ".config")}, {appendPath(*snap, ".local/share")}}.secretFolders();
  return {};
}

// Whether `test` holds for one of the secret folders around `path`, with its reason.
template <typename Test>
std::optional<const char*> findSecret(const std::string& path, const Places& places, Test test) {
  if (places.home.empty()) return std::nullopt;
  for (const auto& [secret, reason] : homeSecretFolders(places))
    if (test(secret)) return reason;
  if (!isInside(path, places.home)) return std::nullopt;
  for (const auto& [secret, reason] : sandboxSecretFolders(path, places))
    if (test(secret)) return reason;
  return std::nullopt;
}

}  // namespace

std::optional<const char*> secretFolderReason(const std::string& path, const Places& places) {
  return findSecret(path, places, [&](const std::string& secret) { return isSameOrInside(path, secret); });
}

bool meetsSecretFolder(const std::string& folder, const Places& places) {
  if (findSecret(folder, places, [&](const std::string& secret) {
        return isSameOrInside(folder, secret) || isSameOrInside(secret, folder);
      }))
    return true;
  if (places.home.empty()) return false;
  // Above every sandboxed app's home, or a Snap app's folder above its revisions' homes.
  for (const char* apps : {kFlatpakApps, kSnapApps})
    if (isSameOrInside(appendPath(places.home, apps), folder)) return true;
  const std::string snaps = appendPath(places.home, kSnapApps);
  return isInside(folder, snaps) && pathComponents(std::string_view(folder).substr(snaps.size())).size() == 1;
}

}  // namespace tolvex

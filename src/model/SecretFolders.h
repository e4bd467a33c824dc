#pragma once
// The user's secrets on a Linux desktop: keys and certificates, keyrings and password stores, and the
// profiles of browsers, mail and messaging apps. They are protected wherever they are found, and no
// variable or link that names a cache, download or Trash folder makes what they hold junk.
#include <optional>
#include <string>

#include "platform/Places.h"

namespace tolvex {

// The reason of the secret folder that is or holds `path`, or none. Secret folders are looked for in
// the home, in the data and configuration homes (where the variables put them and at their usual
// places, ~/.local/share and ~/.config) and in each sandboxed app's own home, where a Flatpak or Snap
// app keeps its profile: ~/.var/app/<id> (with its config/ and data/) and ~/snap/<name>/<revision>
// or ~/snap/<name>/common (with their .config/ and .local/share/).
std::optional<const char*> secretFolderReason(const std::string& path, const Places& places);

// Whether `folder` is, lies in or holds a secret folder, or holds a sandboxed app's home (~/.var/app,
// ~/snap/<name> and the folders above them), which may hold one: a folder that the junk rules read
// whole is then not read at all.
bool meetsSecretFolder(const std::string& folder, const Places& places);

}  // namespace tolvex

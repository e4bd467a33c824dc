/*
 * Builds the fake desktop in two temporary trees, writing each packaging format's files at the
 * paths and in the text forms shown here. Every text file goes through write, which creates
 * missing folders, writes atomically and throws on failure. After each dpkgApp the dpkg status
 * file is rebuilt from status_, so it holds every added package plus a trailing removed-package
 * stanza.
 */
#include "support/LinuxDesktop.h"

#include <stdexcept>
#include <sys/stat.h>

#include "model/FolderSize.h"
#include "platform/AtomicFile.h"
#include "platform/HomeFolder.h"
#include "platform/Paths.h"

namespace tolvex::test {

// The status file is written empty at first, so the dpkg database exists even before any package
// is added.
LinuxDesktop::LinuxDesktop() : homeTree_(home_.home()), rootTree_(root_.path()) {
  for (const char* folder : {".config", ".local/share/applications", ".cache", ".local/state"}) homeTree_.folder(folder);
  for (const char* folder : {"usr/share/applications", "usr/bin", "var/lib/dpkg/info", "proc"}) rootTree_.folder(folder);
  write(inRoot("var/lib/dpkg/status"), "");
  // The database layout of a multiarch dpkg, whose lists are named "package:arch.list".
  write(inRoot("var/lib/dpkg/info/format"), "1\n");
}

DesktopSources LinuxDesktop::sources(const std::string& desktops) const {
  // PATH is the fake root's usr/bin, so a lookup of a program by name lands in files made there
  // with program.
  const std::string path = root_ / "usr/bin";
  return DesktopSources::forUser(
      Places::forHome(home()),
      [desktops, path](const char* name) -> std::optional<std::string> {
        const std::string variable = name;
        if (variable == "XDG_CURRENT_DESKTOP") return desktops;
        if (variable == "PATH") return path;
        if (variable == "LANG") return std::string("de_DE.UTF-8");
        return std::nullopt;
      },
      root());
}

InventoryContext LinuxDesktop::context() const {
  InventoryContext context = InventoryContext::forPlaces(home(), {});
  context.desktop = sources();
  return context;
}

void LinuxDesktop::write(const std::string& path, const std::string& text) {
  if (!makeFolders(parentPath(path)) || writeFileAtomically(path, text) != 0) throw std::runtime_error("write " + path);
}

std::string LinuxDesktop::program(const std::string& path) {
  write(path, "#!/bin/sh\n");
  if (::chmod(path.c_str(), 0755) != 0) throw std::runtime_error("chmod " + path);
  return path;
}

std::string LinuxDesktop::entry(const std::string& name, const std::string& exec, const std::string& extra) {
  // extra is appended as it stands after the Exec line, so each of its lines must end with a
  // newline; for example, entry("A", "a") gives four lines ending in "Exec=a\n".
  return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + extra;
}

std::string LinuxDesktop::dpkgApp(const std::string& package, const std::string& entryName, const std::string& text,
                                  const std::string& version, int64_t installedKiB) {
  const std::string path = inRoot("usr/share/applications/" + entryName);
  write(path, text);
  // The list names the files the package owns, one absolute path per line, including the entry and
  // /usr/bin/<package>.
  write(inRoot("var/lib/dpkg/info/" + package + ":amd64.list"),
        "/.\n/usr\n/usr/share/applications\n/usr/share/applications/" + entryName + "\n/usr/bin/" + package + "\n");
  // Lists named "package:arch" are those of Multi-Arch: same packages, as dpkg names them.
  status_ += "Package: " + package + "\nStatus: install ok installed\nArchitecture: amd64\nMulti-Arch: same\nVersion: " + version +
             "\nInstalled-Size: " + std::to_string(installedKiB) + "\nDescription: x\n continued\n\n";
  // Each stanza ends in a blank line, which keeps stanzas separated in status_; the file is then
  // rewritten in full.
  finishDpkgStatus();
  return path;
}

// The removed-app stanza is appended only to the written text and never to status_, so it appears
// once and last, however many packages are added.
void LinuxDesktop::finishDpkgStatus() {
  // A package removed with its settings kept is not installed, whatever its lists say.
  write(inRoot("var/lib/dpkg/status"),
        status_ + "Package: removed-app\nStatus: deinstall ok config-files\nVersion: 1\nInstalled-Size: 10\n");
}

std::string LinuxDesktop::flatpak(const std::string& id, const std::string& name, int64_t appBytes,
                                  const std::string& version, const std::string& installation) {
  const std::string app = installation + "/app/" + id;
  rootTree_.allocatedFile(app + "/x86_64/stable/abc123/files/bin/" + id, appBytes);
  // The deployment sits under x86_64/stable/abc123, with current pointing to the branch folder and
  // active to that commit, both as relative links.
  rootTree_.symlink("x86_64/stable", app + "/current");
  rootTree_.symlink("abc123", app + "/x86_64/stable/active");
  // The metainfo lists `version` first and an older 0.9 release after it.
  write(inRoot(app + "/x86_64/stable/abc123/files/share/metainfo/" + id + ".metainfo.xml"),
        "<component><id>" + id + "</id><releases><release version=\"" + version +
            "\" date=\"2024-01-01\"/><release version=\"0.9\"/></releases></component>");
  write(inRoot(installation + "/exports/share/applications/" + id + ".desktop"),
        entry(name, "/usr/bin/flatpak run --branch=stable " + id, "X-Flatpak=" + id + "\n"));
  return inRoot(app);
}

void LinuxDesktop::flatpakInstallation(const std::string& name, const std::string& installation) {
  // Path gets a leading slash, so the installation is named by its absolute path as seen inside
  // the root; "opt/fp" becomes Path=/opt/fp.
  write(inRoot("etc/flatpak/installations.d/" + name + ".conf"),
        "[Installation \"" + name + "\"]\nPath=/" + installation + "\nDisplayName=" + name + "\nStorageType=harddisk\n");
}

std::string LinuxDesktop::snap(const std::string& name, const std::string& revision, int64_t snapBytes,
                               const std::string& version) {
  // The version is written in single quotes in the YAML.
  write(inRoot("snap/" + name + "/" + revision + "/meta/snap.yaml"), "name: " + name + "\nversion: '" + version + "'\n");
  rootTree_.symlink(revision, "snap/" + name + "/current");
  // The snap file is named name_revision.snap, so snap("hello", "42", ...) makes
  // var/lib/snapd/snaps/hello_42.snap.
  rootTree_.allocatedFile("var/lib/snapd/snaps/" + name + "_" + revision + ".snap", snapBytes);
  write(inRoot("var/lib/snapd/desktop/applications/" + name + "_" + name + ".desktop"),
        entry(name, "/snap/bin/" + name, "X-SnapInstanceName=" + name + "\n"));
  return inRoot("snap/" + name);
}

std::string LinuxDesktop::appImage(const std::string& fileName, const std::string& appName, int64_t bytes,
                                   const std::string& extra) {
  const std::string file = homeTree_.allocatedFile("Applications/" + fileName, bytes);
  ::chmod(file.c_str(), 0755);
  // The launcher's Exec quotes the full file path and passes %F, and the extra lines follow
  // X-AppImage-Name.
  userEntry("appimagekit_0123-" + appName + ".desktop",
            entry(appName, "\"" + file + "\" %F", "X-AppImage-Name=" + appName + "\n" + extra));
  return file;
}

std::string LinuxDesktop::userEntry(const std::string& id, const std::string& text) {
  const std::string path = inHome(".local/share/applications/" + id);
  write(path, text);
  return path;
}

}  // namespace tolvex::test

// Autostart entries and systemd units read into launch items and removed, over fixture folders laid
// out like a Linux system's under a temporary home; systemctl and the administrator's runner are fakes.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <sys/stat.h>

#include "platform/AtomicFile.h"
#include "platform/HomeFolder.h"
#include "platform/KeyedFile.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "support/ScopeName.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"
#include "system/LaunchItem.h"
#include "system/LinuxLaunchItem.h"

using namespace tolvex;
using namespace tolvex::test;
using Scope = LaunchItem::Scope;
using Status = PrivilegedResult::Status;

namespace {

// The fixed time the context clock returns; a trashed item's history record carries exactly this
// date.
constexpr double kClockNow = 1'700'000'000;

// A Linux system under a temporary home: the user's folders in the home, the system's below "root".
struct LinuxSystem {
  TempHome home;
  TreeBuilder tree{home.home()};
  // The system's folders, such as etc, usr and var, are built below this folder and never at the
  // real root.
  std::string root = home / "root";
  LaunchItemContext context;
  // Every call's argv is recorded, in order, before the fake answers, so tests can check what ran
  // as the user and what ran as administrator.
  std::vector<std::vector<std::string>> processCalls, privilegedCalls;
  // What `systemctl --user` answers; by default it succeeds.
  std::function<std::optional<ProcessResult>(const std::vector<std::string>&)> systemctl =
      [](const std::vector<std::string>&) {
        // Exit status 0, no output, not timed out.
        return std::optional<ProcessResult>(ProcessResult{0, {}, {}, false});
      };
  // What an administrator step answers: systemctl succeeds, a move runs as the user would run it.
  std::function<PrivilegedResult(const std::vector<std::string>&)> privileged =
      [](const std::vector<std::string>& argv) {
        // An administrator systemctl step only reports success; nothing is started or stopped.
        if (argv[0] == kSystemctlPath) return PrivilegedResult{Status::succeeded, {}};
        ProcessOptions options;
        options.rawOutput = true;
        // Other steps, such as the /bin/cat and /bin/rm of a move, really run as the current user
        // on the temporary files, so a move changes the files as a real one would.
        auto result = runProcess(argv, options);
        // A missing result counts as a step that never started; otherwise exit status 0 is success
        // and any other status a failure carrying the process's error output and output.
        if (!result) return PrivilegedResult{Status::notStarted, {}};
        return PrivilegedResult{result->exitStatus == 0 ? Status::succeeded : Status::failed, result->errorOutput,
                                result->output};
      };

  LinuxSystem() {
    context.home = home.home();
    context.uid = 1000;
    // Paths under none that the tests never create.
    context.folders = {home / "none/1", home / "none/2", home / "none/3"};
    context.userAutostartFolder = home / ".config/autostart";
    // Two shared autostart folders in order: an entry in the first hides one of the same file name
    // in the second.
    context.sharedAutostartFolders = {root + "/etc/xdg/autostart", root + "/etc/xdg-extra/autostart"};
    context.userUnitFolder = home / ".config/systemd/user";
    // Administrator unit folders, etc before local: a unit name present in both is read from the
    // etc copy.
    context.systemUnitFolders = {root + "/etc/systemd/system", root + "/usr/local/lib/systemd/system"};
    // Units in these distribution folders are not listed as services, even when a link in etc
    // enables them.
    context.vendorUnitFolders = {root + "/usr/lib/systemd", root + "/lib/systemd"};
    // The desktop's applications below the root, found as the Applications screen finds them.
    const std::string path = root + "/usr/local/bin:" + root + "/usr/bin";
    context.desktop = DesktopSources::forUser(
        home.places(),
        [path](const char* name) -> std::optional<std::string> {
          if (std::string(name) == "PATH") return path;
          if (std::string(name) == "LANG") return std::string("de_DE.UTF-8");
          return std::nullopt;
        },
        root);
    context.clock = [] { return kClockNow; };
    // Both hooks capture this and forward to the replaceable systemctl and privileged members, so
    // a test can swap an answer after construction. The LinuxSystem must stay where it was built,
    // since a copy's context would still call into the original.
    context.runProcess = [this](const std::vector<std::string>& argv) {
      processCalls.push_back(argv);
      return systemctl(argv);
    };
    context.runPrivileged = [this](const std::vector<std::string>& argv) {
      privilegedCalls.push_back(argv);
      return privileged(argv);
    };
  }

  // Creates missing parent folders and throws when either step fails, so setup errors surface at
  // once; returns the path so calls can be chained.
  std::string write(const std::string& path, const std::string& text) {
    if (!makeFolders(parentPath(path)) || writeFileAtomically(path, text) != 0)
      throw std::runtime_error("cannot write " + path);
    return path;
  }
  // A shell stub with mode 0755, so it exists and is executable where lookups expect a program.
  std::string program(const std::string& folder, const std::string& name) {
    const std::string path = write(folder + "/" + name, "#!/bin/sh\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }
  // target may be /dev/null, which the cases below use to mask a unit.
  void link(const std::string& target, const std::string& path) {
    if (!makeFolders(parentPath(path)) || ::symlink(target.c_str(), path.c_str()) != 0)
      throw std::runtime_error("cannot link " + path);
  }
  // Every entry begins with the Desktop Entry group and Type=Application; body adds the remaining
  // keys.
  std::string entry(const std::string& path, const std::string& body) {
    return write(path, "[Desktop Entry]\nType=Application\n" + body);
  }
  // service lines go into the Service group. Every unit names default.target, but only the links
  // made separately enable it.
  std::string unit(const std::string& path, const std::string& service) {
    return write(path, "[Unit]\nDescription=x\n\n[Service]\n" + service + "\n[Install]\nWantedBy=default.target\n");
  }
  std::string userAutostart(const std::string& name) const { return context.userAutostartFolder + "/" + name; }
  std::string userUnit(const std::string& name) const { return context.userUnitFolder + "/" + name; }
  // etcUnit uses the first administrator unit folder, localUnit the second.
  std::string etcUnit(const std::string& name) const { return context.systemUnitFolders[0] + "/" + name; }
  std::string localUnit(const std::string& name) const { return context.systemUnitFolders[1] + "/" + name; }
};

// The LaunchItem fields the listing test compares, gathered so that whole lists compare with one
// defaulted ==.
struct Seen {
  std::string label;
  Scope scope;
  std::optional<std::string> program;
  bool runAtLoad, keepAlive;
  std::optional<std::string> owner;
  bool orphan;
  bool operator==(const Seen&) const = default;
};

// Lets gtest print a differing Seen, with "-" for an absent program or owner.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << s.label << " [" << scopeName(s.scope) << "] program=" << s.program.value_or("-")
             << " atLoad=" << s.runAtLoad << " keepAlive=" << s.keepAlive << " owner=" << s.owner.value_or("-")
             << " orphan=" << s.orphan;
}

}  // namespace

TEST(LinuxLaunchItem, CommandsGiveTheirProgramAfterAssignmentsAndEnvAndTheFlatpakTheyRun) {
  struct Case {
    const char* exec;
    std::optional<LaunchCommand> expected;
  };
  // The program is the first word after leading assignments and after env with its options and
  // their values. For flatpak run, the application ID is the first word that is no option,
  // skipping option values given with = or as the next word; field codes such as %U and the @@
  // markers play no part.
  const Case execCases[] = {
      {"slack --startup %U", LaunchCommand{"slack", std::nullopt}},
      {"env GDK_SCALE=2 LANG=C /opt/app/run --tray", LaunchCommand{"/opt/app/run", std::nullopt}},
      {"/usr/bin/env -u HOME -i --chdir /tmp -- tool", LaunchCommand{"tool", std::nullopt}},
      {"A=1 B=2 tool", LaunchCommand{"tool", std::nullopt}},
      {"\"/opt/My App/run\" --x", LaunchCommand{"/opt/My App/run", std::nullopt}},
      {"'/opt/it s/run'", LaunchCommand{"/opt/it s/run", std::nullopt}},
      {"\"/opt/a\\\\\\\\b\"", LaunchCommand{"/opt/a\\b", std::nullopt}},  // "\\\\" in the file is one backslash
      {"flatpak run org.example.Chat", LaunchCommand{"flatpak", "org.example.Chat"}},
      {"/usr/bin/flatpak run --branch=stable --arch=x86_64 --command=chat org.example.Chat @@u %U @@",
       LaunchCommand{"/usr/bin/flatpak", "org.example.Chat"}},
      {"flatpak run --branch stable --command chat org.example.Chat", LaunchCommand{"flatpak", "org.example.Chat"}},
      {"flatpak info org.example.Chat", LaunchCommand{"flatpak", std::nullopt}},
      {"sh -c \"sleep 5; slack\"", LaunchCommand{"sh", std::nullopt}},
      {"", std::nullopt},
      {"env A=1", std::nullopt},
      {"\"/opt/unclosed", std::nullopt},
  };
  for (const auto& c : execCases) EXPECT_EQ(launchCommandOfExec(c.exec), c.expected) << c.exec;

  // The ExecStart prefixes -, @, + and !! are dropped before the same reading; after @ the program
  // is still the first word, and the word after it is not taken as the program.
  const Case startCases[] = {
      {"-/usr/bin/backup --daily", LaunchCommand{"/usr/bin/backup", std::nullopt}},
      {"@/usr/bin/daemon daemon-name", LaunchCommand{"/usr/bin/daemon", std::nullopt}},
      {"!!/usr/bin/tool", LaunchCommand{"/usr/bin/tool", std::nullopt}},
      {"+/usr/bin/env FOO=1 /opt/bar", LaunchCommand{"/opt/bar", std::nullopt}},
      {"/usr/bin/flatpak run org.example.Sync", LaunchCommand{"/usr/bin/flatpak", "org.example.Sync"}},
      {"-", std::nullopt},
  };
  for (const auto& c : startCases) EXPECT_EQ(launchCommandOfExecStart(c.exec), c.expected) << c.exec;
}

TEST(LinuxLaunchItem, AProgramIsGoneOnlyWhenItIsFoundNowhere) {
  LinuxSystem s;
  s.program(s.root + "/usr/bin", "present");
  s.tree.folder("root/var/lib/flatpak/app/org.example.Chat/current/active");
  s.tree.folder("root/var/lib/flatpak/app/org.example.Old/current");  // no active deployment
  struct Case {
    std::string program;
    bool gone;
  };
  // A bare name is looked up in programPath, and a path with a slash is checked as it stands. A
  // path running through a file counts as gone, and an empty program is never judged gone.
  const Case cases[] = {
      {"present", false},
      {"absent", true},
      {s.root + "/usr/bin/present", false},
      {s.root + "/usr/bin/absent", true},
      {s.root + "/usr/bin/present/below", true},  // through a file
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(programIsGone(c.program, s.context.desktop.programPath), c.gone) << c.program;
  EXPECT_FALSE(programIsGone("absent", {}));  // with nowhere to look, nothing can be said

  // An installation counts only with a current/active folder for the ID; empty, dot-dot and
  // path-like IDs are refused rather than joined into a path.
  EXPECT_TRUE(flatpakIsInstalled("org.example.Chat", s.context.desktop.flatpakInstallations));
  for (const char* id : {"org.example.Old", "org.example.Gone", "", "..", "../flatpak/app/org.example.Chat"})
    EXPECT_FALSE(flatpakIsInstalled(id, s.context.desktop.flatpakInstallations)) << id;
}

namespace {

// Installed applications and the autostart entries of the user and of all users, with the cases
// that decide what is listed. Returns the folder of the installed programs and a program whose path
// holds a space.
std::pair<std::string, std::string> furnishEntries(LinuxSystem& s) {
  const std::string bin = s.root + "/usr/bin";
  s.program(bin, "slack");
  s.program(bin, "present-tool");
  s.program(bin, "flatpak");
  const std::string spaced = s.program(s.root + "/opt/My Tool", "run");
  // The active deployment makes the Chat Flatpak installed, so it can own the autostart entry that
  // runs it.
  s.tree.folder("root/var/lib/flatpak/app/org.example.Chat/current/active");

  // Installed applications: found by desktop ID, by their Flatpak, or by their program.
  s.entry(s.root + "/usr/share/applications/slack.desktop", "Name=Slack\nExec=slack %U\n");
  s.entry(s.root + "/var/lib/flatpak/exports/share/applications/org.example.Chat.desktop",
          "Name=Chat\nExec=/usr/bin/flatpak run org.example.Chat\n");
  s.entry(s.root + "/usr/share/applications/tool.desktop", "Name=Present Tool\nExec=present-tool --window\n");
  s.entry(s.root + "/usr/share/applications/hidden-app.desktop", "Name=Hidden App\nNoDisplay=true\nExec=hidden\n");

  // Your login items: autostart entries.
  s.entry(s.userAutostart("slack.desktop"), "Name=Slack\nExec=env GDK_SCALE=2 slack -u %U\n");
  // gone-tool is in no PATH folder, so this entry is an orphan.
  s.entry(s.userAutostart("gone.desktop"), "Name=Gone\nExec=gone-tool --tray\n");
  // Hidden=true keeps the item but clears runAtLoad; its absolute Exec still finds Present Tool as
  // the owner.
  s.entry(s.userAutostart("hidden.desktop"), "Name=H\nExec=" + bin + "/present-tool\nHidden=true\n");
  // Turned off by its autostart-enabled key, so runAtLoad is false; its missing program also makes
  // it an orphan.
  s.entry(s.userAutostart("off.desktop"), "Name=Off\nExec=/does/not/matter/tool\nX-GNOME-Autostart-enabled=false\n");
  // A missing TryExec program makes the entry an orphan even though Exec resolves and its owner is
  // found.
  s.entry(s.userAutostart("try.desktop"), "Name=Try\nExec=present-tool\nTryExec=missing-tool\n");
  s.entry(s.userAutostart("org.example.Chat.desktop"), "Name=Chat\nExec=flatpak run --command=chat org.example.Chat\n");
  // This Flatpak has no deployment, so the item is an orphan; its program stays flatpak.
  s.entry(s.userAutostart("org.example.Removed.desktop"), "Name=Removed\nExec=flatpak run org.example.Removed\n");
  // The user's entry replaces the shared one of the same file name: one user row, no shared row.
  s.entry(s.userAutostart("override.desktop"), "Name=Mine\nExec=present-tool\n");
  // Neither a file without a group nor a file not ending in .desktop becomes an item.
  s.write(s.userAutostart("broken.desktop"), "no group here\n");
  s.write(s.userAutostart("notes.txt"), "[Desktop Entry]\nExec=x\n");

  // Login items for all users: the first folder's entry wins, the user's replaces both.
  s.entry(s.root + "/etc/xdg/autostart/override.desktop", "Name=Shared\nExec=present-tool\n");
  // A quoted Exec path holding a space; the row's program is the unquoted path.
  s.entry(s.root + "/etc/xdg/autostart/shared.desktop", "Name=Shared\nExec=\"" + spaced + "\" --x\n");
  // Same file name in the later folder: ignored, so the row's path is the first folder's file.
  s.entry(s.root + "/etc/xdg-extra/autostart/shared.desktop", "Name=Later\nExec=absent\n");
  // Only in the later folder, so it is listed; its program is missing, which makes it an orphan.
  s.entry(s.root + "/etc/xdg-extra/autostart/second.desktop", "Name=Second\nExec=/opt/second/gone\n");

  return {bin, spaced};
}

// The user's enabled units and the system's services. Returns the distribution's unit the user
// enabled.
std::string furnishUnits(LinuxSystem& s, const std::string& bin) {
  // The user's enabled units.
  const std::string wants = s.context.userUnitFolder + "/default.target.wants/";
  // The leading - is dropped from the program; Restart=on-failure sets keepAlive.
  s.unit(s.userUnit("sync.service"), "ExecStart=-" + bin + "/present-tool --serve\nRestart=on-failure");
  // The unit is enabled only through this link; idle below has none and is not listed.
  s.link(s.userUnit("sync.service"), wants + "sync.service");
  s.unit(s.userUnit("idle.service"), "ExecStart=" + bin + "/present-tool");  // not enabled
  // The file lives in the distribution's user folder; the row's path is this file, not the wants
  // link.
  const std::string vendor = s.unit(s.root + "/usr/lib/systemd/user/pipewire.service", "ExecStart=/opt/pw/pipewire");
  s.link(vendor, wants + "pipewire.service");
  // A generated autostart unit name; no row comes from it.
  s.link(vendor, wants + "app-org.example.Foo@autostart.service");  // systemd's copy of an entry
  // The user folder's masked.service points at /dev/null, so this wants link enables nothing.
  s.link(vendor, wants + "masked.service");
  s.link("/dev/null", s.userUnit("masked.service"));
  // A template: its two instances, wanted by two different targets, give one row labelled
  // worker@.service whose path is the template. Restart=no leaves keepAlive false.
  s.unit(s.userUnit("worker@.service"), "ExecStart=" + bin + "/present-tool %i\nRestart=no");
  s.link(s.userUnit("worker@.service"), wants + "worker@one.service");
  s.link(s.userUnit("worker@.service"), s.context.userUnitFolder + "/timers.target.wants/worker@two.service");

  // Services: enabled local units; the distribution's, aliases and masked ones are left out.
  const std::string multiUser = s.etcUnit("multi-user.target.wants/");
  // env and its assignment are skipped, so the program is /opt/backup/bin/backup, which does not
  // exist: an orphan.
  s.unit(s.etcUnit("backup.service"), "ExecStart=/usr/bin/env LANG=C /opt/backup/bin/backup\nRestart=no");
  s.link(s.etcUnit("backup.service"), multiUser + "backup.service");
  // gdm3 and ssh live in distribution folders and are enabled only through links in etc, under
  // their own or alias names; none of them is listed.
  const std::string gdm = s.unit(s.root + "/usr/lib/systemd/system/gdm3.service", "ExecStart=/usr/sbin/gdm3");
  const std::string ssh = s.unit(s.root + "/lib/systemd/system/ssh.service", "ExecStart=/usr/sbin/sshd");
  s.link(gdm, s.etcUnit("display-manager.service"));
  s.link(gdm, multiUser + "display-manager.service");
  s.link(ssh, s.etcUnit("sshd.service"));
  s.link(ssh, multiUser + "sshd.service");
  s.link(ssh, multiUser + "ssh.service");
  // An alias of backup in the same folder adds no second row.
  s.link(s.etcUnit("backup.service"), s.etcUnit("alias.service"));
  // Masked in etc, and its wants link also points at /dev/null; nothing is listed.
  s.link("/dev/null", s.etcUnit("masked.service"));
  s.link("/dev/null", multiUser + "masked.service");
  // The unit file lies outside every unit folder; it counts through the etc link, which is also
  // the row's path.
  const std::string linkedFile = s.unit(s.root + "/opt/linked/linked.service", "ExecStart=" + bin + "/present-tool");
  s.link(linkedFile, s.etcUnit("linked.service"));
  s.link(s.etcUnit("linked.service"), multiUser + "linked.service");
  s.unit(s.etcUnit("quiet.service"), "ExecStart=" + bin + "/present-tool");  // not enabled
  s.unit(s.localUnit("local.service"), "ExecStart=" + bin + "/present-tool\nRestart=always");
  s.link(s.localUnit("local.service"), multiUser + "local.service");
  // The same name in local with another command; the etc copy is read, as the expected program
  // shows.
  s.unit(s.localUnit("backup.service"), "ExecStart=/opt/other");  // the administrator's file wins
  // A generated autostart name in the system folder is left out as well.
  s.unit(s.etcUnit("app-x@autostart.service"), "ExecStart=/opt/x");
  s.link(s.etcUnit("app-x@autostart.service"), multiUser + "app-x@autostart.service");

  return vendor;
}

}  // namespace

TEST(LinuxLaunchItem, TheSessionsAutostartEntriesAndEnabledUnitsAreListedByScope) {
  LinuxSystem s;
  const auto [bin, spaced] = furnishEntries(s);
  const std::string vendor = furnishUnits(s, bin);

  std::vector<Seen> seen;
  for (const LaunchItem& item : loadLaunchItems(s.context))
    seen.push_back(
        {item.label, item.scope, item.program, item.runAtLoad, item.keepAlive, item.ownerName, item.isOrphan});
  const std::string tool = bin + "/present-tool";
  const std::optional<std::string> none;
  // Orphans come first, then the rest; each part is sorted by owner name, or by label where there
  // is no owner, ignoring case. Among the six rows owned by Present Tool, the four user items come
  // before the two services.
  const std::vector<Seen> expected = {
      // Orphans first, then by the owner's name or the label, ignoring case.
      {"backup.service", Scope::system, "/opt/backup/bin/backup", true, false, none, true},
      {"gone", Scope::user, "gone-tool", true, false, none, true},
      {"off", Scope::user, "/does/not/matter/tool", false, false, none, true},
      {"org.example.Removed", Scope::user, "flatpak", true, false, none, true},
      {"pipewire.service", Scope::user, "/opt/pw/pipewire", true, false, none, true},
      {"try", Scope::user, "present-tool", true, false, "Present Tool", true},  // TryExec missing
      {"second", Scope::shared, "/opt/second/gone", true, false, none, true},
      {"org.example.Chat", Scope::user, "flatpak", true, false, "Chat", false},
      {"hidden", Scope::user, tool, false, false, "Present Tool", false},
      {"override", Scope::user, "present-tool", true, false, "Present Tool", false},
      {"sync.service", Scope::user, tool, true, true, "Present Tool", false},
      {"worker@.service", Scope::user, tool, true, false, "Present Tool", false},
      {"linked.service", Scope::system, tool, true, false, "Present Tool", false},
      {"local.service", Scope::system, tool, true, true, "Present Tool", false},
      {"shared", Scope::shared, spaced, true, false, none, false},
      {"slack", Scope::user, "slack", true, false, "Slack", false},
  };
  EXPECT_EQ(seen, expected);

  // Where each item was read from, and when it was last changed.
  std::map<std::string, std::string> paths;
  // The list is loaded a second time only to check paths and dates.
  for (const LaunchItem& item : loadLaunchItems(s.context)) {
    paths[item.label] = item.path;
    EXPECT_TRUE(item.modified.has_value()) << item.label;
  }
  // An enabled distribution unit reports its file, not the wants link.
  EXPECT_EQ(paths["pipewire.service"], vendor);
  // Instances report the template file.
  EXPECT_EQ(paths["worker@.service"], s.userUnit("worker@.service"));
  // A linked unit reports the link in etc, not the file it points to.
  EXPECT_EQ(paths["linked.service"], s.etcUnit("linked.service"));
  EXPECT_EQ(paths["shared"], s.root + "/etc/xdg/autostart/shared.desktop");
  EXPECT_EQ(paths["slack"], s.userAutostart("slack.desktop"));
}

TEST(LinuxLaunchItem, FoldersThatCannotBeReadOrAreMissingAddNothing) {
  LinuxSystem s;
  // Files stand where the user's autostart and unit folders would be, and the other folders do not
  // exist; loading gives an empty list.
  s.write(s.context.userAutostartFolder, "a file where the folder would be");
  s.write(s.context.userUnitFolder, "a file too");
  EXPECT_TRUE(loadLaunchItems(s.context).empty());
}

TEST(LinuxLaunchItem, TheUsersItemsAreStoppedAsTheUserAndTheirOwnFilesGoToTheTrashWithARecord) {
  LinuxSystem s;
  const std::string wants = s.context.userUnitFolder + "/default.target.wants/";
  const std::string entry = s.entry(s.userAutostart("org.example.Sync.desktop"), "Name=Sync\nExec=sync\n");
  const std::string own = s.unit(s.userUnit("sync.service"), "ExecStart=/opt/sync");
  s.link(own, wants + "sync.service");
  const std::string vendor = s.unit(s.root + "/usr/lib/systemd/user/pipewire.service", "ExecStart=/opt/pw");
  s.link(vendor, wants + "pipewire.service");
  const std::string worker = s.unit(s.userUnit("worker@.service"), "ExecStart=/opt/w %i");
  s.link(worker, wants + "worker@one.service");
  s.link(worker, wants + "worker@two.service");
  // The source follows the file's ending: .desktop means an autostart entry, anything else a user
  // unit.
  auto item = [&](const std::string& path) {
    LaunchItem i;
    i.path = path;
    i.scope = Scope::user;
    i.source = path.ends_with(".desktop") ? LaunchItem::Source::autostartEntry : LaunchItem::Source::userUnit;
    return i;
  };
  auto systemctl = [](std::vector<std::string> names) {
    // The user's systemctl disables and stops in one step; -- ends the options, so no unit name
    // can be read as one.
    std::vector<std::string> argv = {kSystemctlPath, "--user", "disable", "--now", "--"};
    argv.insert(argv.end(), names.begin(), names.end());
    return argv;
  };

  struct Case {
    std::string path;
    std::vector<std::vector<std::string>> calls;
    bool trashed;
  };
  // A template's enabled instances are stopped in one call. The distribution's unit is stopped,
  // but its file is not the user's and stays.
  const Case cases[] = {
      {entry, {}, true},  // an entry starts nothing of its own: nothing to stop
      {own, {systemctl({"sync.service"})}, true},
      {vendor, {systemctl({"pipewire.service"})}, false},  // not the user's file: it stays
      {worker, {systemctl({"worker@one.service", "worker@two.service"})}, true},
  };
  for (const Case& c : cases) {
    // privilegedCalls is never cleared, so the check below proves that no case used the
    // administrator.
    s.processCalls.clear();
    const LaunchItemRemoval removal = performLaunchItemRemoval(item(c.path), s.context);
    EXPECT_EQ(removal.failure, std::nullopt) << c.path;
    EXPECT_EQ(s.processCalls, c.calls) << c.path;
    EXPECT_TRUE(s.privilegedCalls.empty()) << c.path;
    EXPECT_EQ(pathExists(c.path), !c.trashed) << c.path;
    ASSERT_EQ(removal.trashed.has_value(), c.trashed) << c.path;
    if (!c.trashed) continue;
    // A trashed file yields a history record with the original path, the fixed clock's date and
    // the Trash location.
    const HistoryEntry& record = *removal.trashed;
    EXPECT_EQ(record.originalPath, c.path);
    EXPECT_EQ(record.date, kClockNow);
    EXPECT_FALSE(record.restored);
    ASSERT_TRUE(record.trashPath);
    // The file goes into the home Trash's files folder, and its trash info record names where it
    // came from.
    EXPECT_EQ(parentPath(*record.trashPath), (homeTrashFolder() + "/files"));
    EXPECT_EQ(readTrashInfo(*record.trashPath)->path, c.path);
  }
}

TEST(LinuxLaunchItem, AFailedStopOfAUsersUnitIsShownAndItsFileStays) {
  struct Case {
    const char* name;
    std::optional<ProcessResult> answer;
    std::string message;
  };
  // Error output, without its final newline, becomes the message; with no error text, with
  // systemctl never run, or when it timed out, the generic message is shown.
  const Case cases[] = {
      {"no session bus", ProcessResult{1, {}, "Failed to connect to bus: No medium found\n", false},
       "Failed to connect to bus: No medium found"},
      {"failed without a word", ProcessResult{1, {}, {}, false}, kCouldNotRemoveMessage},
      {"systemctl missing", std::nullopt, kCouldNotRemoveMessage},
      {"timed out", ProcessResult{-1, {}, {}, true}, kCouldNotRemoveMessage},
  };
  for (const Case& c : cases) {
    // A fresh system per case, so no earlier case's files or answers carry over.
    LinuxSystem s;
    const std::string own = s.unit(s.userUnit("sync.service"), "ExecStart=/opt/sync");
    s.link(own, s.context.userUnitFolder + "/default.target.wants/sync.service");
    // The lambda holds c by reference, which stays valid for this iteration, where the call
    // happens.
    s.systemctl = [&](const std::vector<std::string>&) { return c.answer; };
    LaunchItem item;
    item.path = own;
    item.source = LaunchItem::Source::userUnit;
    EXPECT_EQ(performLaunchItemRemoval(item, s.context), (LaunchItemRemoval{c.message, std::nullopt})) << c.name;
    EXPECT_TRUE(pathExists(own)) << c.name;
  }
}

TEST(LinuxLaunchItem, SharedItemsAndServicesNeedTheAdministratorAndOnlyTheirOwnFilesGoToTheTrash) {
  LinuxSystem s;
  const std::string multiUser = s.etcUnit("multi-user.target.wants/");
  const std::string shared = s.entry(s.root + "/etc/xdg/autostart/applet.desktop", "Name=Applet\nExec=applet\n");
  const std::string etc = s.unit(s.etcUnit("backup.service"), "ExecStart=/opt/backup");
  s.link(etc, multiUser + "backup.service");
  const std::string local = s.unit(s.localUnit("game.service"), "ExecStart=/opt/game");
  s.link(local, multiUser + "game.service");
  const std::string linkedFile = s.unit(s.root + "/opt/linked/linked.service", "ExecStart=/opt/linked/run");
  s.link(linkedFile, s.etcUnit("linked.service"));
  s.link(s.etcUnit("linked.service"), multiUser + "linked.service");
  auto disable = [](const char* name) {
    return std::vector<std::string>{kSystemctlPath, "disable", "--now", "--", name};
  };

  struct Case {
    std::string path;
    Scope scope;
    std::optional<std::vector<std::string>> stop;  // the administrator's systemctl step
    bool trashed;
  };
  // A shared entry needs no stop, and a service is disabled without --user. Only the shared entry
  // and the etc unit are trashed, copied with /bin/cat and then deleted with /bin/rm; the local
  // unit and the link stay.
  const Case cases[] = {
      {shared, Scope::shared, std::nullopt, true},
      {etc, Scope::system, disable("backup.service"), true},
      {local, Scope::system, disable("game.service"), false},
      {s.etcUnit("linked.service"), Scope::system, disable("linked.service"), false},  // a link stays
  };
  for (const Case& c : cases) {
    s.privilegedCalls.clear();
    LaunchItem item;
    item.path = c.path;
    item.scope = c.scope;
    item.source = c.scope == Scope::shared ? LaunchItem::Source::sharedAutostartEntry : LaunchItem::Source::systemUnit;
    const LaunchItemRemoval removal = performLaunchItemRemoval(item, s.context);
    EXPECT_EQ(removal.failure, std::nullopt) << c.path;
    size_t step = 0;
    if (c.stop) {
      ASSERT_GE(s.privilegedCalls.size(), 1u) << c.path;
      EXPECT_EQ(s.privilegedCalls[step++], *c.stop) << c.path;
    }
    // The expected steps are the stop when there is one, plus cat and rm when the file is trashed;
    // no other call may run.
    ASSERT_EQ(s.privilegedCalls.size(), step + (c.trashed ? 2 : 0)) << c.path;
    EXPECT_TRUE(s.processCalls.empty());
    EXPECT_EQ(pathExists(c.path), !c.trashed) << c.path;
    ASSERT_EQ(removal.trashed.has_value(), c.trashed) << c.path;
    if (!c.trashed) continue;
    // Both file steps end options with --, so the path cannot be read as an option.
    EXPECT_EQ(s.privilegedCalls[step], (std::vector<std::string>{"/bin/cat", "--", c.path}));
    EXPECT_EQ(s.privilegedCalls[step + 1], (std::vector<std::string>{"/bin/rm", "--", c.path}));
    EXPECT_EQ(removal.trashed->originalPath, c.path);
    EXPECT_TRUE(pathExists(*removal.trashed->trashPath));
  }
  // Disabling the linked unit never touches the file the link points to.
  EXPECT_TRUE(pathExists(linkedFile));
}

TEST(LinuxLaunchItem, ACancelledOrRefusedAdministratorStepChangesNothing) {
  struct Case {
    const char* name;
    PrivilegedResult systemctl;
    PrivilegedResult move;
    std::string message;
    size_t calls;
    std::optional<std::string> detail = std::nullopt;  // pkexec's own words, kept beside the message
  };
  const PrivilegedResult ok{Status::succeeded, {}};
  const std::string noAgent = "Error executing command as another user: No authentication agent found.";
  // calls counts the administrator steps a service makes before the failure ends it: 1 when the
  // stop fails, 2 when the first file step fails or claims success while the file stays.
  const Case cases[] = {
      {"password prompt cancelled at the stop", {Status::cancelled, {}}, ok, kCancelledMessage, 1},
      {"not authorised",
       {Status::failed, "Error executing command as another user: Not authorized"},
       ok,
       "Error executing command as another user: Not authorized",
       1},
      // Without pkexec the step says so, and what to install.
      {"pkexec missing", {Status::notStarted, kAdministratorToolMissingMessage}, ok, kAdministratorToolMissingMessage,
       1},
      {"not started, no reason given", {Status::notStarted, {}}, ok, kCouldNotRemoveMessage, 1},
      {"password prompt cancelled at the move", ok, {Status::cancelled, {}}, kCancelledMessage, 2},
      {"move refused", ok, {Status::failed, "mv: cannot move"}, "mv: cannot move", 2},
      {"move claimed but not done", ok, ok, kCouldNotRemoveMessage, 2},
      {"no agent to ask at the stop", pkexecRefusal(noAgent), ok, kPermissionNotAskedMessage, 1, noAgent},
      {"no agent to ask at the move", ok, pkexecRefusal(noAgent), kPermissionNotAskedMessage, 2, noAgent},
  };
  for (const Case& c : cases) {
    for (Scope scope : {Scope::shared, Scope::system}) {
      LinuxSystem s;
      LaunchItem item;
      item.scope = scope;
      item.source = scope == Scope::shared ? LaunchItem::Source::sharedAutostartEntry : LaunchItem::Source::systemUnit;
      if (scope == Scope::shared) {
        item.path = s.entry(s.root + "/etc/xdg/autostart/applet.desktop", "Name=Applet\nExec=applet\n");
      } else {
        item.path = s.unit(s.etcUnit("backup.service"), "ExecStart=/opt/backup");
        s.link(item.path, s.etcUnit("multi-user.target.wants/backup.service"));
      }
      // Answers by the first word: the systemctl step gets the stop's answer, every file step the
      // move's.
      s.privileged = [&](const std::vector<std::string>& argv) {
        return argv[0] == kSystemctlPath ? c.systemctl : c.move;
      };
      // A shared entry has only the move, which then answers as the stop would.
      if (scope == Scope::shared && c.calls == 1) s.privileged = [&](const auto&) { return c.systemctl; };
      // A shared entry has no stop, so its failure always comes at its first and only step.
      const size_t calls = scope == Scope::shared ? 1 : c.calls;
      // detail keeps pkexec's text only in the no-agent cases, where the message is the
      // permission-not-asked one.
      EXPECT_EQ(performLaunchItemRemoval(item, s.context), (LaunchItemRemoval{c.message, std::nullopt, c.detail}))
          << c.name << " " << scopeName(scope);
      EXPECT_EQ(s.privilegedCalls.size(), calls) << c.name << " " << scopeName(scope);
      EXPECT_TRUE(pathExists(item.path)) << c.name;
      // Nothing named like the item reached the home Trash either.
      EXPECT_FALSE(pathExists((homeTrashFolder() + "/files") + "/" + lastPathComponent(item.path))) << c.name;
    }
  }
}

TEST(LinuxLaunchItem, EveryPieceIsCheckedBeforeAnythingRuns) {
  LinuxSystem s;
  using Source = LaunchItem::Source;
  struct Case {
    const char* name;
    std::string path;
    Scope scope;
    Source source;
  };
  const std::string autostart = s.context.userAutostartFolder;
  // Each case breaks one rule: a character the steps cannot pass on, a dot-dot path, a wrong
  // ending, a file outside the folders of its scope or source, a unit name that reads as an option
  // or holds a shell character, or a unit that is no service.
  const Case cases[] = {
      {"apostrophe", autostart + "/it's.desktop", Scope::user, Source::autostartEntry},
      {"dots", autostart + "/../autostart/x.desktop", Scope::user, Source::autostartEntry},
      {"line break", autostart + "/x\n.desktop", Scope::user, Source::autostartEntry},
      {"not an entry", autostart + "/x.txt", Scope::user, Source::autostartEntry},
      {"an entry outside the autostart folder", s.home / "x.desktop", Scope::user, Source::autostartEntry},
      {"a shared entry outside the shared folders", s.root + "/etc/x.desktop", Scope::shared,
       Source::sharedAutostartEntry},
      {"a user's entry given as shared", autostart + "/x.desktop", Scope::shared, Source::sharedAutostartEntry},
      {"an entry given as a unit", autostart + "/x.desktop", Scope::user, Source::userUnit},
      {"a unit given as an entry", s.userUnit("x.service"), Scope::user, Source::autostartEntry},
      {"a service outside the unit folders", s.root + "/usr/lib/systemd/system/ssh.service", Scope::system,
       Source::systemUnit},
      {"a unit name systemctl would read as an option", s.etcUnit("-x.service"), Scope::system, Source::systemUnit},
      {"a unit name with a shell character", s.userUnit("a$b.service"), Scope::user, Source::userUnit},
      {"a timer", s.etcUnit("x.timer"), Scope::system, Source::systemUnit},
  };
  for (const Case& c : cases) {
    // The file is written where possible, so no refusal comes from a missing file; the name with a
    // line break may not be created, and the last loop excuses it.
    if (makeFolders(parentPath(c.path))) (void)writeFileAtomically(c.path, "[Desktop Entry]\n[Service]\n");
    LaunchItem item;
    item.path = c.path;
    item.scope = c.scope;
    item.source = c.source;
    EXPECT_EQ(performLaunchItemRemoval(item, s.context).failure, kUnsupportedFileNameMessage) << c.name;
  }
  // Refusal comes before any step: no case made a process or administrator call.
  EXPECT_TRUE(s.processCalls.empty());
  EXPECT_TRUE(s.privilegedCalls.empty());
  for (const Case& c : cases) EXPECT_TRUE(pathExists(c.path) || c.path.find('\n') != std::string::npos) << c.name;
}

TEST(LinuxLaunchItem, UnitNamesAndKeyedFilesAreReadAsSystemdAndTheDesktopReadThem) {
  // Names like these, with @, colon, dash and underscore, pass; an empty stem, a leading dash, a
  // space, a backslash, a semicolon or a suffix other than .service fails.
  for (const char* name : {"sync.service", "worker@one.service", "dbus-org.x:y_z.service"})
    EXPECT_TRUE(isSupportedUnitName(name)) << name;
  for (const char* name : {"", ".service", "-x.service", "a b.service", "a\\x2db.service", "x.timer", "x;y.service"})
    EXPECT_FALSE(isSupportedUnitName(name)) << name;
  // Generated autostart units have the app- prefix and end in @autostart.service; \x2d escapes are
  // allowed here, though not in a supported unit name.
  EXPECT_TRUE(isGeneratedAutostartUnit("app-org.gnome.Evolution\\x2dalarm\\x2dnotify@autostart.service"));
  EXPECT_FALSE(isGeneratedAutostartUnit("app-sync.service"));

  // Spaces around = and trailing spaces are trimmed; lines starting with # or ; are comments.
  const auto file = KeyedFile::parse(
      "# comment\n[Desktop Entry]\nName = Sync  \nExec=a\nExec=b\nHidden=true\nX-On=yes\nX-Odd=maybe\n\n[Service]\n"
      "ExecStart=/x\nExecStart=\n; another comment\nExecStart=/y\n");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->value("Desktop Entry", "Name"), "Sync");
  EXPECT_EQ(file->value("Desktop Entry", "Exec"), "b");  // the later line wins
  // values keeps every line in order, the empty reset included, while value returns only the last.
  EXPECT_EQ(file->values("Service", "ExecStart"), (std::vector<std::string>{"/x", "", "/y"}));
  EXPECT_EQ(file->boolean("Desktop Entry", "Hidden"), true);
  // boolean reads yes as true and answers nullopt for a word it does not know.
  EXPECT_EQ(file->boolean("Desktop Entry", "X-On"), true);
  EXPECT_EQ(file->boolean("Desktop Entry", "X-Odd"), std::nullopt);
  EXPECT_EQ(file->value("Service", "Name"), std::nullopt);
  // Each is refused: a key before any group, a line without =, an unclosed group header, an empty
  // key.
  for (const char* text : {"Key=before a group\n[G]\n", "[G]\nno equals sign\n", "[G\nK=V\n", "[G]\n=V\n"})
    EXPECT_FALSE(KeyedFile::parse(text)) << text;
  EXPECT_EQ(unescapeDesktopString("a\\sb\\tc\\\\d\\q"), "a b\tc\\d\\q");
}

TEST(LinuxLaunchItem, AServiceCommandAfterAResetIsTheOneThatRuns) {
  LinuxSystem s;
  // The empty ExecStart clears the earlier ones, so only /opt/second runs; Restart=always sets
  // keepAlive.
  s.unit(s.etcUnit("x.service"), "ExecStart=/opt/first\nExecStart=\nExecStart=/opt/second --flag\nRestart=always");
  s.link(s.etcUnit("x.service"), s.etcUnit("multi-user.target.wants/x.service"));
  const auto items = loadLaunchItems(s.context);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].program, "/opt/second");
  EXPECT_TRUE(items[0].keepAlive);
}

TEST(LinuxLaunchItem, TheStandardSourcesFollowTheUsersPlaces) {
  TempHome home;
  Places places = home.places();
  // Only configHome and dataHome are overridden; the unit folders checked below are fixed and do
  // not follow places.
  places.configHome = home / "conf";
  places.dataHome = home / "data";
  const LaunchItemContext context = LaunchItemContext::forPlaces(places);
  EXPECT_EQ(context.userAutostartFolder, home / "conf/autostart");
  EXPECT_EQ(context.userUnitFolder, home / "conf/systemd/user");
  EXPECT_EQ(context.systemUnitFolders,
            (std::vector<std::string>{"/etc/systemd/system", "/usr/local/lib/systemd/system"}));
  EXPECT_EQ(context.vendorUnitFolders, (std::vector<std::string>{"/usr/lib/systemd", "/lib/systemd"}));
  const std::vector<std::string>& dataDirs = context.desktop.dataDirs;
  // The user's data home comes first, ahead of the Flatpak and snap export folders.
  EXPECT_EQ(dataDirs.front(), home / "data");
  for (const char* known : {"/var/lib/flatpak/exports/share", "/var/lib/snapd/desktop"})
    EXPECT_NE(std::find(dataDirs.begin(), dataDirs.end(), known), dataDirs.end()) << known;
  const std::vector<std::string>& installations = context.desktop.flatpakInstallations;
  ASSERT_GE(installations.size(), 2u);
  // The user's Flatpak installation under the data home precedes the system one.
  EXPECT_EQ(std::vector<std::string>(installations.begin(), installations.begin() + 2),
            (std::vector<std::string>{home / "data/flatpak", "/var/lib/flatpak"}));
  EXPECT_FALSE(context.desktop.programPath.empty());
  EXPECT_FALSE(context.sharedAutostartFolders.empty());
  EXPECT_TRUE(context.clock);
}

TEST(LinuxLaunchItem, AUsersCopyThatTurnsASharedEntryOffIsNoItemOfItsOwnAndRowsShowTheEntrysName) {
  LinuxSystem s;
  s.program(s.root + "/usr/bin", "applet");
  const std::string shared =
      s.entry(s.root + "/etc/xdg/autostart/applet.desktop", "Name=Applet\nName[de]=Miniprogramm\nExec=applet\n");
  // A user copy of the same file name with Hidden=true turns the shared entry off for this user
  // instead of becoming an item.
  const std::string off = s.entry(s.userAutostart("applet.desktop"), "Name=Applet\nExec=applet\nHidden=true\n");
  s.entry(s.root + "/etc/xdg-extra/autostart/applet.desktop", "Name=Later\nExec=applet\n");
  s.entry(s.userAutostart("mine.desktop"), "Name=Mine\nExec=applet\nHidden=true\n");  // no shared entry of that name
  s.entry(s.userAutostart("notes.desktop"), "Name=Notes\nName[de]=Notizen\nExec=applet --notes\n");

  std::map<std::string, LaunchItem> items;
  for (LaunchItem& item : loadLaunchItems(s.context)) items.emplace(item.label + "@" + scopeName(item.scope), item);
  // The later folder's applet and the user's copy add no items: the shared applet, mine and notes
  // make three.
  ASSERT_EQ(items.size(), 3u);
  // The shared entry is listed once, not starting for this user; the user's copy is no item.
  const LaunchItem& applet = items.at("applet@systemAgent");
  EXPECT_EQ(applet.path, shared);
  EXPECT_FALSE(applet.runAtLoad);
  // The localized name wins because the context's LANG is de_DE.UTF-8.
  EXPECT_EQ(applet.name, "Miniprogramm");
  EXPECT_FALSE(items.at("mine@userAgent").runAtLoad) << "a user's own entry, turned off, is still an item";
  EXPECT_EQ(items.at("notes@userAgent").name, "Notizen") << "in the current locale";

  // Removing the shared entry never removes the copy that keeps it off.
  const LaunchItemRemoval removal = performLaunchItemRemoval(applet, s.context);
  EXPECT_EQ(removal.failure, std::nullopt);
  EXPECT_FALSE(pathExists(shared));
  EXPECT_TRUE(pathExists(off));
}

TEST(LinuxLaunchItem, TheOwnerIsTheApplicationRecordTheApplicationsScreenShows) {
  LinuxSystem s;
  s.program(s.root + "/usr/bin", "flatpak");
  const std::string chat = s.root + "/var/lib/flatpak/app/org.example.Chat";
  // The active deployment makes the Flatpak installed; its owner path is the app folder, not the
  // deployment.
  s.tree.folder("root/var/lib/flatpak/app/org.example.Chat/current/active");
  s.entry(s.root + "/var/lib/flatpak/exports/share/applications/org.example.Chat.desktop",
          "Name=Chat\nIcon=org.example.Chat\nExec=/usr/bin/flatpak run org.example.Chat\nX-Flatpak=org.example.Chat\n");
  s.tree.folder("root/snap/notes/current");
  s.entry(s.root + "/var/lib/snapd/desktop/applications/notes_notes.desktop",
          "Name=Notes\nExec=/snap/bin/notes\nX-SnapInstanceName=notes\n");
  const std::string image = s.program(s.home / "Applications", "Tool-1.0.AppImage");
  s.entry(s.home / ".local/share/applications/appimagekit_1-Tool.desktop", "Name=Tool\nExec=\"" + image + "\" %U\n");

  // --command=tray runs another command of the Chat Flatpak; the owner is still the application
  // its ID names.
  s.entry(s.userAutostart("chat-tray.desktop"), "Name=Chat tray\nExec=flatpak run --command=tray org.example.Chat\n");
  // notes.sync is another command of the notes snap, owned by the snap's record, whose path is its
  // folder below root/snap.
  s.entry(s.userAutostart("notes-sync.desktop"), "Name=Notes sync\nExec=/snap/bin/notes.sync\n");
  // The AppImage's owner path is the image file itself.
  s.entry(s.userAutostart("tool.desktop"), "Name=Tool\nExec=" + image + " --tray\n");
  std::map<std::string, std::pair<std::string, std::string>> owners;
  std::map<std::string, std::string> icons;  // the row's icon is its owner's, as Applications shows it
  for (const LaunchItem& item : loadLaunchItems(s.context)) {
    owners[item.label] = {item.ownerName.value_or("-"), item.ownerPath.value_or("-")};
    icons[item.label] = item.ownerIcon;
  }
  EXPECT_EQ(icons["chat-tray"], "org.example.Chat");
  // The snap's entry has no Icon line, and its row shows application-x-executable.
  EXPECT_EQ(icons["notes-sync"], "application-x-executable");
  EXPECT_EQ(owners, (std::map<std::string, std::pair<std::string, std::string>>{
                        {"chat-tray", {"Chat", chat}},
                        {"notes-sync", {"Notes", s.root + "/snap/notes"}},
                        {"tool", {"Tool", image}}}));
}

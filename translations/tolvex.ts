<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" sourcelanguage="en">
<context>
    <name>AppAppearance</name>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppInventory</name>
    <message>
        <source>Application Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Container</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group Container</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WebKit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cookies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Agent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launcher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flatpak data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppSection</name>
    <message>
        <source>Quick Clean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Explorer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large &amp; Old</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iCloud Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Leftovers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Junk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CleanSchedule</name>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every month</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CleanupPieces</name>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moved to Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted immediately</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Measures where the space on a disk goes and helps you get it back safely.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start without opening the window when the desktop shows Tolvex&apos;s tray icon (as at login).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder to scan, as a path or a file:// address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: %1 [options] [FOLDER]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos;.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DateText</name>
    <message>
        <source>%1 at %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DevItem</name>
    <message>
        <source>Node dependencies. `npm install` restores them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Python virtual environment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CocoaPods dependencies. `pod install` restores them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next.js build output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turborepo cache.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xcode intermediate builds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Python bytecode.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DevItemTable</name>
    <message>
        <source>Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What It Is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project Last Modified</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileKind</name>
    <message>
        <source>Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk Images &amp; Installers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileReveal</name>
    <message>
        <source>Couldn’t show “%1” in Files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForecastSummary</name>
    <message>
        <source>Your disk isn’t filling up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your disk is about to fill up</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Used space changed by %1 a day over the last %Ln days.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Used space grows by %1 a day (last %Ln days). At that pace there is room for years.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Used space grows by %1 a day (last %Ln days). At that pace free space runs out around %2. Purgeable space isn’t counted.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Formatting</name>
    <message>
        <source>Zero KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln years ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %Ln years</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>last year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>next year</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln months ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %Ln months</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>last month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>next month</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln weeks ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %Ln weeks</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>last week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>next week</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln days ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %Ln days</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tomorrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln hours ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %Ln hours</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln minutes ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %Ln minutes</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln seconds ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %Ln seconds</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>less than a day</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>about %Ln days</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>about %Ln months</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>more than 2 years</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JunkGroup</name>
    <message>
        <source>System Junk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iPhone &amp; iPad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JunkRule</name>
    <message>
        <source>App caches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved window state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attachments opened from Mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xcode · DerivedData</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xcode · Device Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xcode · watchOS Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulators · Caches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xcode · Archives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>npm cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gradle cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool caches (~/.cache)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded iOS updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iPhone/iPad backups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installers in Downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X session logs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LaunchFolder</name>
    <message>
        <source>Tolvex cannot scan “%1”: it is not a folder on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolvex cannot scan a folder without a name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolvex cannot scan “%1”: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolvex cannot scan “%1”: it is not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolvex cannot scan “%1”: you may not read it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickClean</name>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have %1 free of %2. Tolvex only looks for files that the system and your apps can recreate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clean %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cleaned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is in the Trash until you empty it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You now have %1 free.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emptying the Trash can’t be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Emptying the Trash can’t be undone. It also takes %Ln items removed with Tolvex that History can still restore.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items were in use or protected and were left untouched.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QuickLook</name>
    <message>
        <source>No longer on disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Package</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbolic link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source>Not uploaded to iCloud yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder changed since the scan, so it was left alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left alone: it needs your review.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history could not be saved: %1 The items just removed can&apos;t be put back after Tolvex quits.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Something with the same name is already at the original location. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The item in the Trash is not the one that was deleted. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The original folder is no longer where it was. The item stays in the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copies are on different disks; space can only be shared within one disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file changed since the scan, so it was left alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file has hard links, so it was left alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copies already share their storage.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This disk doesn&apos;t support shared copies (this file system can&apos;t share blocks between files).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caches that apps keep in ~/.cache (browsers, thumbnails, fonts), Flatpak apps in ~/.var/app and Snap apps in ~/snap. They’re rebuilt automatically; some apps may take a little longer the first time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What the display server and your X sessions wrote (~/.local/share/xorg, ~/.xsession-errors). Only useful for diagnosing problems.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window positions used to reopen apps the way you left them. Recreated automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logs shared by all users. May require administrator permissions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everything you’ve already moved to the Trash. Emptying it actually frees the space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copies of attachments you opened. The original stays in the email.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intermediate Xcode build products. Rebuilt when you build (the first build takes longer).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbols for iOS/watchOS versions. Xcode downloads them again when you connect a device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbols for watchOS versions. Downloaded again if needed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iOS Simulator caches. They’re rebuilt automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archived builds for distribution. Used to read crash reports from released versions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packages downloaded by npm. Downloaded again when you install.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dependencies downloaded by Gradle (Android/Java).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloads and builds of pip, Hugging Face, Go, Playwright, JetBrains and other tools, and Spotify’s offline songs. They may hold large models you’d have to download again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iOS/iPadOS installers downloaded for your devices. Downloaded again if needed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local backups of your devices. Delete them only if you have an iCloud backup or no longer need them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installers (.deb, .rpm, .AppImage, .flatpakref, .flatpakrepo, .snap) downloaded more than a week ago. The app is usually already installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Root folder of the system or your user account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder used by the system. Tolvex empties its contents but keeps the folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard folder in your user account. You can delete its contents, but not the folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application. Use Uninstall to remove its data too.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review before deleting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part of the system, protected by System Integrity Protection (SIP).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Core system tools.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System tools.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System libraries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System components.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System databases (security, updates, users).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virtual memory and sleep image. The system manages them on its own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protected system data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apple components.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System keychains: passwords and certificates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security components.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kernel extensions. Deleting them can stop your computer from starting up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System extensions in use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network and system configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy and permissions database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spotlight index. To rebuild it, use Settings &gt; Spotlight.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File system change log.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Document versions managed by the system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System updates in progress.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your keychains: passwords, keys and certificates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Mail mailboxes. Manage your email from the Mail app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Messages history.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accounts set up on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browser sessions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data shared by Apple apps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apple app data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your contacts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your calendars.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Safari history, bookmarks and tabs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App settings. Deleting them resets the apps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iCloud Drive files. Deleting them here deletes them on all your devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synced files (Dropbox, Google Drive, OneDrive…). They would also be deleted from the cloud.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside a .photoslibrary package. Deleting individual pieces corrupts it; remove the whole package if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside a .photolibrary package. Deleting individual pieces corrupts it; remove the whole package if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside a .musiclibrary package. Deleting individual pieces corrupts it; remove the whole package if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside a .tvlibrary package. Deleting individual pieces corrupts it; remove the whole package if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside a .fcpbundle package. Deleting individual pieces corrupts it; remove the whole package if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside a .imovielibrary package. Deleting individual pieces corrupts it; remove the whole package if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside a .app package. Deleting individual pieces corrupts it; remove the whole package if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside a .logicx package. Deleting individual pieces corrupts it; remove the whole package if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apple app included with the system or required by it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is Tolvex.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The app is open. Quit it before removing it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your photo or music library. Manage it from its app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App data. The app may lose settings or content if it’s still installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shared file used by the system or a tool. May require an administrator password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download. Make sure you don’t need it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already in the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Personal file. Make sure you have a backup if it matters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a plain full path. Tolvex removes items only by their full path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It really lies in another folder, reached through a link. Make sure you don’t need it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reached through a link: it really lies in %1. Make sure you don’t need it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installer. Once the app is installed, you rarely need it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part of the operating system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No permission. Its folder can’t be changed by you, or it belongs to another user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not permitted. It belongs to another user in a shared folder, or it is locked against changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In use: a mount point, or the file of a running program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only a file or a link can go to the Trash this way.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is too large to be copied to the Trash with the administrator’s help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program to run is not given by its full path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It was removed, but its copy is no longer in the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t remove it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unrecognised snapshot name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t delete the snapshot.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Recommendation</name>
    <message>
        <source>Safe junk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caches, logs and leftovers that regenerate on their own. One click to clean.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty the Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whatever is in the Trash still takes up space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forgotten installers</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln installers (%1) in Downloads older than a week.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>iPhone/iPad backups</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln local backup(s). If you back up to iCloud, you may not need them.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Forgotten large files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer artifacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>node_modules, virtual environments and builds that can be regenerated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloads folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review what you no longer need, sorted by size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln files over 500 MB unchanged for 6 months.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Risk</name>
    <message>
        <source>Safe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanTarget</name>
    <message>
        <source>Entire disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SegmentedBar</name>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StorageBucket</name>
    <message>
        <source>Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images &amp; Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music &amp; Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installers &amp; Archives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caches &amp; Temporary Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed applications.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDFs, office files, text and data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photos, pictures and design files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Movies, recordings and video projects.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music, podcasts and sound libraries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEB, RPM, AppImage, ZIP… usually safe to delete after installing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>node_modules, virtual environments, Docker, toolchains and package caches.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What apps store in ~/.config and ~/.local/share: databases, settings, containers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caches in ~/.cache, logs and temporary files. The system and apps recreate them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items already in the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files of the system and shared components.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everything that doesn’t fit another category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What apps store in ~/.config, ~/.local/share and ~/Library: databases, settings, containers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photos, the Photos library and design files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEB, RPM, AppImage, DMG, PKG, ZIP… usually safe to delete after installing.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemDataPart</name>
    <message>
        <source>Swap and sleep image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virtual memory the system writes to disk when RAM is full, plus the hibernation image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Managed by the system. Restarting the computer usually shrinks it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temporary files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Per-app temporary files and caches kept by the system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleared automatically on restart. Don&apos;t delete by hand while apps are running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded system assets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apple Intelligence models, voices, dictionaries, fonts and other components the system downloads on demand.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable features you don&apos;t use (Apple Intelligence, extra voices) in Settings to reclaim space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System update downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installers for pending system updates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install or cancel the pending update in Settings › General › Software Update.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iOS Simulator runtimes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulator runtimes installed by Xcode (several GB each).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove unused runtimes in Xcode › Settings › Components.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spotlight index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The search index for this disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rebuild it from Settings › Spotlight if it seems too large.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shared caches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caches shared by all users and system services.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usually safe to let the system manage. Tolvex&apos;s Junk view covers your own caches.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagnostic logs written by the system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system rotates them automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temporary files kept across restarts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temporary files that programs keep between restarts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlike /tmp, nothing empties this folder at restart, and on Debian nothing removes old files here. Remove only what the program that left it no longer needs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded packages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Package files (.deb) that apt kept after installing them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“sudo apt-get clean” in a terminal removes them; apt downloads a package again when it needs it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates the software updater downloaded, waiting to be installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install or cancel the pending updates in your software updater (Software, Discover).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flatpak apps and runtimes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flatpak apps and the shared runtimes they run on, installed for all users.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap packages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed snaps, with the earlier revisions snapd keeps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“sudo snap set system refresh.retain=2” keeps fewer earlier revisions from the next update on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System journal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The logs that systemd-journald keeps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>journald trims it to its size limit (SystemMaxUse: 10 % of the file system, at most 4 GB, unless set otherwise); “sudo journalctl --vacuum-size=500M” shrinks it now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crash reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory images of programs that crashed, kept to find out why.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed kernels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The modules of every installed kernel (the kernels themselves are in /boot).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“sudo apt autoremove” removes the kernels the system no longer needs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory the system moves to disk when RAM is full; also used for hibernation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Managed by the system. Resize it with your distribution&apos;s tools.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“flatpak uninstall --unused” removes the runtimes no installed app needs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system removes them after 3 days; “coredumpctl list” shows them.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UiServices</name>
    <message>
        <source>Choose a Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma-separated values (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UiText</name>
    <message>
        <source>Show in Files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateSource</name>
    <message>
        <source>Tolvex was installed from the package “%1”. Your package manager updates it with the rest of your system when one of its sources offers a newer version; a package installed from a file is updated by installing the newer file the same way.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This copy of Tolvex was built from source in %1. To update it, get the newest source and build it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This copy of Tolvex was not installed from a package. To update it, build the newest source and install it the way you installed this copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finding out how Tolvex was installed…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VirtualDisk</name>
    <message>
        <source>Remove the images, containers and build cache you no longer use with the command below. If the file doesn’t shrink afterwards, Docker Desktop › Troubleshoot › Clean / Purge data resets it (that removes all images and containers).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each virtual device keeps its own disk. Wipe its data or delete the devices you no longer use in Android Studio › Device Manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting files inside the virtual machine doesn’t give the space back to your computer. Compact the disk from the app that owns it, or delete the machine there if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virtual disk</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Volume</name>
    <message>
        <source>Computer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::AboutDialog</name>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measures where the space on your disk goes and helps you get it back safely.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Tolvex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::AccessOnboardingView</name>
    <message>
        <source>Full Disk Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let Tolvex see your whole disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click “Open Settings”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Under “Full Disk Access”, turn on &lt;b&gt;Tolvex&lt;/b&gt; (or add it with +).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Without Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system protects folders like Mail, Messages, Safari and app data. Without this permission sizes are incomplete and the system will ask you folder by folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If the system asks, choose “Quit &amp;amp; Reopen”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolvex only reads names and sizes. Nothing leaves your computer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::AppInspector</name>
    <message>
        <source>App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Related data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No data found outside the app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstall Completely</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit the app to uninstall it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::AppLeftoversView</name>
    <message>
        <source>App Leftovers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data in your home folder from apps that are no longer installed on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparing your app data with your installed apps…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the data of Flatpaks and Snaps that are gone, and folders named after an identifier (com.company.app) that don’t match any installed app, are listed. Review them: some may belong to a tool without a visible app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete App Leftovers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leftovers</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::AppState</name>
    <message>
        <source>Data that %1 keeps. It goes with the app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstall %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data that %1 left behind when it was removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leftovers of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan again to see updated sizes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty the Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete installers</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln items restored</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 freed · %2 in the Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 freed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 moved to the Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln items couldn&apos;t be deleted. Details in History.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No space was shared</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln items couldn&apos;t be converted. Details in History.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>These copies already share space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system stores them only once, so there is nothing to reclaim.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 reclaimed</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln copies now share space with their original. Every file is still where it was.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln files couldn&apos;t be removed from this computer. Details in History.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The files are still in iCloud and download again when you open them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some of Tolvex’s records couldn’t be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kept as %1 in Tolvex’s folder. New records start now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A setting couldn’t be saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolvex couldn’t write its settings file; the disk may be full. The change holds until Tolvex quits.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ApplicationsView</name>
    <message>
        <source>Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every app along with the data it keeps in your home folder: settings, caches, app data…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measuring apps and their data…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide system apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unused for 3 months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstall…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No applications found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applications are found through the desktop’s menu entries: Flatpak and Snap applications, AppImages and those of the system’s packages. None could be read here. After installing one, choose Refresh.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the search “%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“Hide system apps”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“Unused for 3 months”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No application matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>All %n applications are left out by %1. Change or clear the filters to see them.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln apps</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>v%1</source>
        <extracomment>An application&apos;s version in its caption line (&quot;v2.1&quot;); %1 is the version as the application gives it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Store</source>
        <extracomment>In an application&apos;s caption line: it came from the Mac&apos;s App Store.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <extracomment>In an application&apos;s caption line: it came with the operating system (an adjective-like tag).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed with Flatpak. Remove it in your software centre or with “flatpak uninstall”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed as a Snap. Remove it in your software centre or with “snap remove”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed by the system’s package manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed by the system’s package manager: remove the package “%1” with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed for every user: Tolvex doesn’t uninstall it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apple app: Tolvex doesn’t uninstall it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never / unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::AutomationSettings</name>
    <message>
        <source>Clean safe junk automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warn me when free space drops below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only caches, logs, saved window state and Xcode build data — files that regenerate on their own. Never the Trash, Downloads or anything marked Review. Runs while Tolvex is open or in the tray.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only app caches and logs — files that regenerate on their own. Never the Trash, Downloads or anything marked Review. Runs while Tolvex is open or in the tray.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::BackgroundServices</name>
    <message>
        <source>Only %1 free. Open Tolvex to see what&apos;s taking up space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolvex cleaned %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caches, logs and other regenerable files. Everything else was left untouched.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 left %2 behind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your computer is running out of space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Tolvex to review and remove what it left on your computer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::BiggestFoldersCard</name>
    <message>
        <source>Largest folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No folder over %1 to list</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Folders are listed here when they hold more than %1 and lie at least %n levels inside what was scanned. Open Explorer to see every folder of this scan.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::Breadcrumbs</name>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ChangeRow</name>
    <message>
        <source>Show in Explorer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other items in %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ChangesCard</name>
    <message>
        <source>What changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Entire Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the earlier scan to compare with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No folder changed by more than 100 MB between these two scans.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolvex remembers each scan. After the second one you’ll see exactly which folders grew in between.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First measurement saved %1. Scan again another day and Tolvex will show exactly which folders grew.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Since %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from %1 to %2 scanned</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::CloudView</name>
    <message>
        <source>iCloud Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading iCloud Drive…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded copies taking up disk space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can be freed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already safe in iCloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only in iCloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing is deleted: the files stay in iCloud and on your other devices, and download again when you open them. You’ll need an internet connection to open them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Downloads…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing big is downloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files iCloud keeps downloaded on this computer. Remove the download and they stay in iCloud, ready to download again when you open them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takes no space on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iCloud Drive isn’t in use on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linux has no iCloud Drive, so no iCloud files are kept on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iCloud Drive is using very little space on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Remove the downloads of %Ln files?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Files at the top of iCloud Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Still uploading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its download can be removed once iCloud has the whole file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln downloaded files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2 more only in iCloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>… and %Ln more</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::CompositionCard</name>
    <message>
        <source>Where your space goes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File system overhead, snapshots and folders without access.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system and other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::CompositionDonut</name>
    <message>
        <source>Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ConfirmDeletionDialog</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These will be deleted permanently. They can&apos;t be recovered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>They&apos;ll go to the Trash (regenerable caches are deleted directly). You can undo this from History.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>I’ve reviewed the %Ln items marked &lt;b&gt;Review&lt;/b&gt; and want to delete them</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln protected items won’t be touched.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ConfirmDeletionModel</name>
    <message>
        <source>Reached through a link: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::DeveloperView</name>
    <message>
        <source>Developer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan your disk (or your home folder) to find node_modules and virtual environments in your projects.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clean Developer Artifacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dependencies and build artifacts that can be regenerated: node_modules, virtual environments, build output, package caches.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::DiskFooter</name>
    <message>
        <source>%1 free</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::DoneStage</name>
    <message>
        <source>See What Else Is Using Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::DuplicatesView</name>
    <message>
        <source>Sharing space…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte-for-byte identical files (SHA-256). Delete the extra copies, or keep them all and let them share the same space on disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Duplicates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparing contents…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All Copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No duplicates found: no two files of 1 MB or more in this scan have the same contents.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan your disk first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicates are found among the files from the last scan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Duplicate Copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep at least one copy in each group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Both, Share Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keeps every file where it is and stores identical ones only once (shared copies). Editing one later doesn’t change the other.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click “Find Duplicates” to get started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shares space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This copy is stored only once on disk together with another one, so it takes no extra space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suggested original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · %2 recoverable</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln groups</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln copies · %1 each</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ExclusionsSettings</name>
    <message>
        <source>Folders Tolvex never scans or suggests deleting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a Folder…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That folder can’t be excluded: its path holds a line break or characters that aren’t text, so it can’t be stored in the list.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ExplorerView</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Risk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” is excluded from scans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can take it out of the list in Settings, under Exclusions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also: %1 directly in this folder · %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln small files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No permission to read this folder.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::FileListScreen</name>
    <message>
        <source>Export Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list could not be saved to “%1”: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the minimum size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the kinds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file matches the filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every file this scan recorded is left out by %1 above. Change or clear the filters to see files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files of this kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scan found no file of the kind “%1”. Choose another kind above, or scan another folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file of this kind over 512 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every file of the kind “%1” in this scan is smaller than 512 KB: they count toward the totals but are not listed one by one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file over 512 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scan found no file over 512 KB, or they have been removed since. Scan a larger folder to see its big files.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::FilesTable</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Risk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::FilterBar</name>
    <message>
        <source>All categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search by name (use / to search paths)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search by name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unchanged &gt; 1 month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt; 3 months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt; 6 months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt; 1 year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt; 2 years</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ForecastCard</name>
    <message>
        <source>Learning how your disk fills up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolvex notes your free space about once an hour while it’s open or in the tray. After two days it can estimate when the disk would fill up.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::FullDiskAccessBanner</name>
    <message>
        <source>Grant Full Disk Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Privacy Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I’ve Done It</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Without it, the system hides folders like Mail, Safari and app containers from Tolvex, so sizes come out incomplete. Tolvex never sends anything off your computer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::GeneralSettings</name>
    <message>
        <source>Appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System follows your desktop’s light or dark style, and changes with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete permanently instead of using the Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recommended off: anything in the Trash can be restored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Tolvex at login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show free space in the tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tell me when an app I remove leaves files behind</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::HistoryView</name>
    <message>
        <source>“%1” wasn’t restored. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everything Tolvex has deleted. Anything still in the Trash can be restored to its original location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn’t be deleted in the last operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No deletions recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What Tolvex moves to the Trash or deletes is listed here, and whatever is still in the Trash can be put back from this list. Clearing the list deletes no file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::IdleStage</name>
    <message>
        <source>Free up space safely</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never touches the system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You review before anything is cleaned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everything stays on your computer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::JunkListModel</name>
    <message>
        <source>Collapse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::JunkView</name>
    <message>
        <source>Searching…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Junk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everything Quick Clean checks, item by item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clean Junk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clean…</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln items</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>… and %Ln more</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::LargeFilesView</name>
    <message>
        <source>Large &amp; Old</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every scanned file. Sort by any column and combine filters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolvex-files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::LaunchItemList</name>
    <message>
        <source>Copy Label</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::LoginItemsView</name>
    <message>
        <source>Login Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programs and services that start with your computer. Removing one stops it from starting; the app itself stays installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Login Items Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading login items…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your login items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login items for all users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Services</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” won&apos;t start automatically any more. Its file is in the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” won&apos;t start automatically any more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::MainWindow</name>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Entire &amp;Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan &amp;Home Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Choose Folder…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quick Clean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;ettings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Q&amp;uit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for &amp;Updates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Tolvex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::MapSidePanel</name>
    <message>
        <source>Largest items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hover to inspect, click a ring to open a folder, click the centre to go up.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::MenuBarExtra</name>
    <message>
        <source>Open Tolvex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Free Space…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolvex: %1 free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolvex: Free Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolvex is still running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It keeps watching your disk&apos;s free space. Open Tolvex again from the applications menu to bring its window back; Quit in its Scan menu ends it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::MenuBarPanel</name>
    <message>
        <source>Open Trends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Clean…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Tolvex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ %1 purgeable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 left %2 behind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-clean %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::NodeContextMenu</name>
    <message>
        <source>Delete Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open in Explorer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude from Scans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This path cannot be stored in the list of excluded folders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Delete %Ln Items…</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::OverviewView</name>
    <message>
        <source>Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolvex keeps the last scan between sessions. Rescan to see the latest sizes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · %2 in less than 0.1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · %2 in %3 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanned %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>of %1 · %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available right now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purgeable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system frees this on its own when needed (caches)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 without access</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Scanned</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::PendingScreen</name>
    <message>
        <source>Folder explorer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large and old files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files by type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan your disk first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What’s taking up your disk?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse folder by folder sorted by size, like a file manager that shows what everything really takes up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan your disk to list every file over 512 KB, with filters for size, date, type and category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Videos, photos, documents, installers, archives… Scan your disk to see them grouped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicates are found among the files from the last scan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolvex measures your whole disk (real size on disk, without counting hard links twice) and breaks it down by category, folder and file type.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::QuickCleanView</name>
    <message>
        <source>Looking for files you don’t need…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caches, logs, the Trash, old installers…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the safe items you selected are removed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::RecommendationsCard</name>
    <message>
        <source>Recommendations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing urgent. Nice work!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::RemovedAppBanner</name>
    <message>
        <source>Not Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review and Remove…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was removed, but left %2 behind</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ReviewStage</name>
    <message>
        <source>ready to clean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>See Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your computer is clean. No junk found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ScanButton</name>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ScanPrompt</name>
    <message>
        <source>Loading your last scan…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Entire Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home Folder Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ScanToolbar</name>
    <message>
        <source>%1 · %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Entire &amp;Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Home Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Choose Folder…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::SelectionBar</name>
    <message>
        <source>Deselect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete…</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln selected</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclusions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::Sidebar</name>
    <message>
        <source>Sections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clean Up</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::SpaceChart</name>
    <message>
        <source>Used space over time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::StaleScanBanner</name>
    <message>
        <source>This scan is from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sizes may have changed since then. Rescan to see your disk as it is now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::StepIndicator</name>
    <message>
        <source>Quick Clean steps</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::SunburstView</name>
    <message>
        <source>Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left and Right move along a ring, Down moves out to a folder’s contents, Up moves in to its folder, Return opens a folder, Backspace goes up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::SystemDataPartRow</name>
    <message>
        <source>At least this much: some of it can’t be read without an administrator’s password and counts as zero here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in Files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::SystemDataView</name>
    <message>
        <source>System Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What the system keeps on this computer for itself, lumped together as “System Data”, explained piece by piece.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purgeable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system frees this on its own when space runs low.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local snapshots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapper or Timeshift copies kept on this disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measured here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sum of the components below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Components</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None of the places where the system keeps its own data exists on this computer, or they are all empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapper and Timeshift snapshots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapper and Timeshift keep copies of the system on this disk and remove old ones on their own schedule. Deleting one by hand frees the space only it holds; the other snapshots are not affected. Snapshots that only an administrator may list are not shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No local snapshots on this disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ToastView</name>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::TrendTeaser</name>
    <message>
        <source>See what changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Since the scan %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::TrendsView</name>
    <message>
        <source>Trends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When your disk would fill up at the current pace, and what grew since an earlier scan.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::TypesView</name>
    <message>
        <source>By File Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Based on each file’s extension, wherever it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Only files over 512 KB are listed. The remaining %Ln smaller files still count toward the totals.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::VirtualDisksCard</name>
    <message>
        <source>Copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Containers and virtual machines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>can grow to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" sourcelanguage="en">
<context>
    <name>AppAppearance</name>
    <message>
        <location filename="../src/app/theme/Appearance.cpp" line="+24"/>
        <source>System</source>
        <extracomment>Appearance choice: follow the desktop&apos;s light or dark style.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Light</source>
        <extracomment>Appearance choice (adjective): always light.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Dark</source>
        <extracomment>Appearance choice (adjective): always dark.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppInventory</name>
    <message>
        <location filename="../src/system/AppInventory.cpp" line="+42"/>
        <source>Application Support</source>
        <extracomment>Label of an application&apos;s data folder in its inspector (the Mac folder name). Short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Caches</source>
        <extracomment>Label of an application&apos;s cache folder (noun, plural).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Container</source>
        <extracomment>Label of an application&apos;s sandbox container folder (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Group Container</source>
        <extracomment>Label of a folder shared by a group of applications (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Preferences</source>
        <extracomment>Label of an application&apos;s settings files (noun, plural).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Window State</source>
        <extracomment>Label of saved window positions of an application (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Logs</source>
        <extracomment>Label of an application&apos;s log files (noun, plural).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Web Storage</source>
        <extracomment>Label of websites&apos; stored data (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>WebKit</source>
        <extracomment>Label of the web engine&apos;s data folder; a product name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cookies</source>
        <extracomment>Label of browser cookies (noun, plural).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Launch Agent</source>
        <extracomment>Label of a program that starts at login (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scripts</source>
        <extracomment>Label of an application&apos;s scripts folder (noun, plural).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/system/DesktopApps.cpp" line="+256"/>
        <location line="+15"/>
        <location filename="../src/system/DesktopSources.cpp" line="+66"/>
        <source>Data</source>
        <extracomment>Label of an application&apos;s data folder (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-3"/>
        <location filename="../src/system/DesktopSources.cpp" line="+1"/>
        <source>Cache</source>
        <extracomment>Label of an application&apos;s cache folder (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/system/DesktopSources.cpp" line="-2"/>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>App data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+145"/>
        <source>Icon</source>
        <extracomment>Label of an application&apos;s icon file (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-20"/>
        <location filename="../src/system/Leftover.cpp" line="+122"/>
        <source>Snap data</source>
        <extracomment>Label of a Snap application&apos;s data folder (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Login item</source>
        <extracomment>Label of a file that starts the application at login (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Launcher</source>
        <extracomment>Label of the application&apos;s menu entry file (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Program</source>
        <extracomment>Label of the application&apos;s program file (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/system/DesktopSources.cpp" line="+4"/>
        <source>State</source>
        <extracomment>Label of an application&apos;s state folder ($XDG_STATE_HOME; noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/system/Leftover.cpp" line="-4"/>
        <location filename="../src/system/RemovedAppComparison.cpp" line="+49"/>
        <source>Flatpak data</source>
        <extracomment>Label of a Flatpak application&apos;s data folder (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppSection</name>
    <message>
        <location filename="../src/app/AppSection.cpp" line="+15"/>
        <source>Quick Clean</source>
        <extracomment>Name of a screen: a sidebar entry and the screen&apos;s title; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Overview</source>
        <extracomment>Name of a screen: a sidebar entry and the screen&apos;s title; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Trends</source>
        <extracomment>Name of a screen: a sidebar entry and the screen&apos;s title; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Explorer</source>
        <extracomment>Name of a screen: a sidebar entry and the screen&apos;s title; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>By Type</source>
        <extracomment>Name of a screen: a sidebar entry and the screen&apos;s title; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Large &amp; Old</source>
        <extracomment>Name of a screen: a sidebar entry and the screen&apos;s title; keep it short. Files that are large or long unused.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>System Data</source>
        <extracomment>Name of a screen: a sidebar entry and the screen&apos;s title; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>iCloud Drive</source>
        <extracomment>Name of a screen: a sidebar entry and the screen&apos;s title; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Applications</source>
        <extracomment>Name of a screen: a sidebar entry and the screen&apos;s title; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>App Leftovers</source>
        <extracomment>Name of a screen: a sidebar entry and the screen&apos;s title; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Login Items</source>
        <extracomment>Name of a screen: a sidebar entry and the screen&apos;s title; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Junk</source>
        <extracomment>Name of a screen: a sidebar entry and the screen&apos;s title; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Developer</source>
        <extracomment>Name of a screen: a sidebar entry and the screen&apos;s title; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Duplicates</source>
        <extracomment>Name of a screen: a sidebar entry and the screen&apos;s title; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>History</source>
        <extracomment>Name of a screen: a sidebar entry and the screen&apos;s title; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CleanSchedule</name>
    <message>
        <location filename="../src/app/services/CleanSchedule.cpp" line="+26"/>
        <source>Off</source>
        <extracomment>Automatic clean schedule choice: never (adjective, as in &apos;switched off&apos;).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Every day</source>
        <extracomment>Automatic clean schedule choice.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Every week</source>
        <extracomment>Automatic clean schedule choice.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Every month</source>
        <extracomment>Automatic clean schedule choice.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CleanupPieces</name>
    <message>
        <location filename="../src/views/cleanup/CleanupPieces.cpp" line="+26"/>
        <source>Refresh</source>
        <extracomment>Button (verb): look for junk again.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Moved to Trash</source>
        <extracomment>How a cleaned item was removed (caption).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Deleted immediately</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/shell/CommandLine.cpp" line="+24"/>
        <source>Measures where the space on a disk goes and helps you get it back safely.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Show this help and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show the version and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Start without opening the window when the desktop shows Tolvex&apos;s tray icon (as at login).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The folder to scan, as a path or a file:// address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Usage: %1 [options] [FOLDER]</source>
        <extracomment>Command-line usage line; %1 is the program&apos;s name, FOLDER stands for a folder argument.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1: %2
Try &apos;%1 --help&apos;.
</source>
        <extracomment>Command-line error; %1 is the program&apos;s name, %2 the error.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DateText</name>
    <message>
        <location filename="../src/views/analysis/logic/NodeLists.cpp" line="+147"/>
        <source>%1 at %2</source>
        <extracomment>A moment in a list: %1 is the date, %2 the time of day.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DevItem</name>
    <message>
        <location filename="../src/engines/DevItem.cpp" line="+17"/>
        <source>Node dependencies. `npm install` restores them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Python virtual environment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CocoaPods dependencies. `pod install` restores them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Next.js build output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Turborepo cache.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Xcode intermediate builds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Python bytecode.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DevItemTable</name>
    <message>
        <location filename="../src/views/cleanup/DevItemTable.cpp" line="+47"/>
        <source>Item</source>
        <extracomment>Column header in the developer items&apos; table; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>What It Is</source>
        <extracomment>Column header in the developer items&apos; table; keep it short. What kind of folder an item is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Size</source>
        <extracomment>Column header in the developer items&apos; table; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Project Last Modified</source>
        <extracomment>Column header in the developer items&apos; table; keep it short. When the item&apos;s project last changed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileKind</name>
    <message>
        <location filename="../src/model/Classification.cpp" line="+21"/>
        <source>Documents</source>
        <extracomment>A kind of file (noun, plural), a filter and a chart label.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Video</source>
        <extracomment>A kind of file (noun), a filter and a chart label.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Archives</source>
        <extracomment>A kind of file (noun, plural): compressed archives.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Disk Images &amp; Installers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Code</source>
        <extracomment>A kind of file: source code (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Other</source>
        <extracomment>A kind of file: everything not in another kind (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileReveal</name>
    <message>
        <location filename="../src/app/services/FileReveal.cpp" line="+54"/>
        <source>Couldn’t show “%1” in Files</source>
        <extracomment>Error; %1 is a file&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForecastSummary</name>
    <message>
        <location filename="../src/views/analysis/logic/ForecastSummary.cpp" line="+39"/>
        <source>Your disk isn’t filling up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Full in %1</source>
        <extracomment>When the disk is expected to be full; %1 is a date or a relative time (&apos;in 3 months&apos;).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Your disk is about to fill up</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="-28"/>
        <source>Used space changed by %1 a day over the last %Ln days.</source>
        <extracomment>%1 is an amount of bytes; %Ln the number of days measured.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+13"/>
        <source>Used space grows by %1 a day (last %Ln days). At that pace there is room for years.</source>
        <extracomment>%1 is an amount of bytes; %Ln the number of days measured.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>Used space grows by %1 a day (last %Ln days). At that pace free space runs out around %2. Purgeable space isn’t counted.</source>
        <extracomment>%1 is an amount of bytes; %Ln the number of days measured; %2 is a date.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Formatting</name>
    <message>
        <location filename="../src/model/Formatting.cpp" line="+39"/>
        <source>Zero KB</source>
        <extracomment>A size of nothing (no bytes at all).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 KB</source>
        <extracomment>A size: %1 is a number of kilobytes (1000 bytes).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 MB</source>
        <extracomment>A size: %1 is a number of megabytes.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/shell/logic/SettingsChoices.cpp" line="+17"/>
        <source>%1 GB</source>
        <extracomment>A size: %1 is a number of gigabytes.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 TB</source>
        <extracomment>A size: %1 is a number of terabytes.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+48"/>
        <source>%Ln years ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>in %Ln years</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>last year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>next year</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%Ln months ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>in %Ln months</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>last month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>next month</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%Ln weeks ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>in %Ln weeks</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>last week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>next week</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%Ln days ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>in %Ln days</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>yesterday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>tomorrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%Ln hours ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>in %Ln hours</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%Ln minutes ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>in %Ln minutes</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%Ln seconds ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>in %Ln seconds</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+10"/>
        <source>now</source>
        <extracomment>A moment that is the present (relative date).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1%</source>
        <extracomment>A percentage; %1 is the number.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&lt;%1</source>
        <extracomment>Less than a percentage; %1 is the smallest one shown (&apos;0.1%&apos;).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>less than a day</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>about %Ln days</source>
        <extracomment>An age in days (a file&apos;s, a disk&apos;s time until full).</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>about %Ln months</source>
        <extracomment>An age in months.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>more than 2 years</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JunkGroup</name>
    <message>
        <location filename="../src/model/JunkRule.cpp" line="+30"/>
        <source>System Junk</source>
        <extracomment>Group of junk (title): caches and logs of the system and apps.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Trash</source>
        <extracomment>Group of junk (title): the desktop&apos;s Trash (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mail</source>
        <extracomment>Group of junk (title): the Mail app&apos;s files.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Developer</source>
        <extracomment>Group of junk (title): developer tools&apos; files.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>iPhone &amp; iPad</source>
        <extracomment>Group of junk (title): iPhone and iPad files.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Downloads</source>
        <extracomment>Group of junk (title): the Downloads folder.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JunkRule</name>
    <message>
        <location line="+185"/>
        <source>App caches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Saved window state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>System logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Trash</source>
        <extracomment>A junk rule&apos;s title: the Trash (noun), its contents.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Attachments opened from Mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Xcode · DerivedData</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Xcode · Device Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Xcode · watchOS Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Simulators · Caches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Xcode · Archives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>npm cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Gradle cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Tool caches (~/.cache)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Downloaded iOS updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>iPhone/iPad backups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Installers in Downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-149"/>
        <source>X session logs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <location filename="../src/shell/Launch.cpp" line="+23"/>
        <source>Tolvex is already running, but it did not answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Switch to its window, or open it from its icon in the system tray.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>To scan “%1”, drop the folder on its window.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LaunchFolder</name>
    <message>
        <location filename="../src/app/LaunchRequest.cpp" line="+110"/>
        <location line="+8"/>
        <source>Tolvex cannot scan “%1”: it is not a folder on this computer.</source>
        <extracomment>%1 is the path the user gave.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Tolvex cannot scan a folder without a name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+15"/>
        <source>it does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-16"/>
        <location line="+20"/>
        <source>Tolvex cannot scan “%1”: %2.</source>
        <extracomment>%1 is the path the user gave; %2 the reason it can&apos;t be read.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Tolvex cannot scan “%1”: it is not a folder.</source>
        <extracomment>%1 is the path the user gave.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Tolvex cannot scan “%1”: you may not read it.</source>
        <extracomment>%1 is the path the user gave.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickClean</name>
    <message>
        <location filename="../src/views/cleanup/logic/QuickCleanSteps.cpp" line="+9"/>
        <source>Scan</source>
        <extracomment>A step of Quick Clean (noun or imperative, shown under a numbered circle); keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Review</source>
        <extracomment>A step of Quick Clean (a noun, the review of what was found); keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Clean</source>
        <extracomment>A step of Quick Clean (a verb or noun, the cleaning itself); keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/cleanup/logic/QuickCleanTexts.cpp" line="+16"/>
        <source>You have %1 free of %2. Tolvex only looks for files that the system and your apps can recreate.</source>
        <extracomment>%1 is the free space, %2 the disk&apos;s size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Clean %1</source>
        <extracomment>Button (verb): %1 is the amount of space to free.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Left for review</source>
        <extracomment>Shown in place of a size: the rule&apos;s items are left for the user to review.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>Quick Clean also leaves %Ln items (%1) here for you to review in Junk.</source>
        <extracomment>%Ln is the number of items left, %1 their total size.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>Holds %Ln items (%1) that Quick Clean leaves for you to review in Junk.</source>
        <extracomment>%Ln is the number of items left, %1 their total size.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 cleaned</source>
        <extracomment>%1 is the amount of space freed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is in the Trash until you empty it.</source>
        <extracomment>%1 is the amount of space now in the Trash.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>You now have %1 free.</source>
        <extracomment>%1 is the free space.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-46"/>
        <source>Emptying the Trash can’t be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>Emptying the Trash can’t be undone. It also takes %Ln items removed with Tolvex that History can still restore.</source>
        <extracomment>%Ln is the number of items that History could still restore.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+37"/>
        <source>%Ln items were in use or protected and were left untouched.</source>
        <extracomment>%Ln is the number of items left alone.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QuickLook</name>
    <message>
        <location filename="../src/views/analysis/QuickLook.cpp" line="+38"/>
        <source>No longer on disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Package</source>
        <extracomment>Kind of item in the preview: an application package (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Symbolic link</source>
        <extracomment>Kind of item in the preview (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Special file</source>
        <extracomment>Kind of item in the preview: a device, a socket or a pipe (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+106"/>
        <source>Loading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Modified %1</source>
        <extracomment>%1 is a date and time.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <location filename="../src/engines/CloudDrive.h" line="+53"/>
        <source>Not uploaded to iCloud yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/engines/Deleter.h" line="+86"/>
        <source>The folder changed since the scan, so it was left alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Left alone: it needs your review.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Only partly removed: what went is in History, and the rest stays.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/engines/DeletionHistory.cpp" line="+161"/>
        <source>The history could not be saved: %1 The items just removed can&apos;t be put back after Tolvex quits.</source>
        <extracomment>%1 is the reason the history could not be saved (a sentence).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/engines/DeletionHistory.h" line="+62"/>
        <source>Something with the same name is already at the original location. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The item in the Trash is not the one that was deleted. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The original folder is no longer where it was. The item stays in the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/engines/ExtentSharing.cpp" line="+30"/>
        <source>Not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The copies are on different disks; space can only be shared within one disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The file changed since the scan, so it was left alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file has hard links, so it was left alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The copies already share their storage.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This disk doesn&apos;t support shared copies (this file system can&apos;t share blocks between files).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/JunkRule.cpp" line="-13"/>
        <source>Caches that apps keep in ~/.cache (browsers, thumbnails, fonts), Flatpak apps in ~/.var/app and Snap apps in ~/snap. They’re rebuilt automatically; some apps may take a little longer the first time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>What the display server and your X sessions wrote (~/.local/share/xorg, ~/.xsession-errors). Only useful for diagnosing problems.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Window positions used to reopen apps the way you left them. Recreated automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Logs shared by all users. May require administrator permissions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Everything you’ve already moved to the Trash. Emptying it actually frees the space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Copies of attachments you opened. The original stays in the email.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Intermediate Xcode build products. Rebuilt when you build (the first build takes longer).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Symbols for iOS/watchOS versions. Xcode downloads them again when you connect a device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Symbols for watchOS versions. Downloaded again if needed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>iOS Simulator caches. They’re rebuilt automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Archived builds for distribution. Used to read crash reports from released versions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Packages downloaded by npm. Downloaded again when you install.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Dependencies downloaded by Gradle (Android/Java).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Downloads and builds of pip, Hugging Face, Go, Playwright, JetBrains and other tools, and Spotify’s offline songs. They may hold large models you’d have to download again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>iOS/iPadOS installers downloaded for your devices. Downloaded again if needed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Local backups of your devices. Delete them only if you have an iCloud backup or no longer need them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Installers (.deb, .rpm, .AppImage, .flatpakref, .flatpakrepo, .snap) downloaded more than a week ago. The app is usually already installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/SafetyVerdict.cpp" line="+23"/>
        <source>Root folder of the system or your user account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Folder used by the system. Tolvex empties its contents but keeps the folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Standard folder in your user account. You can delete its contents, but not the folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Application. Use Uninstall to remove its data too.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Review before deleting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Part of the system, protected by System Integrity Protection (SIP).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Core system tools.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+3"/>
        <source>System tools.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-2"/>
        <source>System libraries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>System components.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>System data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>System databases (security, updates, users).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Virtual memory and sleep image. The system manages them on its own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Protected system data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>System configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Apple components.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>System keychains: passwords and certificates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Security components.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kernel extensions. Deleting them can stop your computer from starting up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>System extensions in use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Network and system configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Privacy and permissions database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Spotlight index. To rebuild it, use Settings &gt; Spotlight.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>File system change log.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Document versions managed by the system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>System updates in progress.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Your keychains: passwords, keys and certificates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your Mail mailboxes. Manage your email from the Mail app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your Messages history.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accounts set up on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Browser sessions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Data shared by Apple apps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Apple app data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your contacts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your calendars.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Safari history, bookmarks and tabs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>App settings. Deleting them resets the apps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>iCloud Drive files. Deleting them here deletes them on all your devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Synced files (Dropbox, Google Drive, OneDrive…). They would also be deleted from the cloud.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Inside a .photoslibrary package. Deleting individual pieces corrupts it; remove the whole package if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Inside a .photolibrary package. Deleting individual pieces corrupts it; remove the whole package if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Inside a .musiclibrary package. Deleting individual pieces corrupts it; remove the whole package if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Inside a .tvlibrary package. Deleting individual pieces corrupts it; remove the whole package if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Inside a .fcpbundle package. Deleting individual pieces corrupts it; remove the whole package if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Inside a .imovielibrary package. Deleting individual pieces corrupts it; remove the whole package if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Inside a .app package. Deleting individual pieces corrupts it; remove the whole package if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Inside a .logicx package. Deleting individual pieces corrupts it; remove the whole package if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Apple app included with the system or required by it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This is Tolvex.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The app is open. Quit it before removing it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+108"/>
        <source>Your photo or music library. Manage it from its app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>App data. The app may lose settings or content if it’s still installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Shared file used by the system or a tool. May require an administrator password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Download. Make sure you don’t need it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Already in the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Personal file. Make sure you have a backup if it matters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/SafetyVerdict.h" line="+37"/>
        <source>Not a plain full path. Tolvex removes items only by their full path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>It really lies in another folder, reached through a link. Make sure you don’t need it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Reached through a link: it really lies in %1. Make sure you don’t need it.</source>
        <extracomment>%1 is the folder where the item really lies.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Installer. Once the app is installed, you rarely need it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Part of the operating system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/platform/FailureReason.cpp" line="+12"/>
        <source>No longer exists.</source>
        <extracomment>Why an operation failed: the item is gone.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/platform/FailureReason.h" line="+14"/>
        <source>No permission. Its folder can’t be changed by you, or it belongs to another user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not permitted. It belongs to another user in a shared folder, or it is locked against changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>In use: a mount point, or the file of a running program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/platform/Privileged.cpp" line="+57"/>
        <source>Only a file or a link can go to the Trash this way.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>It is too large to be copied to the Trash with the administrator’s help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+41"/>
        <source>The program to run is not given by its full path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+59"/>
        <source>It was removed, but its copy is no longer in the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/system/LaunchItemRecord.h" line="+104"/>
        <source>Unsupported file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Couldn&apos;t remove it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/system/LocalSnapshot.h" line="+30"/>
        <source>Unrecognised snapshot name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Couldn&apos;t delete the snapshot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/model/SecretFolders.cpp" line="+16"/>
        <source>Your keys and certificates. Without them you can lose access to servers, accounts and encrypted files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Your passwords and keyrings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your browser profile: saved passwords, bookmarks, history and open tabs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your mail and its accounts. Manage your email from its app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your messages and the keys that open them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/platform/Privileged.h" line="+59"/>
        <source>Cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Couldn’t ask for the administrator’s permission: nothing is running on this desktop that asks for the password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The administrator’s permission wasn’t given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The administrator’s permission can’t be asked for: pkexec isn’t installed. Install the “pkexec” package (“policykit-1” on older systems), then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The program this step runs isn’t installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The program this step runs can’t be started.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Recommendation</name>
    <message>
        <location filename="../src/engines/Recommendation.cpp" line="+98"/>
        <source>Safe junk</source>
        <extracomment>Title of a recommendation card (noun): junk that is safe to remove.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Caches, logs and leftovers that regenerate on their own. One click to clean.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Empty the Trash</source>
        <extracomment>Title of a recommendation (imperative, a button-like title).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Whatever is in the Trash still takes up space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Forgotten installers</source>
        <extracomment>Title of a recommendation (noun): old installers.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%Ln installers (%1) in Downloads older than a week.</source>
        <extracomment>%Ln is the number of installers, %1 their total size.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>iPhone/iPad backups</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>%Ln local backups of your devices. If your devices are also backed up elsewhere, you may not need them.</source>
        <extracomment>%Ln is the number of backups.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Forgotten large files</source>
        <extracomment>Title of a recommendation (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Developer artifacts</source>
        <extracomment>Title of a recommendation (noun): build outputs and caches of developer tools.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>node_modules, virtual environments and builds that can be regenerated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Downloads folder</source>
        <extracomment>Title of a recommendation (noun): the user&apos;s Downloads folder.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Review what you no longer need, sorted by size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="-30"/>
        <source>%Ln files over 500 MB unchanged for 6 months.</source>
        <extracomment>%Ln is the number of files.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Risk</name>
    <message>
        <location filename="../src/model/Risk.h" line="+18"/>
        <source>Safe</source>
        <extracomment>Risk badge (adjective) on an item: it is safe to delete; a short chip.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Review</source>
        <extracomment>Risk badge on an item: it needs a look before deleting (noun or imperative); a short chip.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Protected</source>
        <extracomment>Risk badge (adjective) on an item: Tolvex never deletes it; a short chip.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanTarget</name>
    <message>
        <location filename="../src/app/ScanTargetInfo.cpp" line="+32"/>
        <source>Entire disk</source>
        <extracomment>What a scan covers: the whole disk (noun phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Home folder</source>
        <extracomment>What a scan covers: the user&apos;s home folder (noun phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SegmentedBar</name>
    <message>
        <location filename="../src/app/components/SegmentedBar.cpp" line="+76"/>
        <source>%1: %2</source>
        <extracomment>A bar segment&apos;s tooltip; %1 is the segment&apos;s title, %2 its size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StorageBucket</name>
    <message>
        <location filename="../src/model/Classification.cpp" line="+11"/>
        <source>Applications</source>
        <extracomment>A storage category (noun, plural); a chart label.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Documents</source>
        <extracomment>A storage category (noun, plural); a chart label.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Images &amp; Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Video</source>
        <extracomment>A storage category (noun); a chart label.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Music &amp; Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Installers &amp; Archives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Developer</source>
        <extracomment>A storage category: developer tools&apos; files (noun or adjective as a label); a chart label.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>App Data</source>
        <extracomment>A storage category: applications&apos; own data (noun); a chart label.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Caches &amp; Temporary Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Trash</source>
        <extracomment>A storage category: the Trash (noun); a chart label.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>System</source>
        <extracomment>A storage category: the operating system&apos;s files (noun); a chart label.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Other</source>
        <extracomment>A storage category: everything else (noun); a chart label.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Installed applications.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PDFs, office files, text and data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Photos, pictures and design files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Movies, recordings and video projects.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Music, podcasts and sound libraries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>DEB, RPM, AppImage, ZIP… usually safe to delete after installing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>node_modules, virtual environments, Docker, toolchains and package caches.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>What apps store in ~/.config and ~/.local/share: databases, settings, containers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Caches in ~/.cache, logs and temporary files. The system and apps recreate them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Items already in the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Files of the system and shared components.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Everything that doesn’t fit another category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>What apps store in ~/.config, ~/.local/share and ~/Library: databases, settings, containers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Photos, the Photos library and design files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>DEB, RPM, AppImage, DMG, PKG, ZIP… usually safe to delete after installing.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemDataPart</name>
    <message>
        <location filename="../src/system/SystemDataPart.cpp" line="+71"/>
        <source>Swap and sleep image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Virtual memory the system writes to disk when RAM is full, plus the hibernation image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Managed by the system. Restarting the computer usually shrinks it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Temporary files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Per-app temporary files and caches kept by the system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cleared automatically on restart. Don&apos;t delete by hand while apps are running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Downloaded system assets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Apple Intelligence models, voices, dictionaries, fonts and other components the system downloads on demand.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Disable features you don&apos;t use (Apple Intelligence, extra voices) in Settings to reclaim space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>System update downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Installers for pending system updates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Install or cancel the pending update in Settings › General › Software Update.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>iOS Simulator runtimes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Simulator runtimes installed by Xcode (several GB each).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remove unused runtimes in Xcode › Settings › Components.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Spotlight index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The search index for this disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rebuild it from Settings › Spotlight if it seems too large.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Shared caches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Caches shared by all users and system services.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Usually safe to let the system manage. Tolvex&apos;s Junk view covers your own caches.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>System logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Diagnostic logs written by the system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The system rotates them automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Temporary files kept across restarts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Temporary files that programs keep between restarts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unlike /tmp, nothing empties this folder at restart, and on Debian nothing removes old files here. Remove only what the program that left it no longer needs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Downloaded packages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Package files (.deb) that apt kept after installing them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>“sudo apt-get clean” in a terminal removes them; apt downloads a package again when it needs it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Update downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Updates the software updater downloaded, waiting to be installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Install or cancel the pending updates in your software updater (Software, Discover).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Flatpak apps and runtimes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flatpak apps and the shared runtimes they run on, installed for all users.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Snap packages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Installed snaps, with the earlier revisions snapd keeps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>“sudo snap set system refresh.retain=2” keeps fewer earlier revisions from the next update on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>System journal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The logs that systemd-journald keeps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>journald trims it to its size limit (SystemMaxUse: 10 % of the file system, at most 4 GB, unless set otherwise); “sudo journalctl --vacuum-size=500M” shrinks it now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Crash reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Memory images of programs that crashed, kept to find out why.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Installed kernels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The modules of every installed kernel (the kernels themselves are in /boot).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>“sudo apt autoremove” removes the kernels the system no longer needs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Swap file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Memory the system moves to disk when RAM is full; also used for hibernation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Managed by the system. Resize it with your distribution&apos;s tools.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-43"/>
        <source>“flatpak uninstall --unused” removes the runtimes no installed app needs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The system removes them after 3 days; “coredumpctl list” shows them.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UiServices</name>
    <message>
        <location filename="../src/app/services/UiServices.cpp" line="+65"/>
        <source>Choose a Folder</source>
        <extracomment>Title of the folder chooser.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Comma-separated values (*.csv)</source>
        <extracomment>File type filter of the CSV export&apos;s save dialog.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UiText</name>
    <message>
        <location filename="../src/platform/PlatformWords.h" line="+11"/>
        <source>Show in Files</source>
        <extracomment>Menu item and button (verb): show the item in the desktop&apos;s file manager.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateSource</name>
    <message>
        <location filename="../src/app/services/UpdateSource.cpp" line="+16"/>
        <source>Tolvex was installed from the package “%1”. Your package manager updates it with the rest of your system when one of its sources offers a newer version; a package installed from a file is updated by installing the newer file the same way.</source>
        <extracomment>%1 is the Debian package&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>This copy of Tolvex was built from source in %1. To update it, get the newest source and build it again.</source>
        <extracomment>%1 is the folder the program was built in.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This copy of Tolvex was not installed from a package. To update it, build the newest source and install it the way you installed this copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Check for Updates</source>
        <extracomment>Title of the updates dialog.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finding out how Tolvex was installed…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VirtualDisk</name>
    <message>
        <location filename="../src/engines/VirtualDisk.cpp" line="+52"/>
        <source>Remove the images, containers and build cache you no longer use with the command below. If the file doesn’t shrink afterwards, Docker Desktop › Troubleshoot › Clean / Purge data resets it (that removes all images and containers).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Each virtual device keeps its own disk. Wipe its data or delete the devices you no longer use in Android Studio › Device Manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Deleting files inside the virtual machine doesn’t give the space back to your computer. Compact the disk from the app that owns it, or delete the machine there if you no longer use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Virtual disk</source>
        <extracomment>Owner shown for a virtual disk image whose application isn&apos;t known (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Volume</name>
    <message>
        <location filename="../src/platform/VolumeQuery.h" line="+27"/>
        <source>Computer</source>
        <extracomment>Name shown for the start-up disk when it has no label (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::AboutDialog</name>
    <message>
        <location filename="../src/shell/AboutDialog.cpp" line="+15"/>
        <source>Version %1</source>
        <extracomment>%1 is the version number.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Measures where the space on your disk goes and helps you get it back safely.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>About Tolvex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source>OK</source>
        <extracomment>Button: close the About box.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::AccessOnboardingView</name>
    <message>
        <location filename="../src/shell/AccessOnboardingView.cpp" line="+41"/>
        <source>Full Disk Access</source>
        <extracomment>Title: the macOS permission to read every folder (a name).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Let Tolvex see your whole disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Click “Open Settings”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Under “Full Disk Access”, turn on &lt;b&gt;Tolvex&lt;/b&gt; (or add it with +).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Scan Without Access</source>
        <extracomment>Button (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Open Settings</source>
        <extracomment>Button (verb phrase): opens the system&apos;s settings.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-34"/>
        <source>The system protects folders like Mail, Messages, Safari and app data. Without this permission sizes are incomplete and the system will ask you folder by folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>If the system asks, choose “Quit &amp;amp; Reopen”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Tolvex only reads names and sizes. Nothing leaves your computer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::AppInspector</name>
    <message>
        <location filename="../src/views/cleanup/AppDetailPane.cpp" line="+116"/>
        <source>App</source>
        <extracomment>Caption of a bar segment: the application&apos;s own files (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Data</source>
        <extracomment>Caption of a bar segment: the application&apos;s data (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Related data</source>
        <extracomment>Section title: data that belongs to the app (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No data found outside the app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source>App %1</source>
        <extracomment>The application&apos;s own size; %1 is a size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Data %1</source>
        <extracomment>The application&apos;s data size; %1 is a size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Uninstall Completely</source>
        <extracomment>Button (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Quit the app to uninstall it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::AppLeftoversView</name>
    <message>
        <location filename="../src/views/cleanup/AppLeftoversView.cpp" line="+51"/>
        <source>App Leftovers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Data in your home folder from apps that are no longer installed on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Search</source>
        <extracomment>Placeholder of the search field (verb or noun as a field label).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Comparing your app data with your installed apps…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Only the data of Flatpaks and Snaps that are gone, and folders named after an identifier (com.company.app) that don’t match any installed app, are listed. Review them: some may belong to a tool without a visible app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Identifier</source>
        <extracomment>Column header in the leftovers list; keep it short. The app&apos;s identifier.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Size</source>
        <extracomment>Column header in the leftovers list; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+78"/>
        <source>Delete…</source>
        <extracomment>Button (verb) opening the deletion sheet.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Delete App Leftovers</source>
        <extracomment>Title of the deletion sheet.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-81"/>
        <source>Leftovers</source>
        <extracomment>Accessible name of the leftovers list (noun, plural).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::AppState</name>
    <message>
        <location filename="../src/app/AppState.cpp" line="+257"/>
        <source>Data that %1 keeps. It goes with the app.</source>
        <extracomment>%1 is an application&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Uninstall %1</source>
        <extracomment>Title of the deletion sheet (verb); %1 is an application&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Data that %1 left behind when it was removed.</source>
        <extracomment>%1 is an application&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Leftovers of %1</source>
        <extracomment>Title of the deletion sheet; %1 is an application&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/AppStateDeletion.cpp" line="+265"/>
        <source>Scan again to see updated sizes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/AppStateRecommendations.cpp" line="+39"/>
        <source>Empty the Trash</source>
        <extracomment>Title of the deletion sheet (imperative).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Delete installers</source>
        <extracomment>Title of the deletion sheet (imperative).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../src/app/AppStateDeletion.cpp" line="-1"/>
        <source>%Ln items restored</source>
        <extracomment>Toast; %Ln is the number of items put back.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="-223"/>
        <source>Nothing was deleted</source>
        <extracomment>Toast after a deletion.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 freed · %2 in the Trash</source>
        <extracomment>Toast; %1 is the space freed, %2 the size moved to the Trash.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../src/app/AppStateSharing.cpp" line="+64"/>
        <source>%1 freed</source>
        <extracomment>Toast; %1 is the space freed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 moved to the Trash</source>
        <extracomment>Toast; %1 is the size moved to the Trash.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>%Ln items couldn&apos;t be deleted. Details in History.</source>
        <extracomment>Toast detail; %Ln is the number of items.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/app/AppStateSharing.cpp" line="-44"/>
        <source>No space was shared</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+11"/>
        <location line="+18"/>
        <source>%Ln items couldn&apos;t be converted. Details in History.</source>
        <extracomment>Toast detail; %Ln is the number of items.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="-8"/>
        <source>These copies already share space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The system stores them only once, so there is nothing to reclaim.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 reclaimed</source>
        <extracomment>Toast; %1 is the space reclaimed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%Ln copies now share space with their original. Every file is still where it was.</source>
        <extracomment>Toast detail; %Ln is the number of copies.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Nothing was removed</source>
        <extracomment>Toast after removing local copies.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%Ln files couldn&apos;t be removed from this computer. Details in History.</source>
        <extracomment>Toast detail; %Ln is the number of files.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The files are still in iCloud and download again when you open them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/StoreNotice.cpp" line="+17"/>
        <source>Some of Tolvex’s records couldn’t be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kept as %1 in Tolvex’s folder. New records start now.</source>
        <extracomment>%1 is the name the damaged file was kept under.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>A setting couldn’t be saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tolvex couldn’t write its settings file; the disk may be full. The change holds until Tolvex quits.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ApplicationsView</name>
    <message>
        <location filename="../src/views/cleanup/ApplicationsView.cpp" line="+140"/>
        <location line="+29"/>
        <source>Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-28"/>
        <source>Every app along with the data it keeps in your home folder: settings, caches, app data…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Measuring apps and their data…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>App</source>
        <extracomment>Column header in the applications list; keep it short. The application (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>App</source>
        <comment>size</comment>
        <extracomment>Column header in the applications list: the size of the application itself, beside its data&apos;s; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Last Used</source>
        <extracomment>Column header in the applications list; keep it short. When the app was last opened.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Running</source>
        <extracomment>Badge on an application (adjective): it is running now.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Select an app</source>
        <extracomment>Empty inspector: the user is asked to pick an app.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Search apps</source>
        <extracomment>Placeholder of the search field.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Hide system apps</source>
        <extracomment>Check box (verb phrase): leave out the system&apos;s own apps.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Unused for 3 months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+110"/>
        <source>Uninstall…</source>
        <extracomment>Button (verb) opening the uninstall sheet.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-136"/>
        <source>Search</source>
        <extracomment>Accessible name of the search field (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/cleanup/logic/AppList.cpp" line="+92"/>
        <source>No applications found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Applications are found through the desktop’s menu entries: Flatpak and Snap applications, AppImages and those of the system’s packages. None could be read here. After installing one, choose Refresh.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the search “%1”</source>
        <extracomment>Named in a list of active filters; %1 is what the user typed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>“Hide system apps”</source>
        <extracomment>Named in a list of active filters: the check box of that name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>“Unused for 3 months”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No application matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>All %n applications are left out by %1. Change or clear the filters to see them.</source>
        <extracomment>%n is the number of applications; %1 the list of filters (&apos;the search “x” and “Hide system apps”&apos;).</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 · %2</source>
        <extracomment>Header line: %1 is the number of apps (&apos;12 apps&apos;), %2 their total size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%Ln apps</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>v%1</source>
        <extracomment>An application&apos;s version in its caption line (&quot;v2.1&quot;); %1 is the version as the application gives it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>App Store</source>
        <extracomment>In an application&apos;s caption line: it came from the Mac&apos;s App Store.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>System</source>
        <extracomment>In an application&apos;s caption line: it came with the operating system (an adjective-like tag).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Installed with Flatpak. Remove it in your software centre or with “flatpak uninstall”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Installed as a Snap. Remove it in your software centre or with “snap remove”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Installed for the whole system. The package list couldn’t be read, so Tolvex can’t tell which package it came from, and doesn’t uninstall it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Installed by the system’s package manager: remove the package “%1” with it.</source>
        <extracomment>%1 is the Debian package&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Installed for every user: Tolvex doesn’t uninstall it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Apple app: Tolvex doesn’t uninstall it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Never / unknown</source>
        <extracomment>When an app was last used: never, or not known.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::AutomationSettings</name>
    <message>
        <location filename="../src/shell/AutomationSettings.cpp" line="+44"/>
        <source>Clean safe junk automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Last run</source>
        <extracomment>Label of a settings row (noun phrase): when the automatic clean last ran.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Warn me when free space drops below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Cleaning…</source>
        <extracomment>Button text while the clean runs.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Run Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-76"/>
        <source>Only caches, logs, saved window state and Xcode build data — files that regenerate on their own. Never the Trash, Downloads or anything marked Review. Runs while Tolvex is open or in the tray.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Only app caches and logs — files that regenerate on their own. Never the Trash, Downloads or anything marked Review. Runs while Tolvex is open or in the tray.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/logic/SettingsChoices.cpp" line="-1"/>
        <source>Never</source>
        <extracomment>Low-space warning choice: never warn (adverb).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::BackgroundServices</name>
    <message>
        <location filename="../src/app/services/BackgroundServices.cpp" line="+165"/>
        <source>Only %1 free. Open Tolvex to see what&apos;s taking up space.</source>
        <extracomment>Notification; %1 is the free space.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Tolvex couldn’t finish cleaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%Ln items were removed only in part: what went is in History, and the rest stays.</source>
        <extracomment>Notification; %Ln is the number of items removed only in part.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Tolvex cleaned %1</source>
        <extracomment>Notification title; %1 is the space freed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Caches, logs and other regenerable files. Everything else was left untouched.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 left %2 behind</source>
        <extracomment>Notification; %1 is an application&apos;s name, %2 a size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-87"/>
        <source>Your computer is running out of space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+88"/>
        <source>Open Tolvex to review and remove what it left on your computer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::BiggestFoldersCard</name>
    <message>
        <location filename="../src/views/analysis/BiggestFoldersCard.cpp" line="+27"/>
        <source>Largest folders</source>
        <extracomment>Card title (noun phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>No folder over %1 to list</source>
        <extracomment>%1 is a size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>Folders are listed here when they hold more than %1 and lie at least %n levels inside what was scanned. Open Explorer to see every folder of this scan.</source>
        <extracomment>%1 is a size; %n the number of folder levels below the scanned folder.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::Breadcrumbs</name>
    <message>
        <location filename="../src/views/analysis/Breadcrumbs.cpp" line="+79"/>
        <source>Back</source>
        <extracomment>Button tooltip (verb): go back to the previous folder.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ChangeRow</name>
    <message>
        <location filename="../src/views/analysis/ChangeRow.cpp" line="+86"/>
        <source>Show in Explorer</source>
        <extracomment>Menu item (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>New</source>
        <extracomment>Badge (adjective) on a folder that did not exist at the earlier scan; a short chip.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Removed</source>
        <extracomment>Badge (adjective): the folder is gone since the earlier scan; a short chip.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/analysis/logic/ChangesComparison.cpp" line="+53"/>
        <source>Other items in %1</source>
        <extracomment>%1 is a folder&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ChangesCard</name>
    <message>
        <location filename="../src/views/analysis/ChangesCard.cpp" line="+130"/>
        <location line="+35"/>
        <source>What changed</source>
        <extracomment>Card title (noun phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-27"/>
        <source>Scan Entire Disk</source>
        <extracomment>Button (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Choose the earlier scan to compare with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+56"/>
        <source>No folder changed by more than 100 MB between these two scans.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/analysis/logic/ChangesComparison.cpp" line="+20"/>
        <source>Tolvex remembers each scan. After the second one you’ll see exactly which folders grew in between.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>First measurement saved %1. Scan again another day and Tolvex will show exactly which folders grew.</source>
        <extracomment>%1 is a date.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Since %1</source>
        <extracomment>%1 is the date of the earlier scan.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>from %1 to %2 scanned</source>
        <extracomment>%1 and %2 are the sizes scanned at the earlier and the latest scan.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::CloudView</name>
    <message>
        <location filename="../src/views/cleanup/CloudView.cpp" line="+31"/>
        <source>iCloud Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Reading iCloud Drive…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Downloaded copies taking up disk space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Can be freed</source>
        <extracomment>Column or section title: space that can be freed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Already safe in iCloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Only in iCloud</source>
        <extracomment>Section title: files that are in iCloud only (not downloaded).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Nothing is deleted: the files stay in iCloud and on your other devices, and download again when you open them. You’ll need an internet connection to open them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Remove Downloads</source>
        <extracomment>Button (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cancel</source>
        <extracomment>Button (verb).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Remove Downloads…</source>
        <extracomment>Button (verb phrase) opening a confirmation.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Nothing big is downloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-225"/>
        <source>Files iCloud keeps downloaded on this computer. Remove the download and they stay in iCloud, ready to download again when you open them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+89"/>
        <source>On this computer</source>
        <extracomment>Section title: files downloaded to this computer.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Takes no space on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+118"/>
        <source>iCloud Drive isn’t in use on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Linux has no iCloud Drive, so no iCloud files are kept on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>iCloud Drive is using very little space on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-119"/>
        <source>Files</source>
        <extracomment>Column header (noun, plural): a count of files.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+41"/>
        <source>Remove the downloads of %Ln files?</source>
        <extracomment>Confirmation question; %Ln is the number of files.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/engines/CloudDrive.cpp" line="+106"/>
        <source>Files at the top of iCloud Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/cleanup/CloudList.cpp" line="+26"/>
        <source>Still uploading</source>
        <extracomment>Badge: the file is still being uploaded.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Its download can be removed once iCloud has the whole file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+102"/>
        <source>Collapse</source>
        <extracomment>Accessible action (verb): fold a group.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Expand</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../src/views/cleanup/logic/CloudSelection.cpp" line="+89"/>
        <source>%Ln downloaded files</source>
        <extracomment>%Ln is the number of files downloaded.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 · %2 more only in iCloud</source>
        <extracomment>%1 is a count of files (&apos;3 downloaded files&apos;), %2 a size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>… and %Ln more</source>
        <extracomment>End of a shortened list; %Ln is the number of items not listed.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::CompositionCard</name>
    <message>
        <location filename="../src/views/analysis/CompositionCard.cpp" line="+73"/>
        <source>Where your space goes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+80"/>
        <source>File system overhead, snapshots and folders without access.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-1"/>
        <location filename="../src/views/analysis/logic/Composition.cpp" line="+49"/>
        <source>The system and other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/analysis/logic/Composition.cpp" line="+12"/>
        <source>Total</source>
        <extracomment>Label (noun): the whole of the disk&apos;s categories.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::CompositionDonut</name>
    <message>
        <location filename="../src/views/analysis/CompositionDonut.cpp" line="+76"/>
        <source>Categories</source>
        <extracomment>Accessible name of the category chart (noun, plural).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+69"/>
        <source>%1, %2</source>
        <extracomment>Accessible text of a chart slice; %1 is the category, %2 its size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ConfirmDeletionDialog</name>
    <message>
        <location filename="../src/shell/ConfirmDeletionDialog.cpp" line="+234"/>
        <source>Cancel</source>
        <extracomment>Button (verb).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+33"/>
        <source>These will be deleted permanently. They can&apos;t be recovered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-3"/>
        <source>They&apos;ll go to the Trash (regenerable caches are deleted directly). You can undo this from History.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-80"/>
        <source>Items to delete</source>
        <extracomment>The name a screen reader gives the deletion sheet&apos;s list of the items it would delete or keep.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+86"/>
        <source>These will be deleted permanently, except those a link led to: they go to the Trash, and you can undo that from History.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete Permanently</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Delete</source>
        <extracomment>Button (verb phrase): delete without the Trash.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Total: %1</source>
        <extracomment>%1 is the total size to delete.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="-79"/>
        <source>I’ve reviewed the %Ln items marked &lt;b&gt;Review&lt;/b&gt; and want to delete them</source>
        <extracomment>Check box; %Ln is the number of items marked Review (the badge&apos;s word, in bold).</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+12"/>
        <source>%Ln protected items won’t be touched.</source>
        <extracomment>%Ln is the number of protected items.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ConfirmDeletionModel</name>
    <message numerus="yes">
        <location filename="../src/shell/ConfirmDeletionModel.cpp" line="+64"/>
        <source>%Ln · %1</source>
        <extracomment>A group&apos;s header in the deletion sheet, beside its Safe, Review or Protected badge: %Ln is how many items the group holds, %1 their total size (&quot;3 · 1.5 GB&quot;).</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%1: %Ln items, %2</source>
        <extracomment>What a screen reader reads for a group&apos;s header in the deletion sheet: %1 is the group&apos;s risk (Safe, Review or Protected), %Ln how many items it holds, %2 their total size.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+79"/>
        <source>Reached through a link: %1</source>
        <extracomment>%1 is the folder where the item really lies.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Goes to the Trash, as a link led to it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1, %2</source>
        <extracomment>What a screen reader reads for an item of the deletion sheet with no reason given: %1 is its name, %2 its size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1, %2: %3</source>
        <extracomment>What a screen reader reads for an item of the deletion sheet: %1 is its name, %2 its size, %3 the reason it is safe to delete, to review, or protected.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::DeveloperView</name>
    <message>
        <location filename="../src/views/cleanup/DeveloperView.cpp" line="+40"/>
        <location filename="../src/views/cleanup/DevItemTable.cpp" line="+144"/>
        <source>Developer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Scan your disk (or your home folder) to find node_modules and virtual environments in your projects.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Looking for developer artifacts…</source>
        <extracomment>Shown while the Developer screen looks through the scan for its rows.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Delete…</source>
        <extracomment>Button (verb) opening the deletion sheet.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Clean Developer Artifacts</source>
        <extracomment>Title of the deletion sheet (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-88"/>
        <source>Dependencies and build artifacts that can be regenerated: node_modules, virtual environments, build output, package caches.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::DiskFooter</name>
    <message>
        <location filename="../src/shell/Sidebar.cpp" line="+176"/>
        <source>%1 free</source>
        <extracomment>%1 is the free space on the disk.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::DoneStage</name>
    <message>
        <location filename="../src/views/cleanup/DoneStage.cpp" line="+61"/>
        <source>See What Else Is Using Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Done</source>
        <extracomment>A step&apos;s state, or the title of the last stage: the clean is finished (adjective).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::DuplicatesView</name>
    <message>
        <location filename="../src/views/cleanup/DuplicatesView.cpp" line="+40"/>
        <source>Sharing space…</source>
        <extracomment>Progress text while copies are made to share space.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/cleanup/DuplicatesList.cpp" line="+242"/>
        <location filename="../src/views/cleanup/DuplicatesView.cpp" line="+31"/>
        <source>Duplicates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/cleanup/DuplicatesView.cpp" line="+1"/>
        <source>Byte-for-byte identical files (SHA-256). Delete the extra copies, or keep them all and let them share the same space on disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Find Duplicates</source>
        <extracomment>Button (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Comparing contents…</source>
        <extracomment>Progress text.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Select All Copies</source>
        <extracomment>Button (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+42"/>
        <source>No duplicates found: no two files of 1 MB or more in this scan have the same contents.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Scan your disk first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Duplicates are found among the files from the last scan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Delete Duplicate Copies</source>
        <extracomment>Title of the deletion sheet (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Keep at least one copy in each group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Delete…</source>
        <extracomment>Button (verb) opening the deletion sheet.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keep Both, Share Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Keeps every file where it is and stores identical ones only once (shared copies). Editing one later doesn’t change the other.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-92"/>
        <source>Click “Find Duplicates” to get started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/cleanup/DuplicatesList.cpp" line="-207"/>
        <source>Shares space</source>
        <extracomment>Badge: the copy shares its storage with another one; a short chip.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This copy is stored only once on disk together with another one, so it takes no extra space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+114"/>
        <location line="+56"/>
        <source>Suggested original</source>
        <extracomment>Badge: the copy Tolvex suggests keeping; a short chip.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/cleanup/logic/DuplicateSelection.cpp" line="+68"/>
        <source>%1 · %2 recoverable</source>
        <extracomment>%1 is a count of groups (&apos;3 groups&apos;), %2 a size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%Ln groups</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%Ln copies · %1 each</source>
        <extracomment>%Ln is the number of copies, %1 the size of each.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ExclusionsSettings</name>
    <message>
        <location filename="../src/shell/ExclusionsSettings.cpp" line="+56"/>
        <source>Folders and files Tolvex never scans or suggests deleting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Excluded folders and files</source>
        <extracomment>Accessible name of the list of what scans skip.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Add a Folder…</source>
        <extracomment>Button (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remove</source>
        <extracomment>Button (verb).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Exclude</source>
        <extracomment>Button of the folder chooser (verb): exclude the chosen folder.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>That folder can’t be excluded: its path holds a line break or characters that aren’t text, so it can’t be stored in the list.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ExplorerView</name>
    <message>
        <location filename="../src/views/analysis/ExplorerView.cpp" line="+40"/>
        <source>Name</source>
        <extracomment>Column header in the Explorer&apos;s list; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Size</source>
        <extracomment>Column header in the Explorer&apos;s list; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%</source>
        <extracomment>Column header in the Explorer&apos;s list; keep it short. The share of the parent folder&apos;s size; a narrow column.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Files</source>
        <extracomment>Column header in the Explorer&apos;s list; keep it short. A count of files (noun, plural).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Category</source>
        <extracomment>Column header in the Explorer&apos;s list; keep it short. The storage category.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Modified</source>
        <extracomment>Column header in the Explorer&apos;s list; keep it short. The date of last change.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Risk</source>
        <extracomment>Column header in the Explorer&apos;s list; keep it short. The risk badge.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+144"/>
        <source>List</source>
        <extracomment>View switch (noun): the list view.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Map</source>
        <extracomment>View switch (noun): the map view (a sunburst chart).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Items</source>
        <extracomment>Accessible name of the item list (noun, plural).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/analysis/logic/NodeLists.cpp" line="-34"/>
        <source>“%1” is excluded from scans</source>
        <extracomment>Toast; %1 is a folder&apos;s path.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>You can take it out of the list in Settings, under Exclusions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Also: %1 directly in this folder · %2</source>
        <extracomment>%1 is a count of small files (&apos;12 small files&apos;), %2 their size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%Ln small files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>%Ln files</source>
        <extracomment>%Ln is the number of files.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/views/analysis/NodeTable.cpp" line="+27"/>
        <source>No permission to read this folder.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::FileListScreen</name>
    <message>
        <location filename="../src/views/analysis/FileListScreen.cpp" line="+196"/>
        <source>Export Failed</source>
        <extracomment>Title of an error box.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The list could not be saved to “%1”: %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the reason.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/analysis/logic/FileLists.cpp" line="+166"/>
        <source>the search</source>
        <extracomment>Named in a list of filters that leave every file out (&apos;left out by the search and the age&apos;).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the minimum size</source>
        <extracomment>Named in a list of filters that leave every file out.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the age</source>
        <extracomment>Named in a list of filters that leave every file out.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the category</source>
        <extracomment>Named in a list of filters that leave every file out.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the kinds</source>
        <extracomment>Named in a list of filters that leave every file out.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the folder</source>
        <extracomment>Named in a list of filters that leave every file out.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No file matches the filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Every file this scan recorded is left out by %1 above. Change or clear the filters to see files.</source>
        <extracomment>%1 is a list of filters (&apos;the search and the age&apos;).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No files of this kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The scan found no file of the kind “%1”. Choose another kind above, or scan another folder.</source>
        <extracomment>%1 is a kind of file.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No file of this kind over 512 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Every file of the kind “%1” in this scan is smaller than 512 KB: they count toward the totals but are not listed one by one.</source>
        <extracomment>%1 is a kind of file.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No file over 512 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The scan found no file over 512 KB, or they have been removed since. Scan a larger folder to see its big files.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::FilesTable</name>
    <message>
        <location filename="../src/views/analysis/FilesTable.cpp" line="+21"/>
        <source>Name</source>
        <extracomment>Column header in the files list; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Size</source>
        <extracomment>Column header in the files list; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kind</source>
        <extracomment>Column header in the files list; keep it short. The file&apos;s kind (its extension).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Category</source>
        <extracomment>Column header in the files list; keep it short. The storage category.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Modified</source>
        <extracomment>Column header in the files list; keep it short. The date of last change.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Last opened</source>
        <extracomment>Column header in the files list; keep it short. When the file was last opened.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Risk</source>
        <extracomment>Column header in the files list; keep it short. The risk badge.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Files</source>
        <extracomment>Accessible name of the files list (noun, plural).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::FilterBar</name>
    <message>
        <location filename="../src/views/analysis/FilterBar.cpp" line="+176"/>
        <source>All categories</source>
        <extracomment>Filter choice: no category filter.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+42"/>
        <source>CSV</source>
        <extracomment>Button text: the file format&apos;s name; short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Export to CSV</source>
        <extracomment>Button tooltip (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Search by name (use / to search paths)</source>
        <extracomment>Placeholder of the search field.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Search by name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Search</source>
        <extracomment>Accessible name of the search field (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/analysis/logic/FileLists.cpp" line="-124"/>
        <source>Any size</source>
        <extracomment>Size filter choice: no minimum size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&gt; 1 MB</source>
        <extracomment>Size filter choice: files larger than this.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&gt; 10 MB</source>
        <extracomment>Size filter choice.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&gt; 100 MB</source>
        <extracomment>Size filter choice.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&gt; 500 MB</source>
        <extracomment>Size filter choice.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&gt; 1 GB</source>
        <extracomment>Size filter choice.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&gt; 5 GB</source>
        <extracomment>Size filter choice.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&gt; %1</source>
        <extracomment>Size filter choice set by hand: files larger than %1 (a size such as &quot;250 MB&quot;).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Any date</source>
        <extracomment>Age filter choice: any age.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unchanged &gt; 1 month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&gt; 3 months</source>
        <extracomment>Age filter choice: unchanged for more than 3 months.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&gt; 6 months</source>
        <extracomment>Age filter choice.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&gt; 1 year</source>
        <extracomment>Age filter choice.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&gt; 2 years</source>
        <extracomment>Age filter choice.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <source>%1 · %2</source>
        <extracomment>%1 is a count of files (&apos;12 files&apos;), %2 their size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%Ln files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ForecastCard</name>
    <message>
        <location filename="../src/views/analysis/ForecastCard.cpp" line="+77"/>
        <source>Learning how your disk fills up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tolvex notes your free space about once an hour while it’s open or in the tray. After two days it can estimate when the disk would fill up.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::FullDiskAccessBanner</name>
    <message>
        <location filename="../src/app/screen/FullDiskAccessBanner.cpp" line="+47"/>
        <source>Grant Full Disk Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Open Privacy Settings</source>
        <extracomment>Button (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>I’ve Done It</source>
        <extracomment>Button: the user says the permission was given.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-21"/>
        <source>Without it, the system hides folders like Mail, Safari and app containers from Tolvex, so sizes come out incomplete. Tolvex never sends anything off your computer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::GeneralSettings</name>
    <message>
        <location filename="../src/shell/GeneralSettings.cpp" line="+46"/>
        <source>Appearance</source>
        <extracomment>Label of a settings row (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>System follows your desktop’s light or dark style, and changes with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete permanently instead of using the Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Recommended off: anything in the Trash can be restored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open Tolvex at login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Show free space in the tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Tell me when an app I remove leaves files behind</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::HistoryView</name>
    <message>
        <location filename="../src/views/cleanup/HistoryView.cpp" line="+56"/>
        <source>“%1” wasn’t restored. %2</source>
        <extracomment>%1 is an item&apos;s name, %2 the reason.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+38"/>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-37"/>
        <source>Everything Tolvex has deleted. Anything still in the Trash can be restored to its original location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Clear History</source>
        <extracomment>Button (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Couldn’t be deleted in the last operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>No deletions recorded</source>
        <extracomment>Empty state.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>What Tolvex moves to the Trash or deletes is listed here, and whatever is still in the Trash can be put back from this list. Clearing the list deletes no file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/cleanup/HistoryTable.cpp" line="+32"/>
        <source>Date</source>
        <extracomment>Column header in History; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Item</source>
        <extracomment>Column header in History; keep it short. What was removed (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Size</source>
        <extracomment>Column header in History; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Method</source>
        <extracomment>Column header in History; keep it short. How it was removed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Restore</source>
        <extracomment>Button (verb): put the item back.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/cleanup/logic/HistoryRows.cpp" line="+24"/>
        <source>Restored</source>
        <extracomment>How an item was removed, later put back (adjective); a cell.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Trash</source>
        <extracomment>How an item was removed: moved to the Trash (noun); a cell.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Deleted</source>
        <extracomment>How an item was removed: deleted for good (adjective); a cell.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Partly deleted</source>
        <extracomment>How an item was removed: deleted for good, though only in part (adjective); a cell.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::IdleStage</name>
    <message>
        <location filename="../src/views/cleanup/IdleStage.cpp" line="+69"/>
        <source>Free up space safely</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Never touches the system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>You review before anything is cleaned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Everything stays on your computer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::JunkListModel</name>
    <message>
        <location filename="../src/views/cleanup/JunkList.cpp" line="+167"/>
        <source>Collapse</source>
        <extracomment>Accessible action (verb): fold a group.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Expand</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::JunkView</name>
    <message>
        <location filename="../src/views/cleanup/JunkView.cpp" line="+31"/>
        <source>Searching…</source>
        <extracomment>Progress text.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/cleanup/JunkList.cpp" line="+229"/>
        <location filename="../src/views/cleanup/JunkView.cpp" line="+14"/>
        <source>Junk</source>
        <extracomment>Accessible name of the junk list (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/cleanup/JunkView.cpp" line="+0"/>
        <source>Everything Quick Clean checks, item by item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Scan Again</source>
        <extracomment>Button (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+90"/>
        <source>Clean Junk</source>
        <extracomment>Title of the deletion sheet (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Clean…</source>
        <extracomment>Button (verb) opening the deletion sheet.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../src/views/cleanup/logic/JunkSelection.cpp" line="+94"/>
        <source>%Ln items</source>
        <extracomment>%Ln is the number of items.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>… and %Ln more</source>
        <extracomment>End of a shortened list; %Ln is the number of items not listed.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::LargeFilesView</name>
    <message>
        <location filename="../src/views/analysis/LargeFilesView.cpp" line="+20"/>
        <source>Large &amp; Old</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Every scanned file. Sort by any column and combine filters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/analysis/logic/CsvExport.cpp" line="+99"/>
        <source>Tolvex-files</source>
        <extracomment>File name of the CSV export (without extension); keep it a file name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::LaunchItemList</name>
    <message>
        <location filename="../src/views/cleanup/LaunchItemList.cpp" line="+452"/>
        <source>Copy Label</source>
        <extracomment>Menu item (verb phrase): copy the item&apos;s label.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::LoginItemsView</name>
    <message>
        <location line="-153"/>
        <location filename="../src/views/cleanup/LoginItemsView.cpp" line="+88"/>
        <source>Login Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/cleanup/LoginItemsView.cpp" line="+1"/>
        <source>Programs and services that start with your computer. Removing one stops it from starting; the app itself stays installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Open Login Items Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Reading login items…</source>
        <extracomment>Progress text.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/system/LaunchItem.cpp" line="+66"/>
        <source>Your login items</source>
        <extracomment>Group title (noun phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Login items for all users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Services</source>
        <extracomment>Group title (noun, plural): system services that run always.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/system/LaunchItem.h" line="+37"/>
        <source>“%1” won&apos;t start automatically any more. Its file is in the Trash.</source>
        <extracomment>%1 is a login item&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>“%1” won&apos;t start automatically any more.</source>
        <extracomment>%1 is a login item&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/cleanup/logic/LoginItemsContent.cpp" line="+37"/>
        <source>App removed</source>
        <extracomment>Badge: the item&apos;s application is no longer installed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>At login</source>
        <extracomment>Badge: the item starts when the user logs in.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Always running</source>
        <extracomment>Badge: the item runs all the time.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Remove</source>
        <extracomment>Button (verb).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remove…</source>
        <extracomment>Button (verb): asks the administrator&apos;s permission first.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Details: %1</source>
        <extracomment>%1 is the item&apos;s program and arguments.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::MainWindow</name>
    <message>
        <location filename="../src/shell/MainWindow.cpp" line="+102"/>
        <source>Scan</source>
        <extracomment>Accessible name of the Scan button (verb).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&amp;Scan</source>
        <extracomment>Menu title (noun or verb: the menu of scans). &amp; marks the access key.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+33"/>
        <source>&amp;Help</source>
        <extracomment>Menu title. &amp; marks the access key.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-31"/>
        <source>Scan Entire &amp;Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Scan &amp;Home Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Choose Folder…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Quick Clean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>S&amp;ettings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Q&amp;uit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Check for &amp;Updates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-4"/>
        <source>&amp;About Tolvex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Undo</source>
        <extracomment>Menu item (verb).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::MapSidePanel</name>
    <message>
        <location filename="../src/views/analysis/MapSidePanel.cpp" line="+177"/>
        <source>Largest items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Hover to inspect, click a ring to open a folder, click the centre to go up.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::MenuBarExtra</name>
    <message>
        <location filename="../src/shell/MenuBarExtra.cpp" line="+91"/>
        <source>Open Tolvex</source>
        <extracomment>Tray menu item (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show Free Space…</source>
        <extracomment>Tray menu item (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Quit</source>
        <extracomment>Tray menu item (verb).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Tolvex: %1 free</source>
        <extracomment>Tray tooltip; %1 is the free space.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Tolvex: Free Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Tolvex is still running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>It keeps watching your disk&apos;s free space. Open Tolvex again from the applications menu to bring its window back; Quit in its Scan menu ends it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::MenuBarPanel</name>
    <message>
        <location filename="../src/shell/MenuBarPanel.cpp" line="+82"/>
        <source>Open Trends</source>
        <extracomment>Button (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Quick Clean…</source>
        <extracomment>Button (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Open Tolvex</source>
        <extracomment>Button (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quit</source>
        <extracomment>Button (verb).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/shell/logic/MenuBarText.cpp" line="+28"/>
        <source>%1 free of %2</source>
        <extracomment>%1 is the free space, %2 the disk&apos;s size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>+ %1 purgeable</source>
        <extracomment>%1 is the purgeable space.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 left %2 behind</source>
        <extracomment>%1 is an application&apos;s name, %2 a size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Auto-clean %1: %2</source>
        <extracomment>%1 is the schedule (&apos;every week&apos;), %2 when it last ran.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::NodeContextMenu</name>
    <message>
        <location filename="../src/views/analysis/NodeContextMenu.cpp" line="+20"/>
        <location line="+75"/>
        <source>Delete Items</source>
        <extracomment>Title of the deletion sheet (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-40"/>
        <source>Open</source>
        <extracomment>Menu item (verb): open the file with its application.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Open in Explorer</source>
        <extracomment>Menu item (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Copy Path</source>
        <extracomment>Menu item (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Exclude from Scans</source>
        <extracomment>Menu item (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Delete…</source>
        <extracomment>Menu item (verb) opening the deletion sheet.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-43"/>
        <source>Preview</source>
        <extracomment>Menu item (verb or noun): show a quick preview.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+38"/>
        <source>This path cannot be stored in the list of exclusions.</source>
        <extracomment>Tooltip of the disabled &quot;Exclude from Scans&quot; menu item. The item may be a file or a folder whose name holds a line break or bytes that are not text, which the list cannot keep.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>Delete %Ln Items…</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::OverviewView</name>
    <message>
        <location filename="../src/views/analysis/OverviewView.cpp" line="+98"/>
        <source>Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Tolvex keeps the last scan between sessions. Rescan to see the latest sizes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../src/views/analysis/logic/OverviewStats.cpp" line="+16"/>
        <source>%Ln files</source>
        <extracomment>%Ln is the number of files.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 · %2</source>
        <extracomment>%1 is a count of files (&apos;12 files&apos;), %2 a size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 · %2 in less than 0.1 s</source>
        <extracomment>%1 is a count of files, %2 a size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 · %2 in %3 s</source>
        <extracomment>%1 is a count of files, %2 a size, %3 a number of seconds.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Scanned %1</source>
        <extracomment>%1 is a relative date (&apos;2 days ago&apos;).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Used</source>
        <extracomment>Tile title (adjective/noun): the space used; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>of %1 · %2</source>
        <extracomment>Tile caption; %1 is the disk&apos;s size, %2 the share used.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Free</source>
        <extracomment>Tile title (adjective/noun): the free space; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Available right now</source>
        <extracomment>Tile caption.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Purgeable</source>
        <extracomment>Tile title (adjective): space the system can free by itself; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The system frees this on its own when needed (caches)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 without access</source>
        <extracomment>%1 is a count of folders (&apos;3 folders&apos;).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <location line="+2"/>
        <source>%Ln folders</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scanned</source>
        <extracomment>Tile title (adjective/past participle): what the last scan covered; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::PendingScreen</name>
    <message>
        <location filename="../src/app/screen/PendingScreen.cpp" line="+25"/>
        <source>Folder explorer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Large and old files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Files by type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Scan your disk first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>What’s taking up your disk?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Browse folder by folder sorted by size, like a file manager that shows what everything really takes up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Scan your disk to list every file over 512 KB, with filters for size, date, type and category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Videos, photos, documents, installers, archives… Scan your disk to see them grouped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Duplicates are found among the files from the last scan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tolvex measures your whole disk (real size on disk, without counting hard links twice) and breaks it down by category, folder and file type.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::QuickCleanView</name>
    <message>
        <location filename="../src/views/cleanup/QuickCleanView.cpp" line="+41"/>
        <source>Looking for files you don’t need…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Caches, logs, the Trash, old installers…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cleaning…</source>
        <extracomment>Progress text.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Only the safe items you selected are removed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::RecommendationsCard</name>
    <message>
        <location filename="../src/views/analysis/RecommendationsCard.cpp" line="+29"/>
        <source>Recommendations</source>
        <extracomment>Card title (noun, plural).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Nothing urgent. Nice work!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::RemovedAppBanner</name>
    <message>
        <location filename="../src/shell/RemovedAppBanner.cpp" line="+49"/>
        <source>Not Now</source>
        <extracomment>Button: dismiss the banner for now.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Review and Remove…</source>
        <extracomment>Button (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>%1 was removed, but left %2 behind</source>
        <extracomment>%1 is an application&apos;s name, %2 a size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ReviewStage</name>
    <message>
        <location filename="../src/views/cleanup/ReviewStage.cpp" line="+68"/>
        <source>ready to clean</source>
        <extracomment>Caption under the size found (&apos;1.2 GB ready to clean&apos;); lower case.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Start Over</source>
        <extracomment>Button (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>See Details</source>
        <extracomment>Button (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-22"/>
        <source>Your computer is clean. No junk found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ScanButton</name>
    <message>
        <location filename="../src/views/cleanup/ScanButton.cpp" line="+21"/>
        <source>Scan</source>
        <extracomment>The big round button (verb); short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ScanPrompt</name>
    <message>
        <location filename="../src/app/screen/ScanPrompt.cpp" line="+142"/>
        <source>Loading your last scan…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Scan Entire Disk</source>
        <extracomment>Button (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Home Folder Only</source>
        <extracomment>Button: scan only the home folder.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+15"/>
        <source>%Ln files</source>
        <extracomment>%Ln is the number of files.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ScanToolbar</name>
    <message>
        <location filename="../src/shell/ScanToolbar.cpp" line="+27"/>
        <source>%1 · %2</source>
        <extracomment>Scan progress; %1 is a count of files (&apos;12 files&apos;), %2 a size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Stop</source>
        <extracomment>Button (verb): stop the scan.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Scan: %1</source>
        <extracomment>%1 is what the scan covers (&apos;Entire disk&apos;).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Rescan</source>
        <extracomment>Button (verb): scan again.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+8"/>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="-125"/>
        <source>%Ln files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Entire &amp;Disk</source>
        <extracomment>Menu item: scan the whole disk. &amp; marks the access key.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Home Folder</source>
        <extracomment>Menu item: scan the home folder.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Choose Folder…</source>
        <extracomment>Menu item (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::SelectionBar</name>
    <message>
        <location filename="../src/app/components/SelectionBar.cpp" line="+40"/>
        <source>Deselect</source>
        <extracomment>Button (verb): clear the selection.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Delete…</source>
        <extracomment>Button (verb) opening the deletion sheet.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../src/app/UiText.h" line="+51"/>
        <source>%Ln selected</source>
        <extracomment>%Ln is the number of selected rows.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::SettingsWindow</name>
    <message>
        <location filename="../src/shell/SettingsWindow.cpp" line="+26"/>
        <source>Settings</source>
        <extracomment>Window title (noun, plural).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>General</source>
        <extracomment>Settings tab (adjective used as a noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Automation</source>
        <extracomment>Settings tab (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Exclusions</source>
        <extracomment>Settings tab (noun, plural): folders scans leave out.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::Sidebar</name>
    <message>
        <location filename="../src/shell/Sidebar.cpp" line="-110"/>
        <source>Sections</source>
        <extracomment>Accessible name of the sidebar.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-33"/>
        <source>Simple</source>
        <extracomment>Sidebar group heading (adjective): the simple screen.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Analyze</source>
        <extracomment>Sidebar group heading (verb or noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Apps</source>
        <extracomment>Sidebar group heading (noun, plural).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Clean Up</source>
        <extracomment>Sidebar group heading (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::SpaceChart</name>
    <message>
        <location filename="../src/views/analysis/SpaceChart.cpp" line="+67"/>
        <source>Used space over time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+140"/>
        <source>Disk full</source>
        <extracomment>Chart label: the disk&apos;s capacity line.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::StaleScanBanner</name>
    <message>
        <location filename="../src/app/screen/StaleScanBanner.cpp" line="+29"/>
        <source>This scan is from %1</source>
        <extracomment>%1 is a relative date (&apos;3 days ago&apos;).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Sizes may have changed since then. Rescan to see your disk as it is now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Rescan</source>
        <extracomment>Button (verb): scan again.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::StepIndicator</name>
    <message>
        <location filename="../src/views/cleanup/StepIndicator.cpp" line="+44"/>
        <source>Quick Clean steps</source>
        <extracomment>Accessible name of the steps indicator.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::SunburstView</name>
    <message>
        <location filename="../src/views/analysis/SunburstView.cpp" line="+124"/>
        <source>Map</source>
        <extracomment>Accessible name of the sunburst chart (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Left and Right move along a ring, Down moves out to a folder’s contents, Up moves in to its folder, Return opens a folder, Backspace goes up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+115"/>
        <source>%1, %2 of %3</source>
        <extracomment>Accessible text of a chart segment; %1 is its name, %2 its size, %3 the parent&apos;s size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/analysis/logic/Sunburst.cpp" line="+172"/>
        <source>Disk</source>
        <extracomment>Centre of the chart: the whole disk (noun).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/analysis/SunburstView.cpp" line="-156"/>
        <source>Up</source>
        <extracomment>Button (adverb): go up to the parent folder.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::SystemDataPartRow</name>
    <message>
        <location filename="../src/views/cleanup/SystemDataPartRow.cpp" line="+96"/>
        <source>At least this much: some of it can’t be read without an administrator’s password and counts as zero here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Show in Files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::SystemDataView</name>
    <message>
        <location filename="../src/views/cleanup/SystemDataView.cpp" line="+94"/>
        <source>System Data</source>
        <extracomment>Name of a screen: a sidebar entry and the screen&apos;s title; keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>What the system keeps on this computer for itself, lumped together as “System Data”, explained piece by piece.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Purgeable</source>
        <extracomment>Row title (adjective): space the system can free by itself.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The system frees this on its own when space runs low.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Local snapshots</source>
        <extracomment>Row title (noun phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Snapper or Timeshift copies kept on this disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Measured here</source>
        <extracomment>Row title: space measured by Tolvex in the listed places.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sum of the components below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Components</source>
        <extracomment>Section title (noun, plural).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>None of the places where the system keeps its own data exists on this computer, or they are all empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Snapper and Timeshift snapshots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Snapper and Timeshift keep copies of the system on this disk and remove old ones on their own schedule. Deleting one by hand frees the space only it holds; the other snapshots are not affected. Snapshots that only an administrator may list are not shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>No local snapshots on this disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+114"/>
        <source>Delete…</source>
        <extracomment>Button (verb) opening the deletion sheet.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::ToastView</name>
    <message>
        <location filename="../src/shell/ToastView.cpp" line="+91"/>
        <source>Undo</source>
        <extracomment>Toast button (verb).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Close</source>
        <extracomment>Toast button (verb).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::TrendTeaser</name>
    <message>
        <location filename="../src/views/analysis/TrendTeaser.cpp" line="+32"/>
        <source>See what changed</source>
        <extracomment>Link (verb phrase).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/views/analysis/logic/TrendTeaserModel.cpp" line="+20"/>
        <source>Since the scan %1: %2</source>
        <extracomment>%1 is a relative date, %2 a change in size (&apos;+1.2 GB&apos;).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::TrendsView</name>
    <message>
        <location filename="../src/views/analysis/TrendsView.cpp" line="+31"/>
        <source>Trends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>When your disk would fill up at the current pace, and what grew since an earlier scan.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvex::TypesView</name>
    <message>
        <location filename="../src/views/analysis/TypesView.cpp" line="+151"/>
        <source>By File Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Based on each file’s extension, wherever it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../src/views/analysis/logic/FileLists.cpp" line="-9"/>
        <source>Only files over 512 KB are listed. The remaining %Ln smaller files still count toward the totals.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::VirtualDisksCard</name>
    <message>
        <location filename="../src/views/cleanup/VirtualDisksCard.cpp" line="+139"/>
        <source>Copied</source>
        <extracomment>Button text after the command was copied (past participle).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Copy Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Containers and virtual machines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+90"/>
        <source>can grow to %1</source>
        <extracomment>%1 is a size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

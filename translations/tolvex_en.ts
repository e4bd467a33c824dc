<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>ForecastSummary</name>
    <message numerus="yes">
        <location filename="../src/views/analysis/logic/ForecastSummary.cpp" line="+40"/>
        <source>Used space changed by %1 a day over the last %Ln days.</source>
        <translation>
            <numerusform>Used space changed by %1 a day over the last day.</numerusform>
            <numerusform>Used space changed by %1 a day over the last %Ln days.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+11"/>
        <source>Used space grows by %1 a day (last %Ln days). At that pace there is room for years.</source>
        <translation>
            <numerusform>Used space grows by %1 a day (last %Ln day). At that pace there is room for years.</numerusform>
            <numerusform>Used space grows by %1 a day (last %Ln days). At that pace there is room for years.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>Used space grows by %1 a day (last %Ln days). At that pace free space runs out around %2. Purgeable space isn’t counted.</source>
        <translation>
            <numerusform>Used space grows by %1 a day (last %Ln day). At that pace free space runs out around %2. Purgeable space isn’t counted.</numerusform>
            <numerusform>Used space grows by %1 a day (last %Ln days). At that pace free space runs out around %2. Purgeable space isn’t counted.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Formatting</name>
    <message numerus="yes">
        <location filename="../src/model/Formatting.cpp" line="+95"/>
        <source>%Ln years ago</source>
        <translation>
            <numerusform>%Ln year ago</numerusform>
            <numerusform>%Ln years ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>in %Ln years</source>
        <translation>
            <numerusform>in %Ln year</numerusform>
            <numerusform>in %Ln years</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%Ln months ago</source>
        <translation>
            <numerusform>%Ln month ago</numerusform>
            <numerusform>%Ln months ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>in %Ln months</source>
        <translation>
            <numerusform>in %Ln month</numerusform>
            <numerusform>in %Ln months</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%Ln weeks ago</source>
        <translation>
            <numerusform>%Ln week ago</numerusform>
            <numerusform>%Ln weeks ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>in %Ln weeks</source>
        <translation>
            <numerusform>in %Ln week</numerusform>
            <numerusform>in %Ln weeks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%Ln days ago</source>
        <translation>
            <numerusform>%Ln day ago</numerusform>
            <numerusform>%Ln days ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>in %Ln days</source>
        <translation>
            <numerusform>in %Ln day</numerusform>
            <numerusform>in %Ln days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%Ln hours ago</source>
        <translation>
            <numerusform>%Ln hour ago</numerusform>
            <numerusform>%Ln hours ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>in %Ln hours</source>
        <translation>
            <numerusform>in %Ln hour</numerusform>
            <numerusform>in %Ln hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%Ln minutes ago</source>
        <translation>
            <numerusform>%Ln minute ago</numerusform>
            <numerusform>%Ln minutes ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>in %Ln minutes</source>
        <translation>
            <numerusform>in %Ln minute</numerusform>
            <numerusform>in %Ln minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%Ln seconds ago</source>
        <translation>
            <numerusform>%Ln second ago</numerusform>
            <numerusform>%Ln seconds ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>in %Ln seconds</source>
        <translation>
            <numerusform>in %Ln second</numerusform>
            <numerusform>in %Ln seconds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+39"/>
        <source>about %Ln days</source>
        <translation>
            <numerusform>about %Ln day</numerusform>
            <numerusform>about %Ln days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>about %Ln months</source>
        <translation>
            <numerusform>about %Ln month</numerusform>
            <numerusform>about %Ln months</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QuickClean</name>
    <message numerus="yes">
        <location filename="../src/views/cleanup/logic/QuickCleanTexts.cpp" line="+29"/>
        <source>Emptying the Trash can’t be undone. It also takes %Ln items removed with Tolvex that History can still restore.</source>
        <translation>
            <numerusform>Emptying the Trash can’t be undone. It also takes %Ln item removed with Tolvex that History can still restore.</numerusform>
            <numerusform>Emptying the Trash can’t be undone. It also takes %Ln items removed with Tolvex that History can still restore.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+15"/>
        <source>%Ln items were in use or protected and were left untouched.</source>
        <translation>
            <numerusform>%Ln item was in use or protected and was left untouched.</numerusform>
            <numerusform>%Ln items were in use or protected and were left untouched.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Recommendation</name>
    <message numerus="yes">
        <location filename="../src/engines/Recommendation.cpp" line="+116"/>
        <source>%Ln installers (%1) in Downloads older than a week.</source>
        <translation>
            <numerusform>%Ln installer (%1) in Downloads older than a week.</numerusform>
            <numerusform>%Ln installers (%1) in Downloads older than a week.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+14"/>
        <source>%Ln local backup(s). If you back up to iCloud, you may not need them.</source>
        <translation>
            <numerusform>%Ln local backup. If you back up to iCloud, you may not need it.</numerusform>
            <numerusform>%Ln local backups. If you back up to iCloud, you may not need them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+23"/>
        <source>%Ln files over 500 MB unchanged for 6 months.</source>
        <translation>
            <numerusform>%Ln file over 500 MB unchanged for 6 months.</numerusform>
            <numerusform>%Ln files over 500 MB unchanged for 6 months.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::AppState</name>
    <message numerus="yes">
        <location filename="../src/app/AppStateDeletion.cpp" line="+250"/>
        <source>%Ln items restored</source>
        <translation>
            <numerusform>%Ln item restored</numerusform>
            <numerusform>%Ln items restored</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="-201"/>
        <source>%Ln items couldn&apos;t be deleted. Details in History.</source>
        <translation>
            <numerusform>%Ln item couldn&apos;t be deleted. Details in History.</numerusform>
            <numerusform>%Ln items couldn&apos;t be deleted. Details in History.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../src/app/AppStateSharing.cpp" line="+30"/>
        <location line="+17"/>
        <source>%Ln items couldn&apos;t be converted. Details in History.</source>
        <translation>
            <numerusform>%Ln item couldn&apos;t be converted. Details in History.</numerusform>
            <numerusform>%Ln items couldn&apos;t be converted. Details in History.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%Ln copies now share space with their original. Every file is still where it was.</source>
        <translation>
            <numerusform>%Ln copy now shares space with its original. Every file is still where it was.</numerusform>
            <numerusform>%Ln copies now share space with their original. Every file is still where it was.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+12"/>
        <source>%Ln files couldn&apos;t be removed from this computer. Details in History.</source>
        <translation>
            <numerusform>%Ln file couldn&apos;t be removed from this computer. Details in History.</numerusform>
            <numerusform>%Ln files couldn&apos;t be removed from this computer. Details in History.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ApplicationsView</name>
    <message numerus="yes">
        <location filename="../src/views/cleanup/logic/AppList.cpp" line="+106"/>
        <source>All %n applications are left out by %1. Change or clear the filters to see them.</source>
        <translation>
            <numerusform>The one application is left out by %1. Change or clear the filters to see it.</numerusform>
            <numerusform>All %n applications are left out by %1. Change or clear the filters to see them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>%Ln apps</source>
        <translation>
            <numerusform>%Ln app</numerusform>
            <numerusform>%Ln apps</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::BiggestFoldersCard</name>
    <message numerus="yes">
        <location filename="../src/views/analysis/BiggestFoldersCard.cpp" line="+37"/>
        <source>Folders are listed here when they hold more than %1 and lie at least %n levels inside what was scanned. Open Explorer to see every folder of this scan.</source>
        <translation>
            <numerusform>Folders are listed here when they hold more than %1 and lie at least %n level inside what was scanned. Open Explorer to see every folder of this scan.</numerusform>
            <numerusform>Folders are listed here when they hold more than %1 and lie at least %n levels inside what was scanned. Open Explorer to see every folder of this scan.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::CloudView</name>
    <message numerus="yes">
        <location filename="../src/views/cleanup/CloudView.cpp" line="+175"/>
        <source>Remove the downloads of %Ln files?</source>
        <translation>
            <numerusform>Remove the download of %Ln file?</numerusform>
            <numerusform>Remove the downloads of %Ln files?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../src/views/cleanup/logic/CloudSelection.cpp" line="+88"/>
        <source>%Ln downloaded files</source>
        <translation>
            <numerusform>%Ln downloaded file</numerusform>
            <numerusform>%Ln downloaded files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>… and %Ln more</source>
        <translation>
            <numerusform>… and %Ln more</numerusform>
            <numerusform>… and %Ln more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ConfirmDeletionDialog</name>
    <message numerus="yes">
        <location filename="../src/shell/ConfirmDeletionDialog.cpp" line="+471"/>
        <source>I’ve reviewed the %Ln items marked &lt;b&gt;Review&lt;/b&gt; and want to delete them</source>
        <translation>
            <numerusform>I’ve reviewed the %Ln item marked &lt;b&gt;Review&lt;/b&gt; and want to delete it</numerusform>
            <numerusform>I’ve reviewed the %Ln items marked &lt;b&gt;Review&lt;/b&gt; and want to delete them</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+11"/>
        <source>%Ln protected items won’t be touched.</source>
        <translation>
            <numerusform>%Ln protected item won’t be touched.</numerusform>
            <numerusform>%Ln protected items won’t be touched.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::DuplicatesView</name>
    <message numerus="yes">
        <location filename="../src/views/cleanup/logic/DuplicateSelection.cpp" line="+68"/>
        <source>%Ln groups</source>
        <translation>
            <numerusform>%Ln group</numerusform>
            <numerusform>%Ln groups</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>%Ln copies · %1 each</source>
        <translation>
            <numerusform>%Ln copy · %1</numerusform>
            <numerusform>%Ln copies · %1 each</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ExplorerView</name>
    <message numerus="yes">
        <location filename="../src/views/analysis/logic/NodeLists.cpp" line="+179"/>
        <source>%Ln small files</source>
        <translation>
            <numerusform>%Ln small file</numerusform>
            <numerusform>%Ln small files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::FilterBar</name>
    <message numerus="yes">
        <location filename="../src/views/analysis/logic/FileLists.cpp" line="+136"/>
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::JunkView</name>
    <message numerus="yes">
        <location filename="../src/views/cleanup/logic/JunkSelection.cpp" line="+93"/>
        <source>%Ln items</source>
        <translation>
            <numerusform>%Ln item</numerusform>
            <numerusform>%Ln items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>… and %Ln more</source>
        <translation>
            <numerusform>… and %Ln more</numerusform>
            <numerusform>… and %Ln more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::NodeContextMenu</name>
    <message numerus="yes">
        <location filename="../src/views/analysis/NodeContextMenu.cpp" line="+83"/>
        <source>Delete %Ln Items…</source>
        <translation>
            <numerusform>Delete %Ln Item…</numerusform>
            <numerusform>Delete %Ln Items…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::OverviewView</name>
    <message numerus="yes">
        <location filename="../src/views/analysis/logic/OverviewStats.cpp" line="+15"/>
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+39"/>
        <location line="+2"/>
        <source>%Ln folders</source>
        <translation>
            <numerusform>%Ln folder</numerusform>
            <numerusform>%Ln folders</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ScanPrompt</name>
    <message numerus="yes">
        <location filename="../src/app/screen/ScanPrompt.cpp" line="+224"/>
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ScanToolbar</name>
    <message numerus="yes">
        <location filename="../src/shell/ScanToolbar.cpp" line="+26"/>
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::SelectionBar</name>
    <message numerus="yes">
        <location filename="../src/app/UiText.h" line="+50"/>
        <source>%Ln selected</source>
        <translation>
            <numerusform>%Ln selected</numerusform>
            <numerusform>%Ln selected</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::TypesView</name>
    <message numerus="yes">
        <location filename="../src/views/analysis/logic/FileLists.cpp" line="-7"/>
        <source>Only files over 512 KB are listed. The remaining %Ln smaller files still count toward the totals.</source>
        <translation>
            <numerusform>Only files over 512 KB are listed. The remaining %Ln smaller file still counts toward the totals.</numerusform>
            <numerusform>Only files over 512 KB are listed. The remaining %Ln smaller files still count toward the totals.</numerusform>
        </translation>
    </message>
</context>
</TS>

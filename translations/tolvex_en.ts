<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>ForecastSummary</name>
    <message numerus="yes">
        <location filename="../src/views/analysis/logic/ForecastSummary.cpp" line="+41"/>
        <source>Used space changed by %1 a day over the last %Ln days.</source>
        <extracomment>%1 is an amount of bytes; %Ln the number of days measured.</extracomment>
        <translation>
            <numerusform>Used space changed by %1 a day over the last day.</numerusform>
            <numerusform>Used space changed by %1 a day over the last %Ln days.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+13"/>
        <source>Used space grows by %1 a day (last %Ln days). At that pace there is room for years.</source>
        <extracomment>%1 is an amount of bytes; %Ln the number of days measured.</extracomment>
        <translation>
            <numerusform>Used space grows by %1 a day (last %Ln day). At that pace there is room for years.</numerusform>
            <numerusform>Used space grows by %1 a day (last %Ln days). At that pace there is room for years.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>Used space grows by %1 a day (last %Ln days). At that pace free space runs out around %2. Purgeable space isn’t counted.</source>
        <extracomment>%1 is an amount of bytes; %Ln the number of days measured; %2 is a date.</extracomment>
        <translation>
            <numerusform>Used space grows by %1 a day (last %Ln day). At that pace free space runs out around %2. Purgeable space isn’t counted.</numerusform>
            <numerusform>Used space grows by %1 a day (last %Ln days). At that pace free space runs out around %2. Purgeable space isn’t counted.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Formatting</name>
    <message numerus="yes">
        <location filename="../src/model/Formatting.cpp" line="+100"/>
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
        <location line="+43"/>
        <source>about %Ln days</source>
        <extracomment>An age in days (a file&apos;s, a disk&apos;s time until full).</extracomment>
        <translation>
            <numerusform>about %Ln day</numerusform>
            <numerusform>about %Ln days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>about %Ln months</source>
        <extracomment>An age in months.</extracomment>
        <translation>
            <numerusform>about %Ln month</numerusform>
            <numerusform>about %Ln months</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QuickClean</name>
    <message numerus="yes">
        <location filename="../src/views/cleanup/logic/QuickCleanTexts.cpp" line="+32"/>
        <source>Emptying the Trash can’t be undone. It also takes %Ln items removed with Tolvex that History can still restore.</source>
        <extracomment>%Ln is the number of items that History could still restore.</extracomment>
        <translation>
            <numerusform>Emptying the Trash can’t be undone. It also takes %Ln item removed with Tolvex that History can still restore.</numerusform>
            <numerusform>Emptying the Trash can’t be undone. It also takes %Ln items removed with Tolvex that History can still restore.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+15"/>
        <source>Quick Clean also leaves %Ln items (%1) here for you to review in Junk.</source>
        <extracomment>%Ln is the number of items left, %1 their total size.</extracomment>
        <translation>
            <numerusform>Quick Clean also leaves %Ln item (%1) here for you to review in Junk.</numerusform>
            <numerusform>Quick Clean also leaves %Ln items (%1) here for you to review in Junk.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>Holds %Ln items (%1) that Quick Clean leaves for you to review in Junk.</source>
        <extracomment>%Ln is the number of items left, %1 their total size.</extracomment>
        <translation>
            <numerusform>Holds %Ln item (%1) that Quick Clean leaves for you to review in Junk.</numerusform>
            <numerusform>Holds %Ln items (%1) that Quick Clean leaves for you to review in Junk.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+17"/>
        <source>%Ln items were in use or protected and were left untouched.</source>
        <extracomment>%Ln is the number of items left alone.</extracomment>
        <translation>
            <numerusform>%Ln item was in use or protected and was left untouched.</numerusform>
            <numerusform>%Ln items were in use or protected and were left untouched.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Recommendation</name>
    <message numerus="yes">
        <location filename="../src/engines/Recommendation.cpp" line="+120"/>
        <source>%Ln installers (%1) in Downloads older than a week.</source>
        <extracomment>%Ln is the number of installers, %1 their total size.</extracomment>
        <translation>
            <numerusform>%Ln installer (%1) in Downloads older than a week.</numerusform>
            <numerusform>%Ln installers (%1) in Downloads older than a week.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+18"/>
        <source>%Ln local backups of your devices. If your devices are also backed up elsewhere, you may not need them.</source>
        <extracomment>%Ln is the number of backups.</extracomment>
        <translation>
            <numerusform>%Ln local backup of your devices. If your devices are also backed up elsewhere, you may not need it.</numerusform>
            <numerusform>%Ln local backups of your devices. If your devices are also backed up elsewhere, you may not need them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+27"/>
        <source>%Ln files over 500 MB unchanged for 6 months.</source>
        <extracomment>%Ln is the number of files.</extracomment>
        <translation>
            <numerusform>%Ln file over 500 MB unchanged for 6 months.</numerusform>
            <numerusform>%Ln files over 500 MB unchanged for 6 months.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::AppState</name>
    <message numerus="yes">
        <location filename="../src/app/AppStateDeletion.cpp" line="+264"/>
        <source>%Ln items restored</source>
        <extracomment>Toast; %Ln is the number of items put back.</extracomment>
        <translation>
            <numerusform>%Ln item restored</numerusform>
            <numerusform>%Ln items restored</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="-209"/>
        <source>%Ln items couldn&apos;t be deleted. Details in History.</source>
        <extracomment>Toast detail; %Ln is the number of items.</extracomment>
        <translation>
            <numerusform>%Ln item couldn&apos;t be deleted. Details in History.</numerusform>
            <numerusform>%Ln items couldn&apos;t be deleted. Details in History.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../src/app/AppStateSharing.cpp" line="+31"/>
        <location line="+18"/>
        <source>%Ln items couldn&apos;t be converted. Details in History.</source>
        <extracomment>Toast detail; %Ln is the number of items.</extracomment>
        <translation>
            <numerusform>%Ln item couldn&apos;t be converted. Details in History.</numerusform>
            <numerusform>%Ln items couldn&apos;t be converted. Details in History.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%Ln copies now share space with their original. Every file is still where it was.</source>
        <extracomment>Toast detail; %Ln is the number of copies.</extracomment>
        <translation>
            <numerusform>%Ln copy now shares space with its original. Every file is still where it was.</numerusform>
            <numerusform>%Ln copies now share space with their original. Every file is still where it was.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+14"/>
        <source>%Ln files couldn&apos;t be removed from this computer. Details in History.</source>
        <extracomment>Toast detail; %Ln is the number of files.</extracomment>
        <translation>
            <numerusform>%Ln file couldn&apos;t be removed from this computer. Details in History.</numerusform>
            <numerusform>%Ln files couldn&apos;t be removed from this computer. Details in History.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ApplicationsView</name>
    <message numerus="yes">
        <location filename="../src/views/cleanup/logic/AppList.cpp" line="+110"/>
        <source>All %n applications are left out by %1. Change or clear the filters to see them.</source>
        <extracomment>%n is the number of applications; %1 the list of filters (&apos;the search “x” and “Hide system apps”&apos;).</extracomment>
        <translation>
            <numerusform>The one application is left out by %1. Change or clear the filters to see it.</numerusform>
            <numerusform>All %n applications are left out by %1. Change or clear the filters to see them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+11"/>
        <source>%Ln apps</source>
        <translation>
            <numerusform>%Ln app</numerusform>
            <numerusform>%Ln apps</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::BackgroundServices</name>
    <message numerus="yes">
        <location filename="../src/app/services/BackgroundServices.cpp" line="+235"/>
        <source>%Ln items were removed only in part: what went is in History, and the rest stays.</source>
        <extracomment>Notification; %Ln is the number of items removed only in part.</extracomment>
        <translation>
            <numerusform>%Ln item was removed only in part: what went is in History, and the rest stays.</numerusform>
            <numerusform>%Ln items were removed only in part: what went is in History, and the rest stays.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::BiggestFoldersCard</name>
    <message numerus="yes">
        <location filename="../src/views/analysis/BiggestFoldersCard.cpp" line="+40"/>
        <source>Folders are listed here when they hold more than %1 and lie at least %n levels inside what was scanned. Open Explorer to see every folder of this scan.</source>
        <extracomment>%1 is a size; %n the number of folder levels below the scanned folder.</extracomment>
        <translation>
            <numerusform>Folders are listed here when they hold more than %1 and lie at least %n level inside what was scanned. Open Explorer to see every folder of this scan.</numerusform>
            <numerusform>Folders are listed here when they hold more than %1 and lie at least %n levels inside what was scanned. Open Explorer to see every folder of this scan.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::CloudView</name>
    <message numerus="yes">
        <location filename="../src/views/cleanup/CloudView.cpp" line="+180"/>
        <source>Remove the downloads of %Ln files?</source>
        <extracomment>Confirmation question; %Ln is the number of files.</extracomment>
        <translation>
            <numerusform>Remove the download of %Ln file?</numerusform>
            <numerusform>Remove the downloads of %Ln files?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../src/views/cleanup/logic/CloudSelection.cpp" line="+89"/>
        <source>%Ln downloaded files</source>
        <extracomment>%Ln is the number of files downloaded.</extracomment>
        <translation>
            <numerusform>%Ln downloaded file</numerusform>
            <numerusform>%Ln downloaded files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>… and %Ln more</source>
        <extracomment>End of a shortened list; %Ln is the number of items not listed.</extracomment>
        <translation>
            <numerusform>… and %Ln more</numerusform>
            <numerusform>… and %Ln more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ConfirmDeletionDialog</name>
    <message numerus="yes">
        <location filename="../src/shell/ConfirmDeletionDialog.cpp" line="+203"/>
        <source>I’ve reviewed the %Ln items marked &lt;b&gt;Review&lt;/b&gt; and want to delete them</source>
        <extracomment>Check box; %Ln is the number of items marked Review (the badge&apos;s word, in bold).</extracomment>
        <translation>
            <numerusform>I’ve reviewed the %Ln item marked &lt;b&gt;Review&lt;/b&gt; and want to delete it</numerusform>
            <numerusform>I’ve reviewed the %Ln items marked &lt;b&gt;Review&lt;/b&gt; and want to delete them</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+12"/>
        <source>%Ln protected items won’t be touched.</source>
        <extracomment>%Ln is the number of protected items.</extracomment>
        <translation>
            <numerusform>%Ln protected item won’t be touched.</numerusform>
            <numerusform>%Ln protected items won’t be touched.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ConfirmDeletionModel</name>
    <message numerus="yes">
        <location filename="../src/shell/ConfirmDeletionModel.cpp" line="+64"/>
        <source>%Ln · %1</source>
        <extracomment>A group&apos;s header in the deletion sheet, beside its Safe, Review or Protected badge: %Ln is how many items the group holds, %1 their total size (&quot;3 · 1.5 GB&quot;).</extracomment>
        <translation>
            <numerusform>%Ln · %1</numerusform>
            <numerusform>%Ln · %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%1: %Ln items, %2</source>
        <extracomment>What a screen reader reads for a group&apos;s header in the deletion sheet: %1 is the group&apos;s risk (Safe, Review or Protected), %Ln how many items it holds, %2 their total size.</extracomment>
        <translation>
            <numerusform>%1: %Ln item, %2</numerusform>
            <numerusform>%1: %Ln items, %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::DuplicatesView</name>
    <message numerus="yes">
        <location filename="../src/views/cleanup/logic/DuplicateSelection.cpp" line="+70"/>
        <source>%Ln groups</source>
        <translation>
            <numerusform>%Ln group</numerusform>
            <numerusform>%Ln groups</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%Ln copies · %1 each</source>
        <extracomment>%Ln is the number of copies, %1 the size of each.</extracomment>
        <translation>
            <numerusform>%Ln copy · %1</numerusform>
            <numerusform>%Ln copies · %1 each</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ExplorerView</name>
    <message numerus="yes">
        <location filename="../src/views/analysis/logic/NodeLists.cpp" line="+175"/>
        <source>%Ln small files</source>
        <translation>
            <numerusform>%Ln small file</numerusform>
            <numerusform>%Ln small files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>%Ln files</source>
        <extracomment>%Ln is the number of files.</extracomment>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::FilterBar</name>
    <message numerus="yes">
        <location filename="../src/views/analysis/logic/FileLists.cpp" line="+152"/>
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
        <location filename="../src/views/cleanup/logic/JunkSelection.cpp" line="+94"/>
        <source>%Ln items</source>
        <extracomment>%Ln is the number of items.</extracomment>
        <translation>
            <numerusform>%Ln item</numerusform>
            <numerusform>%Ln items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>… and %Ln more</source>
        <extracomment>End of a shortened list; %Ln is the number of items not listed.</extracomment>
        <translation>
            <numerusform>… and %Ln more</numerusform>
            <numerusform>… and %Ln more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::NodeContextMenu</name>
    <message numerus="yes">
        <location filename="../src/views/analysis/NodeContextMenu.cpp" line="+90"/>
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
        <location filename="../src/views/analysis/logic/OverviewStats.cpp" line="+16"/>
        <source>%Ln files</source>
        <extracomment>%Ln is the number of files.</extracomment>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+50"/>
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
        <location filename="../src/app/screen/ScanPrompt.cpp" line="+227"/>
        <source>%Ln files</source>
        <extracomment>%Ln is the number of files.</extracomment>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ScanToolbar</name>
    <message numerus="yes">
        <location filename="../src/shell/ScanToolbar.cpp" line="+27"/>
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
        <location filename="../src/app/UiText.h" line="+51"/>
        <source>%Ln selected</source>
        <extracomment>%Ln is the number of selected rows.</extracomment>
        <translation>
            <numerusform>%Ln selected</numerusform>
            <numerusform>%Ln selected</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::TypesView</name>
    <message numerus="yes">
        <location filename="../src/views/analysis/logic/FileLists.cpp" line="-9"/>
        <source>Only files over 512 KB are listed. The remaining %Ln smaller files still count toward the totals.</source>
        <translation>
            <numerusform>Only files over 512 KB are listed. The remaining %Ln smaller file still counts toward the totals.</numerusform>
            <numerusform>Only files over 512 KB are listed. The remaining %Ln smaller files still count toward the totals.</numerusform>
        </translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>ApplicationsView</name>
    <message numerus="yes">
        <source>%Ln apps</source>
        <translation>
            <numerusform>%Ln app</numerusform>
            <numerusform>%Ln apps</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>All %n applications are left out by %1. Change or clear the filters to see them.</source>
        <translation>
            <numerusform>The one application is left out by %1. Change or clear the filters to see it.</numerusform>
            <numerusform>All %n applications are left out by %1. Change or clear the filters to see them.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CloudView</name>
    <message numerus="yes">
        <source>%Ln downloaded files</source>
        <translation>
            <numerusform>%Ln downloaded file</numerusform>
            <numerusform>%Ln downloaded files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DuplicatesView</name>
    <message numerus="yes">
        <source>%Ln groups</source>
        <translation>
            <numerusform>%Ln group</numerusform>
            <numerusform>%Ln groups</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ExplorerView</name>
    <message numerus="yes">
        <source>%Ln small files</source>
        <translation>
            <numerusform>%Ln small file</numerusform>
            <numerusform>%Ln small files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Formatting</name>
    <message numerus="yes">
        <source>%Ln years ago</source>
        <translation>
            <numerusform>%Ln year ago</numerusform>
            <numerusform>%Ln years ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %Ln years</source>
        <translation>
            <numerusform>in %Ln year</numerusform>
            <numerusform>in %Ln years</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln months ago</source>
        <translation>
            <numerusform>%Ln month ago</numerusform>
            <numerusform>%Ln months ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %Ln months</source>
        <translation>
            <numerusform>in %Ln month</numerusform>
            <numerusform>in %Ln months</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln weeks ago</source>
        <translation>
            <numerusform>%Ln week ago</numerusform>
            <numerusform>%Ln weeks ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %Ln weeks</source>
        <translation>
            <numerusform>in %Ln week</numerusform>
            <numerusform>in %Ln weeks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln days ago</source>
        <translation>
            <numerusform>%Ln day ago</numerusform>
            <numerusform>%Ln days ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %Ln days</source>
        <translation>
            <numerusform>in %Ln day</numerusform>
            <numerusform>in %Ln days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln hours ago</source>
        <translation>
            <numerusform>%Ln hour ago</numerusform>
            <numerusform>%Ln hours ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %Ln hours</source>
        <translation>
            <numerusform>in %Ln hour</numerusform>
            <numerusform>in %Ln hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln minutes ago</source>
        <translation>
            <numerusform>%Ln minute ago</numerusform>
            <numerusform>%Ln minutes ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %Ln minutes</source>
        <translation>
            <numerusform>in %Ln minute</numerusform>
            <numerusform>in %Ln minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln seconds ago</source>
        <translation>
            <numerusform>%Ln second ago</numerusform>
            <numerusform>%Ln seconds ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %Ln seconds</source>
        <translation>
            <numerusform>in %Ln second</numerusform>
            <numerusform>in %Ln seconds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>about %Ln days</source>
        <translation>
            <numerusform>about %Ln days</numerusform>
            <numerusform>about %Ln days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>about %Ln months</source>
        <translation>
            <numerusform>about %Ln month</numerusform>
            <numerusform>about %Ln months</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>JunkView</name>
    <message numerus="yes">
        <source>%Ln items</source>
        <translation>
            <numerusform>%Ln item</numerusform>
            <numerusform>%Ln items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OverviewView</name>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders</source>
        <translation>
            <numerusform>%Ln folder</numerusform>
            <numerusform>%Ln folders</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Recommendation</name>
    <message numerus="yes">
        <source>%Ln installers (%1) in Downloads older than a week.</source>
        <translation>
            <numerusform>%Ln installer (%1) in Downloads older than a week.</numerusform>
            <numerusform>%Ln installers (%1) in Downloads older than a week.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln local backup(s). If you back up to iCloud, you may not need them.</source>
        <translation>
            <numerusform>%Ln local backup(s). If you back up to iCloud, you may not need them.</numerusform>
            <numerusform>%Ln local backup(s). If you back up to iCloud, you may not need them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file(s) over 500 MB unchanged for 6 months.</source>
        <translation>
            <numerusform>%Ln file(s) over 500 MB unchanged for 6 months.</numerusform>
            <numerusform>%Ln file(s) over 500 MB unchanged for 6 months.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::BiggestFoldersCard</name>
    <message numerus="yes">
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
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvex::ScanPrompt</name>
    <message numerus="yes">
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
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
</context>
</TS>

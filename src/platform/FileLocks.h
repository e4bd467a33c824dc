#pragma once
// What the kernel's table of file locks (/proc/locks) says about a file: the one way to learn whether a
// file we may not open is locked by another process.
#include <cstdint>
#include <string_view>

namespace tolvex {

// Whether `locksTable` (the text of /proc/locks) lists a granted lock on inode `inode`. Waiters ("->")
// hold nothing. Only the inode is compared: the device numbers the table gives are the file system's,
// which on some file systems (btrfs subvolumes, overlays) differ from what stat reports, and a lock
// seen where there is none only makes the caller wait for the next start.
bool locksTableListsInode(std::string_view locksTable, uint64_t inode);

// The same for the running system's table; false when it cannot be read.
bool inodeLockedByAnyProcess(uint64_t inode);

}  // namespace tolvex

#pragma once
// What is settled about the data folder before any data file is read: that this process
// alone has it open, and that no data file is a link someone else could have planted.

#include <string>
#include <vector>

namespace radid {

extern const char* const kLockFileName;

// Takes a lock on a small file in the current folder, held until the process ends (the
// kernel drops it with the process, so a crash leaves nothing that blocks the next
// start). `shown_name` is the folder as the user knows it, for the message. Returns the
// empty text, or one line saying why the folder cannot be taken (another radid has it
// open, or the lock file cannot be made or locked). A lock file that is not radid's own (a
// regular file of this user with no other name) is neither locked nor written: a hard link
// to a data file planted there must not have the process id written into that file.
std::string LockDataFolder(const std::string& shown_name);

// The folder's lock, then the same lock in every other folder where a data file reached
// through a link lives: two data folders whose files lead to one file exclude each other
// for it, as their saves write beside it. Folders reached only through refused links (see
// RefusedDataLink) are never touched. The empty text, or the one line that refuses.
std::string LockDataFiles(const std::string& shown_name, const std::vector<std::string>& names);

// The first data file that is a link not to be followed: one that points to nothing (a
// file would be created wherever it leads), goes round in a loop, or passes through a
// link owned by neither this user nor the folder's owner in a folder other users can
// write to (someone else could have planted it). Empty when every name may be read.
std::string RefusedDataLink(const std::vector<std::string>& names);

// RefusedDataLink for the planted links alone (a link to nothing is followed, as a save
// creates the file it leads to): what a save checks again, as the files may have been
// changed since the start.
std::string PlantedDataLink(const std::vector<std::string>& names);

}  // namespace radid

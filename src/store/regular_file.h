#pragma once
// Opening a file radid did not create itself (a data file, the lock, the commit record, a
// temporary, History.csv, the manual): a FIFO in its place must not hold the program, a
// device or a folder must not be read or written as if it were the file, and, where asked,
// a symbolic link must not lead the open somewhere else.

#include <sys/types.h>

#include <cstdio>
#include <string>

namespace radid {

enum class Links { kFollow, kRefuse };

// Opens an existing regular file with `flags` (O_RDONLY, O_RDWR ..., O_CREAT allowed): the
// open itself never waits (O_NONBLOCK, cleared again once the file is known to be regular),
// never makes a terminal the controlling one, and with Links::kRefuse ends at a link
// instead of following it. Returns the descriptor, or -1 with `problem` set to what stands
// there instead ("is not a regular file", "is a link", or the system's reason).
int OpenRegularFile(const std::string& path, int flags, Links links, std::string* problem,
                    mode_t mode = 0600);

// OpenRegularFile for reading, as a stdio stream; nullptr with `problem` set otherwise.
std::FILE* OpenRegularStream(const std::string& path, Links links, std::string* problem);

// What stands at a path that is not a regular file, for a message: "is a folder", "is a
// FIFO", "is a link", ... ("is not a regular file" for anything else).
std::string WhatIsThere(mode_t mode);

}  // namespace radid

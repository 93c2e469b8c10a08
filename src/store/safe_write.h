#pragma once
// Replaces a set of files all together or not at all, keeping the previous generation of
// each as NAME.bak.

#include <string>
#include <vector>

#include "store/kept_lines.h"

namespace radid {

struct FileContent {
  std::string name;   // as the user knows it, relative to the current directory
  std::string bytes;  // the new content
  KeptLines kept;     // then these bytes of the file as it was loaded, copied unchanged
  // The kept bytes first and the new ones after them: a file that only grows at its end
  // (History.csv) is written without holding its old content in memory.
  bool kept_first = false;
};

// Writes a file's new content to an open file: the bytes, then the kept lines (or the kept
// lines first), streamed in chunks. False (errno set) when any of it could not be written.
bool WriteContent(int fd, const FileContent& content);

// Each file is written to a temporary file in the folder of the file it replaces (for a
// symbolic link, the folder of the file the link points to), flushed to disk, and only
// when every one is complete are they renamed into place; the folders are then flushed.
// An existing file keeps its mode (and owner where permitted); a new one gets 0600. A
// link stays a link. Before the replacement, the old content of each existing file is
// written the same way to NAME.bak.
//
// Returns the empty text on success, else the name of the first file that could not be
// written. On failure every temporary file is removed and the files keep their old
// content; a rename that fails after others succeeded has those others put back.
std::string ReplaceFiles(const std::vector<FileContent>& files);

// The file a name finally stands for, following symbolic links (also to a file that does
// not exist yet). Empty when the links go round in a loop.
std::string ResolveLinks(const std::string& name);

}  // namespace radid

#pragma once
// Replaces a set of files all together or not at all, even when the process is killed or
// the machine loses power at any instant, keeping the previous generation of each as
// NAME.bak.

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
  std::string head = {};  // with kept_first: written before the kept bytes (a new header line)
};

// Writes a file's new content to an open file: the bytes, then the kept lines (or the kept
// lines first), streamed in chunks. False (errno set) when any of it could not be written.
bool WriteContent(int fd, const FileContent& content);

struct ReplaceResult {
  enum class Outcome {
    kSaved,         // every file replaced and on disk
    kNothingSaved,  // every file and every .bak as before
    kSavedInPart,   // committed, but some files not yet in place: finished by the next try
                    // or the next start
    kNotOnDisk,     // every file in place, but a folder could not be flushed to disk
  };
  Outcome outcome = Outcome::kSaved;
  std::string file;    // the file or folder the failure concerns
  std::string action;  // what failed: "write", "rename", "sync"
  std::string reason;  // the system's reason

  bool ok() const { return outcome == Outcome::kSaved; }
  // One sentence for the user: the file, what failed, the reason and what it means.
  std::string Message() const;
};

// Each new file is written to a temporary file beside the file it replaces (for a
// symbolic link, beside the file the link points to), named with a token of this save's own,
// its owner and mode set on the open file, and flushed to disk; the previous generation of
// each existing file becomes a temporary hard link to it in this folder (a copy only where
// the file lives on another file system). Then a commit record naming every temporary is
// written and flushed, and only then are the temporaries renamed into place, the files
// first, then NAME.bak; the record is removed last. A temporary that is no longer the file
// this save made (removed, replaced) fails the save. An existing file keeps its mode (and
// owner where permitted); a new one gets 0600. A link stays a link. NAME.bak is never
// followed: whatever stands there is replaced by a regular file.
ReplaceResult ReplaceFiles(const std::vector<FileContent>& files);

// At start-up, with the data folder locked, before any of these files is read: a save that
// was committed but not finished (the process was killed, the power lost) is finished; one
// that never got to its commit is undone, its temporaries removed. The record is data,
// never a command: only radid's own (a regular file of this user that no one else may
// write) naming exactly the moves a save of these names makes is followed; anything else
// is set aside under a name of its own and RecoveryNotice says so. Returns the empty text,
// or the reason the files must not be loaded (the committed save could not be finished, or
// a record that is not radid's own could not be set aside).
std::string RecoverInterruptedSave(const std::vector<std::string>& names);

// One line about a commit record the last recovery set aside; empty when there was none.
const std::string& RecoveryNotice();

// The name of the commit record in the data folder.
extern const char* const kCommitRecordName;

// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& path);

// The file a name finally stands for, following symbolic links (also to a file that does
// not exist yet). Empty when the links go round in a loop.
std::string ResolveLinks(const std::string& name);

}  // namespace radid

// Replacing a file safely: the new content is written whole to a temporary file in the same
// folder, synced, and only then put in place of the old one, so every failure keeps the old.
#pragma once

#include <functional>
#include <string>

namespace volmar {

// What ReplaceFile tells of a failure: 0 done, an errno value (the system's reason), or
// kWriterFailed when the writer failed for a reason of its own (and has told it).
constexpr int kWriterFailed = -1;

// Writes `path` anew through `write`, which gets a descriptor open for writing at offset 0
// and returns 0, an errno value or kWriterFailed. The new file is an unnamed temporary
// (O_TMPFILE) that gets its name only once it is complete and synced; where the file system
// has none, a hidden named one that every failure removes. It then replaces `path` in one
// step (a symbolic link at `path` is replaced, never written through), and the folder is
// synced. A file the user made read-only is refused with EACCES, a missing folder with
// ENOENT. The new file keeps the old file's permissions.
int ReplaceFile(const std::string& path, const std::function<int(int fd)>& write);

// Test control: use named temporary files even where unnamed ones work.
void UseNamedTemporaryFiles(bool named);

// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace volmar

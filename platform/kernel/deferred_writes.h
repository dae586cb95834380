// Whole-file replacements held back until the next flush, so that a file
// changed many times in one burst of work is written once. The system
// flushes before it waits for input, before it starts another process and
// before it ends; opening, deleting or renaming a held file flushes it first.
// SIGTERM, SIGINT and SIGHUP wait while anything is held, so that a process
// ended by one ends with its files whole.
#pragma once

#include <string>
#include <string_view>

#include "platform/kernel/dos_error.h"
#include "platform/kernel/drives.h"

namespace kernel {

// Holds `bytes` as the next content of the file, in place of what was held.
// What a write would meet is checked now (drive, directory, a read-only file
// or medium, the room on the disk): the error then, and nothing is held.
DosError replaceWholeFileLater(std::string_view dosPath, std::string bytes, TaskId task = 0);

// The content held for a host file; null when none is.
const std::string* heldContent(const std::string& hostPath);

// Writes the held content of one host file, or of every one, each replaced
// atomically. A write that fails now cannot be reported to its caller any
// more: it is told on standard error, and the file stays as it was.
void flushHeldWrite(const std::string& hostPath);
void flushHeldWrites();

}  // namespace kernel

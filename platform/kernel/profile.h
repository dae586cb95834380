// Profile files: private ones named by the caller, and WIN.INI. A file name
// without a directory means the file in the Windows directory. Files are
// CP932 text with CR LF lines, read afresh on every call. Writes are held
// (platform/kernel/deferred_writes.h): every read in the process sees them at
// once, and the file is rewritten atomically once at the next flush, so a
// failed write leaves the old file whole.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/win16.h"
#include "platform/kernel/dos_error.h"

// Copies the value, trimmed and without enclosing double quotes, or `def`
// when the key is missing, into `buffer`: at most size - 1 bytes and a zero,
// never half a character. Returns the bytes copied, the zero not counted.
// With `key` NULL it copies the section's key names, with `section` NULL the
// section names, each ended by a zero and the list by one more.
int GetPrivateProfileString(const char* section, const char* key, const char* def, char* buffer, int size,
                            const char* file);
// The decimal number at the start of the value (blanks and a minus sign
// taken), 0 when the value holds none, `def` when the key is missing or
// empty. 16 bits: a negative number arrives in two's complement.
UINT GetPrivateProfileInt(const char* section, const char* key, int def, const char* file);
// Sets a key, creating the file, the section and the key where needed; a new
// key goes at the end of its section. `value` NULL removes the key, `key`
// NULL the whole section, all three NULL write what is held for the file.
// FALSE when the file cannot be written (read-only, no such directory, drive
// not ready) or a name ends in half a double-byte character (no read could
// find it); the file then stays as it was.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

// The same on WIN.INI.
int GetProfileString(const char* section, const char* key, const char* def, char* buffer, int size);
UINT GetProfileInt(const char* section, const char* key, int def);
BOOL WriteProfileString(const char* section, const char* key, const char* value);

namespace kernel {

// The largest profile file read, 1 MiB: sixteen times the most the old
// system took. A larger file reads as one without the key, and a write to it
// fails (TooLarge), so that naming a huge file never loads it.
constexpr std::size_t MaxProfileSize = 1 << 20;

// The DOS path of the profile file `file` names.
std::string profilePath(std::string_view file);

// Why the last profile write failed (None after one that succeeded): the
// system's reason behind a FALSE, for a message that says what went wrong.
DosError lastProfileWriteError();

}  // namespace kernel

// Reading and writing single keys of the program's section in its settings file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/kernel/dos_error.h"

namespace app {

std::string ReadStringKey(const char* key);
std::int16_t ReadIntKey(const char* key);
// True when the file holds the key, whatever its value.
bool HasKey(const char* key);
// x and y of an "x,y" value; a part that does not start with a number reads as 0.
void ReadPositionKey(const char* key, std::int32_t& x, std::int32_t& y);

// Integers as the run time's Str gives them: " 10", "-1".
void WriteIntKey(const char* key, std::int16_t value);
// Strings trimmed of blanks.
void WriteStringKey(const char* key, const std::string& value);
// "1230,885".
void WritePositionKey(const char* key, std::int32_t x, std::int32_t y);

// Why the first key write since the last call failed, None when none did;
// each call starts afresh.
kernel::DosError TakeFailedKeyWrite();

}  // namespace app

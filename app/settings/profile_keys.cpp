#include "app/settings/profile_keys.h"

#include <string_view>
#include <utility>

#include "app/settings/app_constants.h"
#include "app/settings/comma_fields.h"
#include "forms/conversions.h"
#include "forms/runtime_error.h"
#include "platform/kernel/profile.h"

namespace app {

namespace {

// One byte more than the longest text, for the closing zero.
constexpr int StringBufferSize = SettingTextMax + 1;

// The number at the start of one part of a position value. A hand-edited number
// too large for a coordinate reads as 0, like a text without a number, so that
// the program still starts.
std::int32_t leadingNumber(const std::string& part) {
  std::int32_t value = 0;
  forms::resumeNext([&] { value = forms::CLng(forms::Val(forms::Trim(part))); });
  return value;
}

kernel::DosError firstFailedWrite = kernel::DosError::None;

void writeKey(const char* key, const std::string& value) {
  // Later failures leave the stored reason alone, so the report names the first one.
  if (!WritePrivateProfileString(AppName, key, value.c_str(), SettingsFileName) &&
      firstFailedWrite == kernel::DosError::None)
    firstFailedWrite = kernel::lastProfileWriteError();
}

}  // namespace

std::string ReadStringKey(const char* key) {
  std::string buffer(StringBufferSize, ' ');
  int length = GetPrivateProfileString(AppName, key, "", buffer.data(), StringBufferSize, SettingsFileName);
  // The returned length leaves out the closing zero, so this cuts off the zero and the filler
  // blanks. A missing key gives an empty string.
  buffer.resize(static_cast<std::size_t>(length));
  return buffer;
}

std::int16_t ReadIntKey(const char* key) {
  // A missing key reads as 0. Narrowing to 16 bits keeps a stored -1 as -1, the value of FlagOn.
  return static_cast<std::int16_t>(GetPrivateProfileInt(AppName, key, 0, SettingsFileName));
}

bool HasKey(const char* key) {
  // No value of a file holds this default.
  constexpr char Missing[] = "\n";
  char buffer[2] = {};
  GetPrivateProfileString(AppName, key, Missing, buffer, sizeof buffer, SettingsFileName);
  return std::string_view(buffer) != Missing;
}

void ReadPositionKey(const char* key, std::int32_t& x, std::int32_t& y) {
  // A value without a comma, such as "500", gives x = 500 and y = 0.
  CommaFields fields = SplitCommaFields(ReadStringKey(key));
  x = leadingNumber(fields.first);
  y = leadingNumber(fields.second);
}

void WriteIntKey(const char* key, std::int16_t value) { writeKey(key, forms::Str(value)); }

void WriteStringKey(const char* key, const std::string& value) { writeKey(key, forms::Trim(value)); }

void WritePositionKey(const char* key, std::int32_t x, std::int32_t y) {
  // Str puts a blank before a number that is not negative; untrimmed, the value would be " 1230,
  // 885".
  writeKey(key, forms::Trim(forms::Str(x)) + "," + forms::Trim(forms::Str(y)));
}

kernel::DosError TakeFailedKeyWrite() { return std::exchange(firstFailedWrite, kernel::DosError::None); }

}  // namespace app

// Moving the settings record to and from "TESSIVOW.INI" in the Windows directory.
#pragma once

#include <functional>

namespace app {

// Makes sure a current settings file exists, replacing one left by an older
// version. Off, with ErrorText set, when there is no Windows directory or the
// file cannot be created.
bool EnsureSettingsFile();
bool IsCurrentSettingsVersion();
void WriteDefaultSettings();

void ReadMainPos();
void ReadViewPos();
void ReadMainSettings();
void ReadEnvSettings();
void ReadOtherSettings();
void ReadAboutAppVersion();

void WriteMainPos();
void WriteViewPos();
void WriteMainSettings();
void WriteEnvSettings();
void WriteOtherSettings();
void WriteAboutAppVersion();

// Runs a group of the writes above. When one fails for another reason than a
// read-only file (a write-protected or full disk, say), the system's text for
// the first failure is shown once.
void WriteReportingFailure(const std::function<void()>& writes);

void DefaultMainPos();
void DefaultViewPos();
void DefaultMainSettings();
void DefaultAboutAppVersion();
void DefaultEnvSettings();
void DefaultOtherSettings();

}  // namespace app

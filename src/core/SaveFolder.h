#pragma once
// The folder that holds the saves and the key map.
#include <string>

// "<app data>/zerudivu/dodezasave/". The application-data folder is $XDG_DATA_HOME, else
// <home>/.local/share, the home being $HOME or the user database's home of the real user (the
// root folder when neither names one).
const std::string& SaveFolderPath();  // ends in '/'
const std::string& SaveParentFolderPath();
void SetSaveFolderForTest(const std::string& folder);  // tests: a temporary folder (ends in '/')
std::string SaveFilePath(const char* name);            // SaveFolderPath() + name

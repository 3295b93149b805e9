#pragma once
// The folder that holds the saves and the key map.
#include <string>

// "<app data>/zerudivu/dodezasave/", or "./save/" when no application-data folder is known.
// The application-data folder is $XDG_DATA_HOME, else ~/.local/share.
const std::string& SaveFolderPath();  // ends in '/'
const std::string& SaveParentFolderPath();
void SetSaveFolderForTest(const std::string& folder);  // tests: a temporary folder (ends in '/')
std::string SaveFilePath(const char* name);            // SaveFolderPath() + name

#pragma once
// The save folder: "ZORVAN/Kelvaro DEMO/" below the user's documents folder.
// "settings.dat", the pad configuration and the saved data lie there.
#include <string>

// The save folder's path, ending in "/", without creating anything.
std::string mainSaveFolderPath();

// The save folder's path, ending in "/", after creating every missing folder
// on the way (a failure to create one is not reported here: the files in it
// then fail to open).
std::string mainSaveFolder();

// Creates every missing folder of the path up to its last separator ("/" or
// "\", both taken as "/"); the part after the last separator is not created.
// False when a folder cannot be created.
bool mainCreateFolders(const std::string& path);

// Makes the save folder lie below the given folder instead of the user's
// documents folder (tests point it at a temporary folder); an empty text
// returns to the documents folder.
void mainSetDocumentsFolderOverride(const std::string& folder);

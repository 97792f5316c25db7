/*
 * Builds the save folder's path from the documents folder, or from an override kept under a mutex,
 * and creates missing folders level by level on request.
 */
#include "prg/main/settingsRecord/mainSaveFolder.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <mutex>

#include "platform/pfUser.h"

namespace {

constexpr const char* kMakerFolder = "ZORVAN/";
constexpr const char* kProductFolder = "Kelvaro DEMO/";

std::mutex gOverrideLock;
std::string gDocumentsOverride;

}  // namespace

void mainSetDocumentsFolderOverride(const std::string& folder)
{
    std::lock_guard<std::mutex> guard(gOverrideLock);
    gDocumentsOverride = folder;
}

std::string mainSaveFolderPath()
{
    std::string base;
    {
        // Copied under the lock, which is released before documentsFolder is asked.
        std::lock_guard<std::mutex> guard(gOverrideLock);
        base = gDocumentsOverride;
    }
    if (base.empty())
        base = pf::documentsFolder();
    // With neither an override nor a documents folder, the path starts at the current directory.
    std::string path = base.empty() ? std::string(1, '.') : base;
    if (path.back() != '/')
        path += '/';
    return path + kMakerFolder + kProductFolder;
}

std::string mainSaveFolder()
{
    std::string path = mainSaveFolderPath();
    mainCreateFolders(path);
    return path;
}

bool mainCreateFolders(const std::string& path)
{
    std::string p = path;
    for (char& c : p)
        if (c == '\\')
            c = '/';
    // Each separator ends one folder to create: "/a/b/c.dat" gives "/a", then "/a/b"; "c.dat" is
    // left alone.
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] != '/')
            continue;
        const std::string part = p.substr(0, i);
        if (part.empty())
            continue;  // the root of an absolute path
        struct stat st {};
        if (stat(part.c_str(), &st) == 0)
            continue;
        // EEXIST counts as success: another process may have made the folder since the stat.
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

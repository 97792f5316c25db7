/*
 * Walks the archive kinds in ascending order and turns the first fault found into a sentence for
 * the player, where an empty string means that there is nothing to report. The search itself shows
 * nothing, and only mainCheckDataArchives acts on its text.
 */
#include "prg/main/mainDataCheck.h"

#include "platform/pfKitFs.h"
#include "platform/pfMessageBox.h"
#include "prg/main/mainStartup.h"
#include "prg/main/mainWindowProc.h"
#include "prg/system/file/sysArchive.h"
#include "prg/system/file/sysFileId.h"
#include "prg/system/file/sysFileName.h"

namespace {

std::string problem(const std::string& path, const char* what)
{
    return "The game's data could not be read: \"" + path + "\" " + what + ".";
}

}  // namespace

std::string mainDataArchiveProblem()
{
    sysFileImageDirectory* directory = sysFileImageDirectoryGet();
    if (directory == nullptr)
        return {};
    for (std::uint32_t kind = 0; kind < sysFileKindCount; ++kind) {
        const sysFileImageDirectory::Row& row = directory->rows[kind];
        if (row.imageFiles.empty()) {
            // The name is released once path holds its copy; a null name leaves just the disc path
            // in the message.
            char* name = sysFileImageName(kind, row.languageIndex);
            const std::string path = std::string(sysFileDiscPath) + (name != nullptr ? name : "");
            sysAlignedFree(name);
            return problem(path, "is missing");
        }
        // The archive's partition carries its kind as its number.
        const std::string& path = row.imageFiles.front();
        // The existence test comes first, so the partition query is skipped for a kind that fails
        // it.
        if (!sysFileArchiveExists(kind) || pf::kitFsGetPtNumOutside(static_cast<std::int32_t>(kind)) != 0)
            return problem(path, "is damaged or incomplete");
    }
    return {};
}

void mainCheckDataArchives()
{
    const std::string text = mainDataArchiveProblem();
    if (text.empty())
        return;
    mainMessageBoxWithCursor(text, pf::MbIconError);
    // A failure: whoever started the game must not read success.
    mainExitFatal();
}

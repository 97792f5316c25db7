#include "prg/select/slSysSave.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/option/datmanOptionSave.h"
#include "prg/datman/option/datmanRecordAccess.h"
#include "prg/datman/option/datmanStoredTeamSave.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/main/settingsRecord/mainSaveFolder.h"
#include "prg/mn/slSysOption.h"
#include "prg/system/storage/sysOptionBlock.h"
#include "prg/system/storage/sysStorage.h"

namespace {

const std::u16string kTitle = u"KLVGAME options";

// The block as last written or loaded; empty before either.
std::vector<std::uint8_t> gLastStored;

// The ten stored team settings records (the editor's), which the file
// keeps beside the option block; none before the team information exists.
std::uint8_t* storedTeams()
{
    datmanTeamInfo* info = datmanTeamInfoGet();
    return info != nullptr ? &info->squads[0][0] : nullptr;
}
constexpr std::size_t kStoredTeamsSize = sizeof(datmanTeamInfo::squads);

void remember()
{
    const std::uint8_t* block = datmanOptionBlock();
    if (block == nullptr)
        return;
    gLastStored.assign(block, block + kDatmanOptionBlockSize);
    if (const std::uint8_t* teams = storedTeams())
        gLastStored.insert(gLastStored.end(), teams, teams + kStoredTeamsSize);
}

}  // namespace

std::string slSysSavePath() { return mainSaveFolderPath() + kSlSysSaveName; }

void slSysSaveForget() { gLastStored.clear(); }

bool slSysSaveWrite()
{
    std::vector<std::uint8_t> image(kSysOptionBlockSize, 0);
    if (!datmanOptionWriteSave(image.data(), image.size())) {
        std::fprintf(stderr, "settings: the option block could not be packed; %s is left as it was\n",
                     slSysSavePath().c_str());
        return false;
    }
    if (const std::uint8_t* teams = storedTeams(); teams != nullptr && !datmanStoredTeamsWrite(image.data(), image.size(), teams))
        std::fprintf(stderr, "settings: the stored team settings do not fit beside the option block; they are not kept\n");
    sysStorage storage;
    mainCreateFolders(mainSaveFolderPath());
    storage.folder = mainSaveFolderPath();
    sysSaveItem item;
    item.name = kSlSysSaveName;
    item.setTitle(kTitle);
    item.data = std::move(image);
    item.size = std::uint32_t(item.data.size());
    storage.write(&item);
    if (storage.error() != kSysStorageOk) {
        std::fprintf(stderr, "settings: %s could not be written (error %u); the previous file is kept\n",
                     slSysSavePath().c_str(), unsigned(storage.error()));
        return false;
    }
    remember();
    return true;
}

bool slSysSaveIfChanged()
{
    const std::uint8_t* block = datmanOptionBlock();
    if (block == nullptr)
        return false;
    const std::uint8_t* teams = storedTeams();
    const std::size_t size = std::size_t(kDatmanOptionBlockSize) + (teams != nullptr ? kStoredTeamsSize : 0);
    if (gLastStored.size() == size && std::memcmp(gLastStored.data(), block, kDatmanOptionBlockSize) == 0 &&
        (teams == nullptr ||
         std::memcmp(gLastStored.data() + kDatmanOptionBlockSize, teams, kStoredTeamsSize) == 0))
        return false;
    return slSysSaveWrite();
}

bool slSysSaveLoad()
{
    // Whatever happens, the block in memory now is the one on record: a
    // refused file stays until a confirmed change replaces it.
    remember();
    sysStorage storage;
    storage.folder = mainSaveFolderPath();
    if (!storage.folderExists())
        return false;
    storage.filter = {kSlSysSaveName};
    storage.list();
    sysSaveItem item;
    item.name = kSlSysSaveName;
    if (storage.findEntry(&item) == nullptr)
        return false;
    item.size = std::uint32_t(kSysOptionBlockSize);
    storage.read(&item);
    const char* why = nullptr;
    if (storage.error() != kSysStorageOk)
        why = "it is not a settings file of this game (wrong size, or unreadable)";
    else if (item.title() != kTitle)
        why = "its title is not that of a settings file";
    else if (!datmanOptionReadSave(item.data.data(), item.data.size()))
        why = "its option block is damaged";
    if (why != nullptr) {
        std::fprintf(stderr, "settings: %s refused: %s; the defaults are used\n", slSysSavePath().c_str(), why);
        return false;
    }
    // The block came in (ports whose pad is not a main pad on their
    // defaults); every field the pages use is checked, sound, screen and
    // colour applied, and the live copies follow.
    slSysOptionAfterLoad();
    datmanRestorePerPadSettings();
    // A file without the stored team settings (or with damaged ones) keeps
    // those in memory.
    if (std::uint8_t* teams = storedTeams())
        datmanStoredTeamsRead(item.data.data(), item.data.size(), teams);
    remember();
    return true;
}

void slSysSavePortBecameMain(std::int32_t port)
{
    datmanOptionRecord* current = datmanOptionCurrent();
    datmanSavedOptionRecord* saved = datmanOptionSaved();
    if (current == nullptr || saved == nullptr || port < 0 || port >= kDatmanOptionPads)
        return;
    datmanOptionCopyPadBlock(current->block, saved->block, port);
    datmanOptionCopyPadWord(current->block, saved->block, port);
    datmanRestorePerPadSettings();
    remember();
}

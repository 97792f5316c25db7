/*
 * Passes the start-up settings to the model layer and gets the animation manager's part archives
 * loading. Requesting starts the work and the ready test is polled afterwards.
 */
#include "prg/draw/pm/startup/mdlStartup.h"

#include "prg/draw/anm/anmManager.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileIds.h"

unsigned mdlDeviceTextureFilterCaps()
{
    // The device layer filters without anisotropic minification.
    return 0u;
}

void mdlLayerStartup()
{
    dsModelLayerStartup(sysEnvQuality().level, (mdlDeviceTextureFilterCaps() & 0x400u) != 0);
}

void anmRequestPartDefinitions()
{
    anmManager* m = anmManager::instance();
    if (m == nullptr)
        return;
    m->createPartTables();
    const sysFileId ids[anmManager::kPartSlots] = {sysFileIdPartSlot0, sysFileIdPartSlot1, sysFileIdPartSlot2};
    // Slots that already have an archive are skipped, so a repeated call asks just for what is
    // absent.
    for (std::uint32_t s = 0; s < anmManager::kPartSlots; ++s)
        if (m->partArchive(s) == nullptr)
            m->createPartArchive(s, ids[s]);
}

bool anmPartDefinitionsReady()
{
    anmManager* m = anmManager::peek();
    if (m == nullptr)
        return false;
    // A slot without an archive counts as not ready, so the answer stays false until the request
    // has been made.
    for (std::uint32_t s = 0; s < anmManager::kPartSlots; ++s)
        if (m->partArchive(s) == nullptr || !m->isPartArchiveLoaded(s))
            return false;
    return true;
}

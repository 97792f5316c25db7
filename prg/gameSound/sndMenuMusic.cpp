// Menu music start and the sound shut-down hook.
#include "prg/gameSound/sndMenuMusic.h"

#include <cstring>

#include "prg/datman/core/datmanDatabase.h"
#include "prg/gameSound/sndRequest.h"
#include "prg/gameSound/sndStream.h"

namespace {

sndMusicRequest gRecord;
std::uint32_t gSoundOff = 0;
// The lists only link entries through their own next and prev; nothing here allocates or frees
// one.
sndVoiceList gVoices;

}  // namespace

std::int32_t sndMenuMusicTrack(std::int32_t set, std::int32_t language)
{
    if (set < 0 || set >= kSndMenuMusicSets || language < 0 || language >= kSndMenuMusicLanguages)
        return 0;
    // Tested before the set, so set 0 gives 0 for languages 6 to 10 and -1 for the rest.
    if (language >= 6)
        return 0;
    const bool voiced = language == 5;
    if (set == 0)
        return -1;
    if (set <= 62)
        return 0x3000000 + set;
    // Sets 63 to 66 give 0x3000045 to 0x3000048.
    if (set <= 66)
        return 0x3000045 + (set - 63);
    if (set == 67)
        return 0x300004D;
    if (set == 68)
        return voiced ? 0x300005D : 0x300004C;
    return voiced ? 0x300005C : 0x300004C;
}

sndMusicRequest& sndMusicRequestRecord() { return gRecord; }
std::uint32_t& sndSoundOffWord() { return gSoundOff; }

void sndStartMenuMusic(std::int32_t set)
{
    const datmanLanguage* lang = datmanLanguageGet();
    std::int32_t language = lang != nullptr ? static_cast<std::int32_t>(lang->index[0]) : 0;
    if (language == 8)
        language = 0;
    if (set < 0 || set >= kSndMenuMusicSets || language < 0 || language >= kSndMenuMusicLanguages)
        return;
    const std::int32_t track = sndMenuMusicTrack(set, language);
    // Only an idle record is filled, so a running request or fade is never overwritten.
    if (gRecord.state != 0 || gSoundOff == 1)
        return;
    std::memset(gRecord.block, 0, sizeof gRecord.block);
    std::memset(gRecord.control, 0, sizeof gRecord.control);
    gRecord.fadeMs = 0;
    gRecord.track = track;
    gRecord.state = 3;
}

sndVoiceList& sndVoices() { return gVoices; }

// The entry must not be on a list already: pushing the current head again would make it its own
// next, and the loop in sndShutdownHook would not end.
void sndVoicePushActive(sndVoiceEntry* e)
{
    if (e == nullptr)
        return;
    e->prev = nullptr;
    e->next = gVoices.active;
    if (gVoices.active != nullptr)
        gVoices.active->prev = e;
    gVoices.active = e;
}

void sndShutdownHook()
{
    sndRequest(0x82000117);
    // While the playlist runs, the request record is left as it is.
    if (sndPlaylistRunning()) {
        sndBgmFadeOut(1000);
    } else if (gRecord.state != 0) {
        gRecord.state = 5;
        gRecord.fadeMs = 1000;
    }
    while (sndVoiceEntry* e = gVoices.active) {
        // The head moves on before e->next is reused for the free list. Entries are pushed one by
        // one, so active A, B ends as free B, A.
        gVoices.active = e->next;
        if (gVoices.active != nullptr)
            gVoices.active->prev = nullptr;
        e->next = gVoices.free;
        e->prev = nullptr;
        gVoices.free = e;
    }
}

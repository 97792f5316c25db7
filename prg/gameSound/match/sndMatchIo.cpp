// The default sound operations and match sources of the match sound logic.
#include "prg/gameSound/match/sndMatchIo.h"

#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/lcInfo/datmanStadium.h"
#include "prg/game/gameManager.h"
#include "prg/gameSound/sndRequest.h"
#include "prg/gameSound/sndState.h"
#include "prg/gameSound/sndStream.h"
#include "prg/gameSound/sndSystem.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqSync.h"

namespace {

// Connects the match sound logic to the sound system and the match through two tables of
// functions, one for output and one for sources. Callers fetch the current table with
// sndMatchOut() or sndMatchIn() for each use, so a table set later takes effect at their next
// call. The default tables forward to the real functions and are in force until a setter replaces
// them.
bool muted()
{
    // The shared state is read under the sound lock; the answer may be out of date once the lock
    // is released.
    zqLockGuard hold(sndLock());
    return sndShared().paused;
}

// The entries are matched by position, so their order must follow the members of sndMatchOutput.
// Two exchanged entries of the same signature would still compile.
const sndMatchOutput kOutput = {
    sndRequest,
    sndStopRequest,
    sndStreamStartKey,
    sndStreamFadeOut,
    sndStreamSlotBusy,
    sndStreamChannelActive,
    sndPlaylistRunning,
    sndPlaylistStart,
    sndBgmFadeOut,
    sndLoadBankSet,
    [] { return sndBankLoaderInfo().state == 0; },
    sndAmbienceSetLevel,
    muted,
};

}  // namespace

// The sources the database and the match hold (sndMatchIoSources.cpp) and
// the situation queries (sndMatchIoQueries.cpp).
std::uint32_t sndSourceVenueSettings();
bool sndSourceReplayPlaying();
std::int32_t sndSourceCompetitionTier();
std::int32_t sndSourceCompetitionKind();
std::int32_t sndSourceCompetitionFlag();
std::int32_t sndSourceWeatherValue();
std::int32_t sndSourceTeamChantNumber(std::int32_t side);
std::int32_t sndSourceMatchQuery(sndQuery which, std::int32_t arg);

namespace {

const sndMatchSources kSources = {
    [] { return game::Manager::current() != nullptr; },
    sndSourceReplayPlaying,
    sndSourceVenueSettings,
    sndSourceCompetitionTier,
    sndSourceCompetitionKind,
    sndSourceCompetitionFlag,
    [] { return static_cast<std::int32_t>(datmanCompetitionCode()); },
    sndSourceWeatherValue,
    sndSourceTeamChantNumber,
    [](std::int32_t stadium) -> std::int32_t {
        // A stadium without a row answers 0 instead of reading through a null pointer.
        const datmanStadiumRow* row = datmanStadiumAt(stadium);
        return row != nullptr ? row->bytes[1] : 0;
    },
    [] {
        const sysEnv* env = sysEnv::get();
        // Without an environment the rate is taken as 60, so callers still get a usable frame
        // rate.
        return env != nullptr ? static_cast<std::int32_t>(env->frameRate()) : 60;
    },
    [] { return sysRandomNext(); },
    sndSourceMatchQuery,
};

// Neither pointer becomes null, because the setters put the default back when given null; the
// getters can therefore dereference them unchecked.
const sndMatchOutput* gOut = &kOutput;
const sndMatchSources* gIn = &kSources;

}  // namespace

const sndMatchOutput& sndMatchOut() { return *gOut; }
const sndMatchSources& sndMatchIn() { return *gIn; }
// Keeps the pointer and not a copy, so the caller's table must live until another one is set.
void sndMatchSetOutput(const sndMatchOutput* out) { gOut = out != nullptr ? out : &kOutput; }
void sndMatchSetSources(const sndMatchSources* in) { gIn = in != nullptr ? in : &kSources; }
const sndMatchOutput& sndMatchDefaultOutput() { return kOutput; }
const sndMatchSources& sndMatchDefaultSources() { return kSources; }

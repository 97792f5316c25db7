// The match's side of the replay recording: the recorder is made with the
// match and records the live ring once per match step.
#include <new>

#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/replay/gameHighlightData.h"

void gameReplayCreate(game::Manager* m)
{
    if (m == nullptr || m->recorder != nullptr)
        return;
    // The live recorder is the highlight store, which watches the match as
    // it records.
    auto* recorder = new (std::nothrow) game::HighlightDataManager();
    if (recorder == nullptr)
        return;
    if (!recorder->init()) {
        delete recorder;
        return;
    }
    recorder->reset();
    // The live ring runs for the whole match.
    recorder->start(0);
    m->recorder = recorder;
}

void gameReplayStepRecord(game::Manager* m)
{
    if (m != nullptr && m->recorder != nullptr)
        m->recorder->update(m);
}

namespace game {

// A ball that went out of play after a kick: the recorder keeps the kind of
// that kick for the shot highlight.
void gameReplaySetLastKick(Manager* m, std::uint8_t code)
{
    if (m != nullptr && m->recorder != nullptr)
        m->recorder->shotKickKind = code;
}

}  // namespace game

// The demo manager's answers to the match's hooks that need no scene object:
// the play-mode query, the retry registrations of its snapshot objects and
// the model-shown query.
#include "prg/demo/demoManager.h"

snapshotBase* demoInjurySequencerSnapshot(sysActor* a);
snapshotBase* demoRefereeIncidentSnapshot(sysActor* a);
snapshotBase* demoTimeUpSnapshot(sysActor* a);
#include "prg/draw/anm/anmModel.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

bool demoManager::isPlayMode()
{
    // Only a kick-off (restart kind 7) while the special mode's state
    // (status byte 1) is 0 is no play. The base asks the match mode (status
    // byte 0) instead.
    return !(state.restartKind == 7 && state.status.byte(1) == 0);
}

void demoManager::onStarted()
{
    game::Manager::onStarted();
    if (retryLink == nullptr)
        return;
    gameRetryRegister(queueSnapshot, 387);
    gameRetryRegister(&goalScene, 388);
    gameRetryRegister(&restartScene, demoRestartScene::kRetryEntry);
    gameRetryRegister(&hugTable, 394);
    for (std::uint32_t i = 0; i < kDemoGroupSlots; ++i)
        gameRetryRegister(&groups[i], 395 + i);
    if (snapshotBase* s = demoInjurySequencerSnapshot(kind9to12Sequencer))
        gameRetryRegister(s, 391);
    gameRetryRegister(demoCelebrationStateRecord(), kDemoCelebrationRetrySlot);
    if (snapshotBase* s = demoRefereeIncidentSnapshot(kind1Player))
        gameRetryRegister(s, 390);
    if (snapshotBase* s = demoTimeUpSnapshot(kind15Player))
        gameRetryRegister(s, 393);
}

bool demoManager::sceneActionFlag(game::Player* player)
{
    return player != nullptr && player->anime != nullptr && player->anime->model != nullptr &&
           player->anime->model->visible != 0;
}

bool demoManager::handleMessage(sysActorMessage* message)
{
    return game::Manager::handleMessage(message);
}

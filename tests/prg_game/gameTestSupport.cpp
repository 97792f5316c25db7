// The bodies of what the match tests share (gameTestSupport.h,
// gameMatchFixture.h), compiled once for the whole test program.
#include "prg_game/gameTestSupport.h"

#include "prg_game/gameMatchFixture.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/draw/pm/mdlFilePool.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFilePool.h"
#include "prg/system/utility/sysRandom.h"
#include "support/klvTestWait.h"
#include "zq/gpuTex.h"

namespace gametest {

bool ScreenStandIn::handleMessage(sysActorMessage* m)
{
    if (m != nullptr) {
        ++received[m->code];
        if (hear)
            hear(m);
        if (kept.count(m->code) != 0)
            return false;
        if (m->code == gameMsg::kStartQuery || m->code == gameMsg::kOwnerQuery)
            static_cast<gameMsgAnswer*>(m)->answer = answer;
        if (m->code == gameMsg::kMatchInfo)
            lastInfo = *static_cast<gameMatchInfo*>(m);
        if (m->code == gameMsg::kPauseState) {
            auto* p = static_cast<gamePauseStateMsg*>(m);
            pauseStates.push_back({p->side, p->on});
            if (refusePause)
                p->countdown = 0;
        }
        if (m->code == gameMsg::kOpenPause) {
            auto* o = static_cast<gameOpenPauseMsg*>(m);
            openedFor.push_back(o->side);
            o->answer = pauseAnswer;
        }
        // The players' update that the match sends its owner each frame
        // has already gone to the match's own children: passing it back
        // down steps every player's action twice in one frame.
        if (!passUpdateDown && m->code >= 0x300000B && m->code <= 0x300000D)
            return false;
    }
    return true;
}

int ScreenStandIn::count(std::int32_t code) const
{
    auto it = received.find(code);
    return it == received.end() ? 0 : it->second;
}

std::vector<datmanPlayerEntry> makeSquad(int side, const SquadShaper& shape)
{
    std::vector<datmanPlayerEntry> squad(kGameSquadSize);
    for (int i = 0; i < kGameSquadSize; ++i) {
        klvtools::DatmanPlayerFields f;
        f.id = static_cast<std::uint32_t>(1000 * (side + 1) + i);
        f.name = "Player " + std::to_string(side) + "-" + std::to_string(i);
        f.shortName = "P" + std::to_string(i);
        f.abilities[0] = static_cast<std::uint8_t>(40 + i);
        if (shape)
            shape(side, i, f);
        const klvtools::Bytes rec = klvtools::datmanPlayerRecord(f);
        datmanPlayerEntry& e = squad[static_cast<std::size_t>(i)];
        std::memset(&e, 0, sizeof e);
        datmanStorePersonalData(&e, rec.data() + 4);
        std::memcpy(e.block, rec.data() + 72, kDatmanAbilityAppearanceSize);
        std::memcpy(e.personal + kDatmanPersPlayerId, rec.data(), 4);
    }
    return squad;
}

void setFrameRate(int fps)
{
    sysEnv* env = sysEnv::get();
    env->refreshIndex = 0;
    env->presentInterval = fps == 30 ? 2 : 0;
}

bool Match::build()
{
    manager = demoManager::createMatchObject(screen.get());
    if (manager == nullptr)
        return false;
    for (int side = 0; side < 2; ++side) {
        const std::vector<datmanPlayerEntry> squad = makeSquad(side, shapePlayer);
        const datmanPlayerEntry* entries[kGameSquadSize];
        for (int i = 0; i < kGameSquadSize; ++i)
            entries[i] = &squad[static_cast<std::size_t>(i)];
        if (manager->teams[side] == nullptr)
            return false;
        manager->teams[side]->fillSquad(entries);
    }
    return true;
}

bool Match::setUp()
{
    sysActorMessage message;
    message.code = gameMsg::kSetUp;
    message.force = 1;
    zqNode::sendMessageEx(manager, true, message.code, &message);
    return klvtest::eventually([] { return poolAllLoadedRaw(); });
}

void Match::frame()
{
    sysActorMessage tick;
    tick.code = gameMsg::kFrameTick;
    zqNode::sendMessage(manager, tick.code, &tick);
    // The application ends the animation updater's frame after every
    // frame: without it each player stays marked as queued after his first
    // frame, is never evaluated again, and his bones stay where they were.
    if (anmPlayerUpdater* u = anmPlayerUpdater::peek())
        u->endFrame();
    anmPlayerQueuedMask = 0;
}

TextureJobsDrainedAtEnd::~TextureJobsDrainedAtEnd()
{
    // What the match's scenes handed to the release list while its read was
    // busy goes once the read is done, as the game's next flush would free
    // it.
    klvtest::eventually([] { return poolFlush(); });
    for (int i = 0; i < 16 && gpuTexJobCount(kGpuTexListRelease) + gpuTexJobCount(kGpuTexListImmediate) +
                                      gpuTexJobCount(kGpuTexListDeferred) != 0;
         ++i)
        gpuTexJobPump();
}

void Match::end()
{
    if (manager != nullptr) {
        // The tree goes at once, not over frames as in the game: a pack
        // still being read (a set-up sent by hand, not waited for) would
        // refuse its release and stay in the pool for good; so would a model
        // a scene asked for and did not wait on (the injury's staff).
        klvtest::eventually([] { return poolAllLoadedRaw() && poolAllLoadedModel(); });
        EXPECT_TRUE(manager->canEnd());
        sysActor::killChildren(screen.get());
        manager = nullptr;
    }
}

Match::~Match()
{
    if (manager != nullptr) {
        klvtest::eventually([] { return poolAllLoadedRaw(); });
        sysActor::killChildren(screen.get());
    }
}

bool SpreadMatch::start()
{
    if (!match.build() || !match.setUp())
        return false;
    match.frame();
    // Straight into open play, past the pre-match steps.
    gameSetTopState(match.manager, 2);
    gameSetPhase(match.manager, 0);
    for (std::uint32_t slot = 0; slot <= 22; ++slot) {
        game::Player* p = match.manager->getPlayerRef(slot);
        if (p == nullptr)
            continue;
        p->st.pos[0] = -9000.0f + 700.0f * static_cast<float>(slot);
        p->st.pos[2] = 6000.0f;
        p->st.speed = 0;
        p->st.moveDir = p->st.facing = 0;
        p->st.jostleTime = 0;
    }
    return true;
}

game::Player* SpreadMatch::at(std::uint32_t slot, float x, float z)
{
    game::Player* p = match.manager->getPlayerRef(slot);
    p->st.pos[0] = x;
    p->st.pos[2] = z;
    return p;
}

void SpreadMatch::ballAt(float x, float z)
{
    game::Ball* b = ball();
    b->pos[0] = x;
    b->pos[2] = z;
    b->speed = 0;
    for (int i = 0; i < game::kBallPathFrames; ++i) {
        b->pathX[i] = x;
        b->pathZ[i] = z;
    }
}

void StartedMatch::SetUp()
{
    anmtest::CatalogueArchives::SetUp();
    ASSERT_TRUE(s.start());
    ms = game::gameMatch();
    ASSERT_NE(ms, nullptr);
}

void ComputerOpenPlay::SetUp()
{
    StartedMatch::SetUp();
    if (HasFatalFailure())
        return;
    m = s.match.manager;
    ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
    ms->restartKind = 0;
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        s.player(slot)->st.controlKind = 2;
    for (gameCursor& c : m->cursors->cursor) {
        c.controller = 0xFF;
        c.held = 0xFF;
    }
    sysRandomSeed(&sysRandomProgram, seed());
}

bool poseAt(game::Player* p, std::int32_t motion, float frame, bool mirror)
{
    p->anime->startMotionAt(motion, frame, mirror, 0.0f, 0);
    p->anime->setPosition(p->st.pos);
    p->anime->setAngle(p->st.facing);
    p->anime->f.visible = 1;
    anmPlayerUpdater::instance()->endFrame();
    p->anime->submit(true);
    anmPlayerUpdater::instance()->flush();
    anmPlayerUpdater::instance()->endFrame();
    return p->anime->isReady();
}

}  // namespace gametest

#pragma once
// What the match tests share: a stand-in for the screen that starts a match
// (it counts the messages the match sends it), two squads made with the
// database writers, and a match built, run and ended headless. The bodies
// are compiled once, in gameTestSupport.cpp.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/lib/klvDatmanWriter.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/demo/demoManager.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/env/sysEnv.h"

namespace gametest {

// The screen that owns the match: counts every message code it receives and
// answers queries with `answer`.
class ScreenStandIn : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override;
    int count(std::int32_t code) const;
    std::map<std::int32_t, int> received;
    std::uint8_t answer = 1;
    gameMatchInfo lastInfo;
    // Pause traffic: each 0x3000033 as (side, on); the sides the pause
    // screen was opened for.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> pauseStates;
    std::vector<std::uint8_t> openedFor;
    bool refusePause = false;
    std::uint8_t pauseAnswer = 7;
    // True: the players' update (0x300000B-D) that the match also sends
    // here goes on down to the match again, so that each player's action
    // runs twice a frame. Tests that time a player against the ball clear
    // it; the older tests still run with it set.
    bool passUpdateDown = true;
    // Shown every message as it arrives; the codes in `kept` stop here, as
    // the match host keeps them, instead of going on down to the match.
    std::function<void(sysActorMessage*)> hear;
    std::set<std::int32_t> kept;
};

// Changes a squad player's record fields before it is written (side,
// squad index, fields).
using SquadShaper = std::function<void(int, int, klvtools::DatmanPlayerFields&)>;

// 32 database player entries of one side, written with the database writers
// (names and ids by side and index), each first passed to `shape` when set.
std::vector<datmanPlayerEntry> makeSquad(int side, const SquadShaper& shape = {});

// Sets the environment's frame rate: 60 or 30 frames a second.
void setFrameRate(int fps);

// The game's frame drains the texture jobs. Props and models loaded in a
// match queue their textures' releases when the match ends; without the
// renderer a test drains them itself once the match is gone.
struct TextureJobsDrainedAtEnd {
    TextureJobsDrainedAtEnd() = default;
    TextureJobsDrainedAtEnd(const TextureJobsDrainedAtEnd&) = delete;
    TextureJobsDrainedAtEnd& operator=(const TextureJobsDrainedAtEnd&) = delete;
    ~TextureJobsDrainedAtEnd();
};

// Builds a match under a fresh stand-in screen with two squads filled.
struct Match {
    // First, so that it goes last: after the screen and the match under it.
    TextureJobsDrainedAtEnd drainTextures;
    std::unique_ptr<ScreenStandIn> screen = std::make_unique<ScreenStandIn>();
    game::Manager* manager = nullptr;
    // Set before build() to give the squads' players other records.
    SquadShaper shapePlayer;

    bool build();
    // Sends the set-up message and waits (bounded) until the match's
    // camera data has loaded: file reads finish on another thread, and a
    // test that counts frames must not count the frames the kick-off waits
    // on a slow read of a loaded machine.
    bool setUp();
    void frame();
    // Ends the match as the task tree would: canEnd, then the tree goes.
    void end();
    ~Match();
};

// A match set up (its players loaded) with every player standing still far
// apart along one line, so that only the players a test moves touch.
struct SpreadMatch {
    Match match;
    bool start();
    game::Player* player(std::uint32_t slot) { return match.manager->getPlayerRef(slot); }
    game::Player* at(std::uint32_t slot, float x, float z);
    game::Ball* ball() { return match.manager->ball; }
    // The ball lying still at a point for its whole predicted path.
    void ballAt(float x, float z);
};

// Poses a player's body in a motion at a frame, where he stands and as he
// faces, and runs the animation updater's frame so that his bones can be
// read at once; false when the model did not pose.
bool poseAt(game::Player* p, std::int32_t motion, float frame, bool mirror = false);

}  // namespace gametest

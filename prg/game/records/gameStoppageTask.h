#pragma once
// The stoppage task (one notification per stoppage for its reason, then
// those of the fouls, cards and special results in the event flags, and
// one per shoot-out kick) and the line-up watcher (a notification when the
// players on the pitch change).
#include <cstdint>

#include "prg/game/records/gameNotify.h"
#include "prg/game/records/gameRefereeRecords.h"

namespace game {
class Manager;
}

// What the stoppage task reads of the match beyond the stop state.
struct gameStoppageFacts {
    std::uint8_t refereeFirst = 0, refereeSecond = 0;  // match actor numbers
    float refereeFoulX = 0.0f;
    std::uint8_t playBack = 0;        // play came back after a reason-5 stoppage
    std::uint8_t awardSide = 0;       // the side awarded the match
    std::uint32_t counters[2] = {};   // two match counters of the period end
    std::uint8_t matchOver = 0;       // the time-up judgement at a period end
    std::uint8_t shootOutResult = 255;
    std::uint8_t shootOutKicker = 0;
    std::uint8_t status = 0;          // the second player's status flag of a foul
};
void gameStoppageMatchFacts(game::Manager* m, gameStoppageFacts* out);

class gameStoppageTask : public sysActor {
public:
    bool handleMessage(sysActorMessage* message) override;
    void step();

    std::uint8_t latch = 1;
    std::uint8_t pending = 0;
    std::uint8_t lastShootOut = 255;
};

class gameLineupWatcher : public sysActor {
public:
    explicit gameLineupWatcher(game::Manager* m);
    bool handleMessage(sysActorMessage* message) override;
    void check(int side);

    std::uint8_t table[2][11];
};

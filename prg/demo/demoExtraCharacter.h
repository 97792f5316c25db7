#pragma once
// An extra character of the scenes: a match player object of side 4 (the
// slot as his index) that the demo extras actor holds in one of its five
// character slots. He is posed by the scene that uses him (the camera's
// close shots place and animate him) and takes no part in play: of the
// match messages he answers only the model's (channel creation, readiness,
// visibility); the update steps never reach him.
#include <cstdint>

#include "prg/system/task/sysActor.h"

namespace game {
class Player;
}

class demoExtraCharacter : public sysActor {
public:
    // Null when the player or his channel cannot be made.
    static demoExtraCharacter* create(std::uint32_t slot, std::int32_t kind, const std::uint8_t choices[3]);
    ~demoExtraCharacter() override;
    bool canEnd() override;
    bool handleMessage(sysActorMessage* message) override;

    // One frame of the figure: the channel ticks once and its pose goes to
    // the model.
    void stepOnce();

    game::Player* player = nullptr;
    std::int32_t kind = 0;
    // The scene appearance: the referee's record (his kit), the default one
    // when the match has no officials.
    std::uint8_t appearance[60] = {};
    std::uint8_t choices[3] = {};
    // 2 once reset for a new placement.
    std::uint8_t state = 0;

private:
    demoExtraCharacter() = default;
};

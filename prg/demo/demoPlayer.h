#pragma once
// The cut-scene player: a squad player (or an official's body) that the
// cut-scenes can direct. Every player of a match is one.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace game {

class DemoPlayer : public TeamPlayer {
public:
    DemoPlayer(std::uint8_t side, std::uint8_t index, SquadEntry* entry);
    ~DemoPlayer() override;
    void postUpdate() override;      // 14: held partners
    void dispatchAction() override;  // 16: scene actions, else the base
    // Officials refuse to be built when their creation check fails.
    bool creationCheck() override { return true; }

    std::uint32_t size() const override { return 708; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override;
    std::uint32_t packedSize() const override { return 1228; }

    std::uint8_t demoBytes[72] = {};
};

// True when the actor struck a shot that is sure to go in and may react to
// it now (the dispatch then starts his live goal reaction).
bool demoGoalBoundShot(DemoPlayer* actor);
// One frame of a scene action (46, 50, 51, 70-76, 78, 79, 225, 226).
void demoSceneAction(DemoPlayer* actor, std::uint8_t code);
// The actor's animator: its key count and key 1's frame value (30 Hz);
// false when it has no keyed motion.
bool demoAnimatorKeyOne(DemoPlayer* actor, std::int32_t* keys, std::int32_t* frameValue);
// Keeps the actor's hands or body on the partners its motion holds.
void demoHoldPartners(DemoPlayer* actor);

}  // namespace game

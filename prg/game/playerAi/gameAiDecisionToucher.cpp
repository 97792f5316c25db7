// The ball's writes into the decision record: who played the ball this
// frame, from where and facing which way, and the bounces since the last
// committed touch. The action's decision gives the kind; the commit at the
// end of the ball's update completes the entry and pushes it.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiDecisionToucher.h"

void gameAiDecisionRecordToucher(gameAiDecision& record, const game::Player& toucher, bool take)
{
    gameAiDecisionEntry& current = record.current;
    if (!gameAiDecisionGate())
        return;
    current.setSlot(toucher.st.slot);
    current.setF32(8, toucher.st.pos[0]);
    current.setF32(12, toucher.st.pos[1]);
    current.setF32(16, toucher.st.pos[2]);
    current.setU16(28, toucher.st.facing);
    const std::uint8_t bits = current.pathBits() & static_cast<std::uint8_t>(~aidec::kSideOne);
    current.setU8(6, toucher.st.side == 1 ? bits | aidec::kSideOne : bits);
    record.state = 0;
    // A take marks a decision not yet made as none.
    if (take && current.kindValue() == 0)
        current.setKind(aidec::kNone);
}

void gameAiDecisionRecordPlacedBall(gameAiDecision& record, const float* pos, std::uint16_t dir)
{
    gameAiDecisionEntry& current = record.current;
    if (!gameAiDecisionGate() || pos == nullptr)
        return;
    current.setSlot(255);
    current.setF32(8, pos[0]);
    current.setF32(12, pos[1]);
    current.setF32(16, pos[2]);
    current.setU16(28, dir);
    current.setU8(6, current.pathBits() & static_cast<std::uint8_t>(~aidec::kSideOne));
    record.state = 0;
}

void gameAiDecisionNoteBounce(gameAiDecision& record)
{
    record.bounceCount += 1;
    record.bounceFlag = 1;
}

#pragma once
// The computer ball holder's world for the decision tests: everybody out of
// the way, no tactic entries, free octants, pass ratings cleared, the
// computer level at 3 and helpers to sense, to read the entries made and to
// turn the match's random switch off.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace aitest {

class HolderWorld : public World {
protected:
    void SetUp() override
    {
        World::SetUp();
        if (HasFatalFailure())
            return;
        clearPitch();
        ms->aiFrame.comLevelSetting = 3;
        for (int side = 0; side < 2; ++side) {
            gameAiTeam& t = team(side);
            for (gameAiTacticEntry& e : t.tacticEntries)
                e = gameAiTacticEntry{};
            for (std::uint8_t& c : t.octantCost)
                c = 0;
            t.comLevel = 3;
            t.goalPathOpen = t.spaceAhead = t.ballPlayerFacesBack = t.holdCount = 0;
            t.framesSinceKick = 0;
            t.attackSituation = 0;
            t.supportFlag = 0;
        }
        for (std::uint32_t n = 1; n <= 22; ++n) {
            gameAiPassRatingOf(p(n)) = 0;
            gameAiPassClassOf(p(n)) = 0;
            p(n)->st.controlKind = 1;
            p(n)->st.speed = 0;
            p(n)->st.speedPenalty = 0;
        }
    }
    // Player n with the ball at his feet, facing `facing`.
    game::Player* holdAt(std::uint32_t n, float x, float z, std::uint16_t facing)
    {
        game::Player* q = at(n, x, z);
        q->st.facing = q->st.moveDir = facing;
        s.ballAt(x, z);
        holder(n);
        return q;
    }
    // The pass class and rating the team's receiver rating gave player n.
    void rate(std::uint32_t n, std::uint8_t cls, std::uint8_t rating)
    {
        gameAiPassClassOf(p(n)) = cls;
        gameAiPassRatingOf(p(n)) = rating;
    }
    // Perception, the ball point, the lines of both sides and fresh
    // clear-direction distances.
    void sync()
    {
        gameAiUpdateBallPoint();
        senseAll();
        gameAiUpdateTeamShape();
        for (int side = 0; side < 2; ++side)
            team(side).distanceCacheStamp = 0xFFFFFFFFu;
    }
    // The pass entry the player owns (type 2), null when none.
    const gameAiTacticEntry* passEntry(std::uint32_t owner)
    {
        for (int side = 0; side < 2; ++side)
            for (const gameAiTacticEntry& e : team(side).tacticEntries)
                if (e.type == 2 && e.ownerSlot == owner)
                    return &e;
        return nullptr;
    }
    const gameAiTacticEntry* shotEntry(std::uint32_t owner)
    {
        for (int side = 0; side < 2; ++side)
            for (const gameAiTacticEntry& e : team(side).tacticEntries)
                if (e.type == 3 && e.ownerSlot == owner)
                    return &e;
        return nullptr;
    }
    static std::uint8_t partner(const gameAiTacticEntry* e)
    {
        return e != nullptr ? gameAiTail::byte(*e, gameAiPassTail::kPartner) : 0;
    }
    void clearEntries()
    {
        for (int side = 0; side < 2; ++side)
            for (gameAiTacticEntry& e : team(side).tacticEntries)
                e = gameAiTacticEntry{};
    }
    // The match's random switch off for the scope of a test.
    struct RandomOff {
        explicit RandomOff(game::Manager* m) : m(m), kept(m->randomSwitch) { m->randomSwitch = nullptr; }
        ~RandomOff() { m->randomSwitch = kept; }
        game::Manager* m;
        decltype(game::Manager::randomSwitch) kept;
    };
};

}  // namespace aitest

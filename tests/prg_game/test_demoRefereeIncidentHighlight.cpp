// The referee incident's two cues of a stoppage that may be replayed: the
// first arms the incident replay, the second has the highlight store
// record the incident's foul, which the selection keeps or refuses by its
// own rules. Without the replay-on byte both cues do nothing.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoRefereeIncident.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/game/replay/gameReplayRecorder.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace {

namespace refrec = game::refrec;

constexpr std::uint32_t kArmCue = 0x604000A;
constexpr std::uint32_t kRecordCue = 0x604000B;

class RefereeIncidentHighlight : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        d = demoManager::instance();
        ASSERT_NE(d, nullptr);
        c = demoRefereeIncidentOf(d);
        ASSERT_NE(c, nullptr);
        r = m->recordStore;
        ASSERT_NE(r, nullptr);
        h = game::gameHighlightStore(m);
        ASSERT_NE(h, nullptr);
        ASSERT_NE(m->referees, nullptr);
        ASSERT_EQ(ms->clock.fps, 60);
        h->clearAll(m);
        // Open play: nothing blocks the highlights.
        m->phase = 0;
        ms->clock.modeByte0 = 0;
        ms->clock.modeByte1 = 0;
        r->armed = 0;
        // The replay on record is the user's last one (kind 4, about the
        // ball): the incident's foul must not take its player from it.
        r->kind = 4;
        // The live recording holds a full ring of the play before the foul.
        datmanReplayRing* live = &datmanReplayManager()->rings[0];
        for (int i = 0; i < 600; ++i)
            game::gameReplayRecordFrame(m, live);
    }

    // Number 14 fouls number 5 at a spot ahead of him: x along 14's attack
    // (negative x lies behind him, toward the goal he defends), with the
    // referee's decision (1 no card .. 4 sending-off) and the record's kind
    // byte (4: the replay follows the offender, else the fouled player).
    void foul(float xBehind14, float z, std::uint8_t decision, std::uint8_t kind = 0)
    {
        std::uint8_t* f = m->referees->foulRecord.bytes;
        f[refrec::kOffenderId] = s.player(14)->st.playerId;
        f[refrec::kVictimId] = s.player(5)->st.playerId;
        f[refrec::kFoulKind] = kind;
        f[refrec::kCardLevel] = decision;
        ms->stoppageSpot[0] = -xBehind14 * static_cast<float>(s.player(14)->st.attackDir);
        ms->stoppageSpot[1] = 0.0f;
        ms->stoppageSpot[2] = z;
    }

    void cue(std::uint32_t code)
    {
        sysActorMessage msg;
        msg.code = code;
        c->handleMessage(&msg);
    }

    std::vector<game::HighlightEntry> kept() const
    {
        std::vector<game::HighlightEntry> out;
        for (const game::HighlightEntry& e : h->entries)
            if (e.mainClip != static_cast<std::int32_t>(game::kHighlightNoClip))
                out.push_back(e);
        return out;
    }

    game::Manager* m = nullptr;
    demoManager* d = nullptr;
    demoRefereeIncident* c = nullptr;
    game::ReplayManager* r = nullptr;
    game::HighlightDataManager* h = nullptr;
};

TEST_F(RefereeIncidentHighlight, WithoutReplayOnNeitherCueArmsOrRecords)
{
    c->replayOn = 0;
    foul(13000.0f, 900.0f, 4);
    cue(kArmCue);
    cue(kRecordCue);
    EXPECT_EQ(r->armed, 0) << "nothing armed";
    EXPECT_TRUE(kept().empty()) << "nothing recorded";
}

TEST_F(RefereeIncidentHighlight, WithReplayOnTheFirstCueArmsTheIncidentReplay)
{
    c->replayOn = 1;
    r->hold = 3;
    r->pendingCount = 9;
    cue(kArmCue);
    EXPECT_EQ(r->armed, 1);
    EXPECT_EQ(r->hold, 0);
    EXPECT_EQ(r->pendingCount, 0u);
    EXPECT_TRUE(kept().empty()) << "arming records no highlight";
}

// The second cue offers the foul as a foul replay would: 70 for a foul in
// the box (|z| below 5160, more than 9264 behind the offender), then only a
// sending-off (decision 4) of an ordinary player, at 10. The entry is about
// the player the foul replay follows, whatever replay was on record.
TEST_F(RefereeIncidentHighlight, WithReplayOnTheSecondCueOffersTheFoulByTheSelectionsRules)
{
    struct Case {
        const char* what;
        float behind, z;
        std::uint8_t decision, kind;
        bool kept;
        std::uint8_t importance, sceneCode, mainPlayer;
    };
    const Case cases[] = {
        {"in the box, no card", 13000.0f, 900.0f, 1, 0, true, 70, 3, 5},
        {"in the box, a caution", 13000.0f, -3000.0f, 3, 0, true, 70, 4, 5},
        {"in the box, about the offender", 10000.0f, 5000.0f, 1, 4, true, 70, 3, 14},
        {"just outside the box's width", 13000.0f, 5200.0f, 1, 0, false, 0, 0, 0},
        {"just short of the box", 9200.0f, 0.0f, 1, 0, false, 0, 0, 0},
        {"midfield, a sending-off", 0.0f, 0.0f, 4, 0, true, 10, 5, 5},
        {"midfield, a caution", 0.0f, 0.0f, 3, 0, false, 0, 0, 0},
        {"midfield, no card", 0.0f, 2000.0f, 1, 0, false, 0, 0, 0},
    };
    c->replayOn = 1;
    for (const Case& k : cases) {
        h->clearAll(m);
        r->kind = 4;
        foul(k.behind, k.z, k.decision, k.kind);
        cue(kRecordCue);
        const std::vector<game::HighlightEntry> e = kept();
        if (!k.kept) {
            EXPECT_TRUE(e.empty()) << k.what;
            continue;
        }
        ASSERT_EQ(e.size(), 1u) << k.what;
        EXPECT_EQ(e[0].source, 6) << k.what;
        EXPECT_EQ(e[0].importance, k.importance) << k.what;
        EXPECT_EQ(e[0].sceneCode, k.sceneCode) << k.what;
        EXPECT_EQ(e[0].mainPlayer, k.mainPlayer) << k.what;
        EXPECT_TRUE(datmanReplayIsValid(&datmanReplayManager()->rings[e[0].mainClip])) << k.what << ": its clip";
        EXPECT_EQ(r->kind, 4) << k.what << ": the replay on record is left as it was";
    }
}

// An earlier moment of the same period within 600 frames of match time: a
// less important foul gives way to it, an equal or more important one takes
// its place, and a foul in the box there is never given up.
TEST_F(RefereeIncidentHighlight, TheRecordedFoulMeetsTheEntryBeforeIt)
{
    c->replayOn = 1;
    struct Case {
        const char* what;
        std::int32_t before;  // importance of the earlier shot
        float behind;         // where the foul is
        std::uint8_t decision;
        std::size_t entries;
        std::uint8_t lastSource, lastImportance;
    };
    const Case cases[] = {
        {"a sending-off (10) after a shot of 30: refused", 30, 0.0f, 4, 1, 1, 30},
        {"a sending-off (10) after a shot of 10: replaces it", 10, 0.0f, 4, 1, 6, 10},
        {"in the box (70) after a shot of 40: replaces it", 40, 13000.0f, 1, 1, 6, 70},
    };
    for (const Case& k : cases) {
        h->clearAll(m);
        foul(k.behind, 0.0f, k.decision);
        ASSERT_EQ(h->offer(m, 9, 255, k.before, 1), 0) << k.what;
        cue(kRecordCue);
        const std::vector<game::HighlightEntry> e = kept();
        ASSERT_EQ(e.size(), k.entries) << k.what;
        EXPECT_EQ(e.back().source, k.lastSource) << k.what;
        EXPECT_EQ(e.back().importance, k.lastImportance) << k.what;
    }
    // A shot after the foul in the box is a moment of its own: the foul
    // stays in front of it.
    h->clearAll(m);
    foul(13000.0f, 0.0f, 1);
    cue(kRecordCue);
    ASSERT_EQ(h->offer(m, 9, 255, 30, 1), 1);
    const std::vector<game::HighlightEntry> e = kept();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].source, 6);
    EXPECT_EQ(e[1].source, 1);
}

// A foul replay reaches back (wait + count, at least 80 frames) + 60 frames
// at 60 a second; one that would reach back beyond the 600 frames of the
// live ring is dropped, and so is the incident's record of it.
TEST_F(RefereeIncidentHighlight, AFoulReachingBackBeyondTheRingIsNotRecorded)
{
    c->replayOn = 1;
    struct Case {
        std::uint8_t wait;
        std::uint16_t count;
        std::uint32_t length;
        bool kept;
    };
    const Case cases[] = {{255, 285, 600, true}, {255, 286, 601, false}, {255, 1000, 1315, false}};
    for (const Case& k : cases) {
        h->clearAll(m);
        foul(13000.0f, 900.0f, 4);
        m->referees->replayWait = k.wait;
        m->referees->replayCounter = k.count;
        EXPECT_EQ(game::gameReplayFoulLength(m), k.length);
        cue(kRecordCue);
        EXPECT_EQ(kept().size(), k.kept ? 1u : 0u) << k.length;
    }
    m->referees->replayWait = 0;
    m->referees->replayCounter = 0;
}

}  // namespace

#pragma once
// What the match sound logic asks of the sound system and of the match.
//
// Every sound the match logic makes goes out through one table of sound
// operations, and everything it reads of the match (beyond its own status
// record) comes in through one table of sources. Both default to the real
// thing; tests install their own tables to log the requests and to script the
// match.
#include <cstdint>

struct sndMatchOutput {
    void (*request)(std::uint32_t id);
    void (*stopRequest)(std::uint32_t id);
    void (*streamStartKey)(std::int32_t type, std::int32_t slot, std::uint32_t key, std::int32_t value);
    std::int32_t (*streamFadeOut)(std::int32_t slot, std::int32_t ms);
    bool (*streamSlotBusy)(std::int32_t slot);
    // 0-3 playback channels, 4-7 stream slots.
    bool (*channelActive)(std::int32_t n);
    bool (*playlistRunning)();
    std::int32_t (*playlistStart)(std::int32_t row, std::int32_t value);
    void (*bgmFadeOut)(std::int32_t ms);
    std::int32_t (*loadBankSet)(std::int32_t set);
    bool (*bankLoaderIdle)();
    void (*ambienceSetLevel)(std::int32_t channel, std::int32_t percent);
    // The sound system is paused or switched off: songs stop wanting.
    bool (*muted)();
};

// The match queries the crowd scripts and the effects manager ask (the
// player AI's situation queries and the manager's own questions). Each
// answers a small integer; 0 means "no" or "nothing".
enum class sndQuery : std::int32_t {
    SlideStarted,     // arg side: 1 when a slide runs (the listener plays it once)
    SlideOn,          // arg side: 1 while a slide of the side runs
    Tackle,           // 1 on a tackle
    Contact,          // 1 body contact with a voice, 2 a fall (voice F)
    Challenge,        // players involved in the challenge on the ball
    BallBounce,       // 2 when the ball bounced this frame
    GoalNet,          // 1 when the ball is in the net
    BackTick,         // 1 when a touch counts as a back-heel
    BallHolderKind,   // 1, 2 or 3 by the holder's situation, 0 none
    MatchWinner,      // 0 or 1 the winning side, 2 none
    DefencePlayer,    // slot 1..22 of a defender closing in, 0 none
    DefenceKind,      // arg slot: 1 closing down, 2 cutting the ball out
    AttackDepth,      // arg side: x of the ball in the side's attacking frame
    ChanceSlot,       // slot 1..22 of a player through on goal, 0 none
    ChanceNear,       // arg slot: 1 when the player is near the goal
    KeeperOnly,       // arg slot: 1 while only the keeper is to beat
    Pressure,         // arg side: 1 while the side presses near the box
    ManagerQuery98,   // the manager's query 98
    TopState,         // the manager's top state
    BookingFlags,     // the flags word of the booking being shown
    LastActorHome,    // 1 when the last actor plays for the home side
    PlayerControlled, // slot 1..22 of the ball holder a pad steers, 0 none
    BumpSafe,         // 1 when the position query of script 22 holds
    KickPower,        // the power of the latest kick or touch
    Dodge,            // 1..4 a dodge (DODGE_H01, H02, A01, A02), 0 none
    CounterAttack,    // side + 1 of a counter-attack starting, 0 none
    FreePosition,     // side + 1 of a player free in space, 0 none
    InBox,            // 1 when the ball is carried into the box
    Cross,            // side + 1 of a cross, 0 none
    Count
};

struct sndMatchSources {
    // True while a match manager exists.
    bool (*matchExists)();
    // True while the record store plays a replay back.
    bool (*replayPlaying)();
    // The live venue settings word: stadium in bits 0-7, the two crowd
    // percentages in bits 16-23 and 24-31.
    std::uint32_t (*venueSettings)();
    // The competition record: tier (the team pair level, 0..3), kind
    // (0 none, 1 league, 2 cup), flag; each 0 without a record. The timer is
    // the competition code, 59 without a record.
    std::int32_t (*competitionTier)();
    std::int32_t (*competitionKind)();
    std::int32_t (*competitionFlag)();
    std::int32_t (*competitionTimer)();
    // The match-day weather value (rain from 60), -1 without generated
    // weather.
    std::int32_t (*weatherValue)();
    // The chant number of the home (0) or away (1) team, -1 without one.
    std::int32_t (*teamChantNumber)(std::int32_t side);
    // The situation music attribute of a stadium's row (0 without one).
    std::int32_t (*stadiumMusicByte)(std::int32_t stadium);
    // Frames per second of the environment (60 or 50 by video mode over the
    // frame-skip divider).
    std::int32_t (*framesPerSecond)();
    // The program's random generator.
    std::uint32_t (*random)();
    std::int32_t (*query)(sndQuery which, std::int32_t arg);
};

const sndMatchOutput& sndMatchOut();
const sndMatchSources& sndMatchIn();
// Null restores the defaults.
void sndMatchSetOutput(const sndMatchOutput* out);
void sndMatchSetSources(const sndMatchSources* in);
const sndMatchOutput& sndMatchDefaultOutput();
const sndMatchSources& sndMatchDefaultSources();

// Short hands.
inline std::int32_t sndMatchFps()
{
    const std::int32_t f = sndMatchIn().framesPerSecond();
    return f > 0 ? f : 60;
}
inline std::uint32_t sndMatchRandom() { return sndMatchIn().random(); }
inline std::int32_t sndMatchQuery(sndQuery q, std::int32_t arg = 0) { return sndMatchIn().query(q, arg); }

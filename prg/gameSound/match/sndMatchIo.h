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
// answers a small integer; 0 means "no" or "nothing". The default sources
// answer them from the match as it stands (sndMatchIoQueries.cpp): places
// in 1/256 m, the goal line at 13,440, the penalty box past 9,264 and
// within 5,160 across; "the holder" is the player who has the ball at his
// feet; "reach" is 1 m.
enum class sndQuery : std::int32_t {
    SlideStarted,     // arg side: 1 while a player of the side slides (action 13 or 68);
                      // the effects manager plays it once until both sides' slides end
    SlideOn,          // arg side: 1 while a slide of the side runs
    Tackle,           // 1 while a block (12) or slide tackle (13) is within reach of the ball
    Contact,          // 2 while a player falls (action 16), else 1 while an opponent is
                      // within reach of the holder
    Challenge,        // the players within reach of the ball
    BallBounce,       // the player AI's bounce strength: 2 a strong rebound, 1 a weak one
    GoalNet,          // 1 when the ball is in the goal mouth's net
    BackTick,         // 1 when a touch counts as a back-heel
    BallHolderKind,   // the player AI's challenge on the holder: 1 by one opponent, 2 by
                      // two, 3 by one from behind, 0 none
    MatchWinner,      // 0 or 1 the winning side, 2 none
    DefencePlayer,    // slot 1..22 of the holder's nearest opponent within 3 m, 0 none
    DefenceKind,      // arg slot: 2 going in (block or slide), 1 within 3 m of the other
                      // side's holder, 0 else
    AttackDepth,      // arg side: x of the ball in the side's attacking frame
    ChanceSlot,       // slot 1..22 of the holder when only the keeper is to beat, 0 none
    ChanceNear,       // arg slot: 1 when the player stands past the edge of the box he attacks
    KeeperOnly,       // arg slot: 1 while he holds the ball and no outfield opponent is
                      // level with him or nearer the goal he attacks
    Pressure,         // arg side: 1 while the side holds the ball within 4 m of the box
    ManagerQuery98,   // the manager's question 98, its scene cue (8 a foul scene)
    TopState,         // the manager's top state
    BookingFlags,     // the flags word of the booking being shown
    LastActorHome,    // 1 when the ball's last toucher plays for the home side (side 0)
    PlayerControlled, // slot 1..22 of the ball holder a pad steers, 0 none
    BumpSafe,         // 1 when the position query of script 22 holds
    KickPower,        // the power of the latest kick or touch: the ball's speed
    Dodge,            // 1..4 a dodge (DODGE_H01, H02, A01, A02), 0 none
    CounterAttack,    // side + 1 of a counter-attack starting, 0 none
    FreePosition,     // side + 1 of a player free in space, 0 none
    InBox,            // 1 while the holder carries the ball in the box he attacks
    Cross,            // the player AI's cross: side + 1 of a contact in the box after a
                      // crossed pass, 0 none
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

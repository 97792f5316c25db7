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

// The match queries the crowd scripts and the effects manager ask. Each
// answers a small integer; 0 means "no" or "nothing". The default sources
// answer them from the match as it stands (sndMatchIoQueries.cpp): most
// through the player AI's own situation questions, the rest from the
// touch history, the ball's records, the manager's state and the incident
// word. "The holder" is the player in possession; places are in 1/256 m.
enum class sndQuery : std::int32_t {
    SlideStarted,     // arg side: the first player of the side sliding (action 13) within
                      // 4 m of the ball, 0 none; the effects manager plays the slide once
                      // and waits until both sides answer 0
    SlideOn,          // arg side: the same question, asked for the slide's end
    Tackle,           // 1 while the holder is in contact (his contact countdown runs)
    Contact,          // the side's first ball player after the newest touch: 1 reacting
                      // to a contact on the ball (action 16), 2 in contact reaction 20
    Challenge,        // the opponents challenging the holder: 0, 1 or 2
    BallBounce,       // the player AI's bounce strength: 2 a strong rebound, 1 a weak one
    GoalNet,          // 1 when the ball is in the goal mouth's net (the ball's net mode 1)
    BackTick,         // 1 when the ball came off a player's body: no question of the player
                      // AI names it, so the ball's own touch kind answers (a body
                      // deflection, kinds 21, 23, 24, 26, 27)
    BallHolderKind,   // the player AI's challenge on the holder: 1 by one opponent, 2 by
                      // two, 3 by one from behind, 0 none
    MatchWinner,      // 0 or 1 the winning side, 2 none
    DefencePlayer,    // the number 1..22 of the newest touch's toucher, 0 none
    DefenceKind,      // arg number: the player AI's recent success of his side: 1 the
                      // ball won back, 2 won back from a long pass, 0 else
    AttackDepth,      // arg side: x of the ball in the side's attacking frame
    ChanceSlot,       // the number 1..22 of the holder, 0 none
    ChanceNear,       // arg number: 1 when the player stands in the penalty area he attacks
    KeeperOnly,       // arg number: 1 when the player AI finds him free to shoot
    Pressure,         // arg side: 1 while the side holds the ball in a dangerous attack
    ManagerQuery98,   // the manager's question 98, its scene cue (8 a foul scene)
    TopState,         // the manager's top state
    BookingFlags,     // the first incident word (incident types 0-31; cards 13-18)
    LastActorHome,    // 1 when the ball's last toucher plays for the home side (side 0)
    PlayerControlled, // slot 1..22 of the ball holder a pad steers, 0 none
    BumpSafe,         // 1 while the ball lies in a penalty area (the player AI's penalty-area
                      // question on the ball's place): a fall there is no mere bump
    KickPower,        // the power of the latest kick or touch: the ball's speed
    Dodge,            // 1..4 the holder's recent feint (DODGE_H01, H02, A01, A02): by his
                      // side, and the second of each pair when the player AI's run state of
                      // the holder is 3 (running on at speed straight after a touch)
    CounterAttack,    // side + 1 of a holder whose side has just won the ball back and
                      // runs unpressed, 0 none
    FreePosition,     // side + 1 of a holder advancing free in the half he attacks, 0 none
    InBox,            // 1 when the holder has just carried the ball into the box he attacks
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

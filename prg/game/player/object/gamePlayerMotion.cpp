// The motion state machine: one update's step of the running motion, chosen
// by motion id through a table of step groups (turns toward the target,
// built-in and whole-motion turns, steady turns, key-frame phases), most of
// them ending in the motion speed rules.
#include <array>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <vector>

#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/object/gamePlayerMotionContext.h"
#include "prg/game/player/object/gamePlayerMotionSteps.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

using Ctx = gamePlayerMotionContext;
using StepFn = std::function<std::int32_t(Player&, const Ctx&)>;

// Lowest and highest motion ids the table covers. They size groupOf and bound each checked lookup,
// and an id is stored at id - kFirstId, so motion 4 sits at index 0 and motion 1892 at index 1888.
constexpr std::int32_t kFirstId = 4;
constexpr std::int32_t kLastId = 1892;

using namespace motionStep;

// ---- the group table

struct Table {
    // Position matters here: groupOf stores indices into this vector, so entries may only be
    // appended while the table is built.
    std::vector<StepFn> groups;
    std::array<std::int16_t, kLastId - kFirstId + 1> groupOf{};

    // The braces on groupOf leave zeros, which would send every unlisted motion to group 0.
    // Filling with -1 makes "no step" distinct from the first group.
    Table() { groupOf.fill(-1); }
    // Registers one step for several ids. Ids outside the covered range are dropped silently, and
    // an id registered twice keeps the later group.
    void add(std::initializer_list<std::int32_t> ids, StepFn fn)
    {
        // Taken before the push, so it is the index the new function is about to get.
        const auto g = static_cast<std::int16_t>(groups.size());
        groups.push_back(std::move(fn));
        for (std::int32_t id : ids)
            if (id >= kFirstId && id <= kLastId)
                groupOf[static_cast<std::size_t>(id - kFirstId)] = g;
    }
    void addRange(std::int32_t first, std::int32_t last, std::vector<std::int32_t>* out)
    {
        for (std::int32_t i = first; i <= last; ++i)
            out->push_back(i);
    }
    // Same rules as add, for id lists built at run time by ids().
    void addList(const std::vector<std::int32_t>& ids, StepFn fn)
    {
        const auto g = static_cast<std::int16_t>(groups.size());
        groups.push_back(std::move(fn));
        for (std::int32_t id : ids)
            if (id >= kFirstId && id <= kLastId)
                groupOf[static_cast<std::size_t>(id - kFirstId)] = g;
    }
};

// Expands the compact id notation: {179, -181} gives 179, 180, 181, while {457} gives just 457.
// Two positive numbers in one part are two separate ids, not a range.
std::vector<std::int32_t> ids(std::initializer_list<std::initializer_list<std::int32_t>> parts)
{
    // {a} is one id, {a, b} with a negative b is the range a..-b.
    std::vector<std::int32_t> out;
    for (const auto& part : parts) {
        const std::int32_t* v = part.begin();
        // The size is tested first, so v[1] is read only when a second element exists.
        if (part.size() == 2 && v[1] < 0) {
            for (std::int32_t i = v[0]; i <= -v[1]; ++i)
                out.push_back(i);
        } else {
            for (std::int32_t x : part)
                out.push_back(x);
        }
    }
    return out;
}

// Family 5: a whole-motion turn after the key frame.
enum class Before { TowardSpeed, Stop, TouchSpeed, TowardStop, TowardTouchSpeed, TowardBy4096, TowardSpeedWhenTouch };
// What follows the turn once it has begun: speed at once, speed only when F > R, or speed from F
// >= R. With R = 30, frame 30 still stops under SpeedOnceAboveR but already runs the speed rules
// under SpeedFromR.
enum class After { Speed, SpeedOnceAboveR, SpeedFromR };

// Settings for one family 5 step. The defaults describe the plainest case: aim at the target up to
// and including the key frame, then turn by degrees, with the speed rules running throughout.
struct Turn5 {
    std::int32_t degrees = 0;    // signed; 0 with a recorded form
    int recorded = 0;            // 0 fixed, 1 absolute -, 2 absolute +, 3 directed
    bool endFirst = false;       // a true end test stops the step
    bool endIgnored = false;     // the end test runs, its answer is ignored
    bool fromK = false;          // the turn starts at F >= K
    Before before = Before::TowardSpeed;
    After after = After::Speed;
};

// Builds a step from the settings. The lambda holds its own copy of t, so a caller can go on
// changing its Turn5 for the next motions without touching steps already made.
StepFn family5(Turn5 t)
{
    return [t](Player& p, const Ctx& c) -> std::int32_t {
        if (t.endFirst && endTest(p))
            return stop();
        // The test is still called here, but the step goes on whatever it answers.
        if (t.endIgnored)
            endTest(p);
        // The two forms differ only on the key frame itself: with K = 20, frame 20 still belongs
        // to the phase before the turn normally, and is the first turning frame when fromK is set.
        const bool turning = t.fromK ? c.F >= c.K : c.F > c.K;
        if (!turning) {
            // Each case returns, so the turn below is reached only when turning is true. A new
            // Before value needs its own return here, or its motions would run on into the turn
            // too early.
            switch (t.before) {
            case Before::TowardSpeed: toward(p); return speed(p);
            case Before::Stop: return stop();
            case Before::TouchSpeed: return touchSpeed(p, c);
            case Before::TowardStop: toward(p); return stop();
            case Before::TowardTouchSpeed: toward(p); return touchSpeed(p, c);
            case Before::TowardBy4096: toward(p, 4096); return speed(p);
            case Before::TowardSpeedWhenTouch:
                toward(p);
                // Decided by the motion id, not the frame, so a given motion takes the same branch
                // on each update before its turn.
                return plIsBallTouchMotion(static_cast<std::uint32_t>(c.id)) ? speed(p) : stop();
            }
        }
        // A recorded form takes precedence over degrees, which is read only in the default case.
        switch (t.recorded) {
        case 1: absoluteRecordedTurn(p, c, -1); break;
        case 2: absoluteRecordedTurn(p, c, 1); break;
        case 3: directedRecordedTurn(p, c); break;
        default: wholeTurn(p, c, t.degrees); break;
        }
        // The turn above has already been made for this update; these two tests hold back only the
        // speed rules until the recover frame.
        if (t.after == After::SpeedOnceAboveR && !(c.F > c.R))
            return stop();
        if (t.after == After::SpeedFromR && !(c.F >= c.R))
            return stop();
        return speed(p);
    };
}

Turn5 turn5(std::int32_t degrees) { Turn5 t; t.degrees = degrees; return t; }

// Gives the one shared table, built on the first call and read-only after that. Builder helpers
// such as t5 hold tb by reference and are used only during the build, while the stored steps
// capture by value because they outlive it.
const Table& table()
{
    static const Table t = [] {
        Table tb;
        // ---- family 2: the speed rules alone
        tb.addList(ids({{36}, {44}, {80}, {126, -128}, {264, -265}, {293}, {359}, {368}, {382, -383}, {388, -389},
                        {408}, {425, -427}, {429}, {460}, {498}, {593}, {621}, {660}, {693, -697}, {707},
                        {709, -710}, {718}, {738}, {741}, {755}, {856, -857}, {859}, {871}, {1070}, {1073}, {1174},
                        {1283}}),
                   [](Player& p, const Ctx&) { return speed(p); });
        // These motions take the stop ending through the key frame and start the speed rules on
        // the first frame after it.
        tb.add({594, 595, 952}, [](Player& p, const Ctx& c) { return c.F <= c.K ? stop() : speed(p); });

        // ---- family 3: toward the target
        tb.addList(ids({{4, -5}, {47}, {238, -240}, {246}, {355}, {372}, {597}, {615}, {737}, {943}}),
                   [](Player& p, const Ctx&) {
                       toward(p);
                       return speed(p);
                   });
        // Aiming ends with the key frame, but the speed rules run on both sides of it.
        tb.add({73, 79, 592, 1183, 1185, 556, 557, 918, 919}, [](Player& p, const Ctx& c) {
            if (c.F <= c.K)
                toward(p);
            return speed(p);
        });
        // From the key frame on, the turn rate is replaced by the whole-motion rate for T. It is
        // stored before toward is called, so the new rate is in place for this update's turn.
        tb.add({7, 8}, [](Player& p, const Ctx& c) {
            if (c.F >= c.K)
                p.st.turnRate = static_cast<std::int16_t>(wholeRate(c, c.T));
            toward(p);
            return speed(p);
        });
        tb.add({99}, [](Player& p, const Ctx& c) {
            toward(p);
            return c.F >= 17 ? speed(p) : stop();
        });
        tb.add({461, 1172, 1184}, [](Player& p, const Ctx& c) {
            toward(p);
            return c.F > c.K ? speed(p) : stop();
        });
        tb.add({473}, [](Player& p, const Ctx&) {
            toward(p);
            return speed(p);
        });
        tb.add({1193, 1194}, [](Player& p, const Ctx& c) {
            toward(p);
            return c.F > c.K ? speed(p) : touchSpeed(p, c);
        });
        // Both calls are made for their effects: the step reports 1 whatever they return. Speed
        // comes first, so the end test sees the state the speed rules leave behind.
        tb.add({713, 924}, [](Player& p, const Ctx& c) {
            if (c.F <= c.K)
                toward(p, 1536);
            speed(p);
            endTest(p);
            return 1;
        });
        tb.addList(ids({{179, -181}, {286}, {457}, {727, -728}, {874}, {966, -968}, {1004}, {1015}, {1027, -1030},
                        {1033, -1036}, {1040}, {1068}, {1088}, {1164}}),
                   [](Player& p, const Ctx& c) {
                       toward(p);
                       return c.F > c.K ? speed(p) : stop();
                   });
        tb.addList(ids({{153}, {304}, {364}, {448}, {454}, {480}, {511}, {915}, {947, -950}, {990}, {1000}, {1009},
                        {1152}}),
                   [](Player& p, const Ctx& c) {
                       if (c.F <= c.K) {
                           toward(p);
                           return stop();
                       }
                       return speed(p);
                   });
        // Unlike the 713 group, the end test here is not reached until the key frame has passed,
        // because the earlier phase returns first.
        tb.add({164, 165, 173, 541, 917}, [](Player& p, const Ctx& c) {
            toward(p);
            if (c.F <= c.K)
                return stop();
            speed(p);
            endTest(p);
            return 1;
        });
        tb.add({658}, [](Player& p, const Ctx& c) {
            toward(p);
            if (c.F <= c.K)
                return touchSpeed(p, c);
            // Past the key frame, a player who is not the holder gets contact state 3 again on
            // each update; a holder's state is left alone.
            if (!isHolder(p))
                p.st.contactState = 3;
            return speed(p);
        });
        tb.add({243}, [](Player& p, const Ctx& c) {
            if (c.finished)
                return stop();
            toward(p);
            if (c.F < 17) {
                toward(p);
                return stop();
            }
            // From frame 17 on, speed and the steady turn are both worked out, yet the step still
            // finishes through stop(), which also gives the return value.
            speed(p);
            steadyTurn(p, c, 1);
            return stop();
        });

        // ---- family 4: the built-in turn
        tb.add({6, 428, 691, 692}, [](Player& p, const Ctx& c) {
            builtInTurn(p, c);
            return speed(p);
        });
        // The basic family 4 step: aim with touch speed through the key frame, then the built-in
        // turn with the speed rules. It captures nothing, and the steps below that wrap it carry
        // their own copy.
        const auto plain4 = [](Player& p, const Ctx& c) -> std::int32_t {
            if (c.F <= c.K) {
                toward(p);
                return touchSpeed(p, c);
            }
            builtInTurn(p, c);
            return speed(p);
        };
        tb.addList(ids({{37}, {221}, {68}, {225}, {630}, {224}, {629}, {631}, {666, -667}, {672, -673}, {1207},
                        {1209, -1210}, {280}, {412}, {415, -416}, {1042}, {1052, -1054}, {1056, -1057}, {1071},
                        {241}, {247}}),
                   plain4);
        // The end test runs before anything else, so on an update where it answers true these
        // motions neither turn nor run the speed rules.
        tb.addList(ids({{74}, {212}, {234}, {262}, {442, -443}, {445}, {517}, {833, -838}, {885}, {1230}, {1236},
                        {732}}),
                   [plain4](Player& p, const Ctx& c) { return endTest(p) ? stop() : plain4(p, c); });
        tb.add({13, 701}, [](Player& p, const Ctx& c) -> std::int32_t {
            if (endTest(p))
                return stop();
            if (c.F <= c.K)
                toward(p);
            else
                builtInTurn(p, c);
            return speed(p);
        });
        tb.addList(ids({{204}, {206}, {211}, {215, -217}, {219}, {228}, {231}, {552}, {583}, {662}, {681}, {1079},
                        {1085}, {1173}, {1186}, {1198, -1199}, {1235}}),
                   [plain4](Player& p, const Ctx& c) {
                       // On the key frame itself the animation step goes back to the normal frame
                       // factor. The same update still takes plain4's aiming side, because that
                       // side includes F == K. The context c keeps the step read before this
                       // change.
                       if (c.F == c.K && p.anime != nullptr)
                           p.anime->f.frameStep = gameFrameFactor();
                       return plain4(p, c);
                   });
        tb.add({395, 676}, [plain4](Player& p, const Ctx& c) {
            // Only raises a slow playback step; one already at or above the frame factor stays.
            // With K = 20 this begins past frame 22.
            if (c.F > c.K + 2 && p.anime != nullptr && p.anime->f.frameStep < gameFrameFactor())
                p.anime->f.frameStep = gameFrameFactor();
            return plain4(p, c);
        });
        const auto towardStop4 = [](Player& p, const Ctx& c) -> std::int32_t {
            if (c.F <= c.K) {
                toward(p);
                return stop();
            }
            builtInTurn(p, c);
            return speed(p);
        };
        tb.add({226, 632, 1297}, towardStop4);
        tb.add({214}, [towardStop4](Player& p, const Ctx& c) { return endTest(p) ? stop() : towardStop4(p, c); });
        // Uses the finished flag captured when the context was made, instead of calling endTest as
        // motion 214 does.
        tb.add({98, 616, 677}, [towardStop4](Player& p, const Ctx& c) { return c.finished ? stop() : towardStop4(p, c); });
        tb.addList(ids({{118, -119}, {123, -125}, {129}, {131, -136}, {138, -147}, {149}, {151, -152}, {362},
                        {450}, {470}, {721}, {723}, {763}, {1160}, {1245, -1246}}),
                   [](Player& p, const Ctx& c) -> std::int32_t {
                       if (c.F <= c.K) {
                           toward(p);
                           return stop();
                       }
                       builtInTurn(p, c);
                       // Three phases in all: aim and stop up to K, turn while still stopping
                       // until R, then turn with the speed rules from R itself.
                       return c.F >= c.R ? speed(p) : stop();
                   });
        tb.add({647, 648, 649}, [](Player& p, const Ctx& c) {
            builtInTurn(p, c);
            speed(p);
            // The flag comes from the context captured before this step. The replay blend is
            // requested last, after the turn and speed of the same update have been applied.
            if (c.finished)
                plMotionReplayBlend(p.anime);
            return 1;
        });

        // ---- family 5: a whole-motion turn after the key frame
        auto t5 = [&tb](std::initializer_list<std::int32_t> list, Turn5 t) { tb.add(list, family5(t)); };
        {
            Turn5 t = turn5(180);
            t.endFirst = true;
            t5({11, 699}, t);
        }
        t5({12}, turn5(90));
        {
            Turn5 t = turn5(135);
            t.endFirst = true;
            t5({203, 236, 392, 698}, t);
            // Degrees and endFirst carry over, so motion 233 also turns 135 with the end test
            // first, but stops before its turn instead of aiming.
            t.before = Before::Stop;
            t5({233}, t);
        }
        t5({245}, turn5(18));
        t5({248}, turn5(135));
        tb.add({251}, [](Player& p, const Ctx& c) {
            if (c.F < 17)
                toward(p);
            else
                wholeTurn(p, c, 45);
            return speed(p);
        });
        {
            Turn5 t = turn5(90);
            t.endFirst = true;
            t5({252}, t);
        }
        {
            Turn5 t = turn5(215);
            t.endFirst = true;
            t.fromK = true;
            t5({1084}, t);
            t.before = Before::Stop;
            t5({261}, t);
        }
        {
            Turn5 t = turn5(22);
            t.endFirst = true;
            t.before = Before::TouchSpeed;
            t5({360}, t);
            t.degrees = 90;
            t5({396}, t);
            t.degrees = -42;
            t5({305}, t);
            t.degrees = -18;
            t5({516}, t);
        }
        {
            Turn5 t = turn5(90);
            t.before = Before::Stop;
            t5({397}, t);
            t.degrees = 45;
            t5({706}, t);
            // Has to be put back, since motion 706 left 45 in the shared settings.
            t.degrees = 90;
            t.endIgnored = true;
            t5({925, 929}, t);
        }
        {
            Turn5 t = turn5(45);
            t.endFirst = true;
            t5({431}, t);
            t.degrees = -45;
            t5({730}, t);
        }
        {
            Turn5 t = turn5(5);
            t.before = Before::Stop;
            t5({734}, t);
            t.degrees = 15;
            t.endIgnored = true;
            t5({735}, t);
        }
        {
            // Runs from -135 through -180 and -90 to -45. The After rule changes partway, so 120,
            // 720, 130, 150 and 725 wait until after R, while 400 and 724 get speed on R itself.
            Turn5 t = turn5(-135);
            t.before = Before::TowardStop;
            t.after = After::SpeedOnceAboveR;
            t5({120}, t);
            t.degrees = -180;
            t5({720}, t);
            t.degrees = -90;
            t5({130, 150, 725}, t);
            t.after = After::SpeedFromR;
            t5({400}, t);
            t.degrees = -45;
            t5({724}, t);
        }
        {
            Turn5 t = turn5(-45);
            t.before = Before::TowardStop;
            t.fromK = true;
            t5({172, 178}, t);
            t.degrees = -50;
            t5({175}, t);
            t.degrees = -90;
            t5({722}, t);
        }
        {
            // Degrees stays 0 because the recorded form picks the turn.
            Turn5 t;
            t.recorded = 1;
            t.before = Before::TouchSpeed;
            t5({244, 997}, t);
            t.before = Before::Stop;
            t5({207}, t);
        }
        {
            Turn5 t;
            t.recorded = 2;
            t.endFirst = true;
            t.before = Before::TowardBy4096;
            t5({418}, t);
            t.before = Before::TowardStop;
            t5({76, 259, 1158}, t);
            // Switched off for 83 and 405 alone, then on again for the touch-speed motions that
            // follow.
            t.endFirst = false;
            t5({83, 405}, t);
            t.endFirst = true;
            t.before = Before::TowardTouchSpeed;
            t5({255, 256, 275, 278, 409, 818, 260, 633}, t);
        }
        {
            Turn5 t;
            t.recorded = 3;
            t.before = Before::TowardTouchSpeed;
            t5({468, 908, 1157}, t);
            t.endFirst = true;
            t.before = Before::TowardSpeedWhenTouch;
            t5({213, 227, 301, 553, 564, 565, 1168}, t);
        }
        tb.add({168}, [](Player& p, const Ctx& c) {
            if (c.F <= c.K) {
                toward(p);
                return stop();
            }
            // Spreads 50 degrees over the motion length, at 182 angle units a degree: with N = 35
            // the step is 9100 / 35 = 260. A length of zero or less counts as 1, which avoids
            // dividing by zero.
            const std::int32_t n = c.N > 0 ? c.N : 1;
            turnBy(p, c, 50 * 182 / n, -1);
            return speed(p);
        });

        // ---- family 6: turns without a key-frame phase
        auto whole6 = [&tb](std::initializer_list<std::int32_t> list, std::int32_t degrees) {
            tb.add(list, [degrees](Player& p, const Ctx& c) {
                wholeTurn(p, c, degrees);
                return speed(p);
            });
        };
        whole6({1132}, 10);
        whole6({1133}, 30);
        whole6({410}, -90);
        whole6({479}, -135);
        whole6({506}, -45);
        // No key-frame test here: the recorded turn and the speed rules run on each update of
        // these motions.
        tb.add({380, 386, 391, 393, 466, 467, 689, 690, 832, 921, 1069, 1075, 1089, 1197, 1238, 1266, 1274},
               [](Player& p, const Ctx& c) {
                   recordedTurn(p, c);
                   return speed(p);
               });
        // The angle is the motion's own T with its sign reversed, not a constant as in the whole6
        // motions.
        tb.add({745}, [](Player& p, const Ctx& c) {
            wholeTurn(p, c, -c.T);
            return speed(p);
        });
        tb.add({313}, [](Player& p, const Ctx& c) {
            if (c.F <= c.K)
                toward(p);
            else
                recordedTurn(p, c);
            return speed(p);
        });
        // Through the key frame the steady turn runs with whatever rate the player already has;
        // after it, the rate is rewritten from T on each update.
        tb.add({459}, [](Player& p, const Ctx& c) {
            if (c.F > c.K)
                p.st.turnRate = static_cast<std::int16_t>(wholeRate(c, c.T));
            steadyTurn(p, c, 1);
            return speed(p);
        });
        tb.addList(ids({{622, -623}, {1175, -1182}, {1190}, {1777}, {1792}, {1801, -1802}, {1826, -1833},
                        {1887, -1892}}),
                   [](Player& p, const Ctx& c) {
                       // This update's share of the turn the motion source records.
                       p.st.turnRate = static_cast<std::int16_t>(p.motionTurnStep());
                       steadyTurn(p, c, 1);
                       return speed(p);
                   });

        // ---- family 7: the steady turn
        tb.add({298, 358, 365, 381, 571, 743, 746, 1066, 803, 821, 822}, [](Player& p, const Ctx& c) {
            steadyTurn(p, c, 1);
            return speed(p);
        });
        tb.add({804, 1067}, [](Player& p, const Ctx& c) {
            steadyTurn(p, c, -1);
            return speed(p);
        });
        tb.add({430}, [](Player& p, const Ctx& c) {
            // Zeroed before the turn call, so from frame 53 on the stored rate is 0 while the step
            // and the speed rules go on running.
            if (c.F >= 53)
                p.st.turnRate = 0;
            steadyTurn(p, c, -1);
            return speed(p);
        });
        tb.add({733}, [](Player& p, const Ctx& c) {
            if (endTest(p))
                return stop();
            // A quarter turn, 16384 of 65536 units, shared over N - 2 frames: N = 34 gives 512 a
            // frame. When N is 2 the divisor becomes 1.
            if (c.F > c.K)
                p.st.turnRate = static_cast<std::int16_t>(16384 / (c.N - 2 != 0 ? c.N - 2 : 1));
            steadyTurn(p, c, 1);
            return speed(p);
        });
        tb.add({824, 825}, [](Player& p, const Ctx& c) {
            // The rate is replaced from the loop end frame on. With N = 34, motion 824 gets 24576
            // / 32 = 768, a share of 135 degrees, and motion 825 gets 512, a share of 90 degrees.
            if (c.F >= c.Le) {
                const std::int32_t d = c.N - 2 != 0 ? c.N - 2 : 1;
                p.st.turnRate = static_cast<std::int16_t>((c.id == 824 ? 24576 : 16384) / d);
            }
            steadyTurn(p, c, 1);
            return speed(p);
        });

        // ---- family 8: the after-key turn
        auto after8 = [&tb](std::initializer_list<std::int32_t> list, std::int32_t degrees, bool endFirst,
                            bool onceAboveR, bool speedBefore) {
            tb.add(list, [=](Player& p, const Ctx& c) -> std::int32_t {
                if (endFirst && endTest(p))
                    return stop();
                if (c.F <= c.K) {
                    toward(p);
                    return speedBefore ? speed(p) : stop();
                }
                afterKeyTurn(p, c, degrees);
                if (onceAboveR && !(c.F > c.R))
                    return stop();
                return speed(p);
            });
        };
        after8({121, 122}, -45, false, true, false);
        after8({166}, -90, false, false, false);
        after8({257}, 135, true, false, false);
        after8({356}, 90, false, false, true);
        after8({366, 912}, 90, false, false, false);
        after8({486, 492, 493, 494}, -90, false, false, false);
        after8({495}, 90, false, false, false);
        tb.add({258}, [](Player& p, const Ctx& c) {
            // The goal is fixed once, on frame 17, an eighth of a turn to the side given by the
            // mirror sign. Doing this on each update would move the goal along with the facing.
            // The cast wraps past a full circle: 61440 + 8192 becomes 4096.
            if (c.F == 17) {
                p.st.wantDir = static_cast<std::uint16_t>(p.st.facing + c.M * 8192);
                p.st.turnRate = static_cast<std::int16_t>(afterKeyRate(c, 45));
            }
            toward(p);
            return c.F > c.K ? speed(p) : stop();
        });
        // ---- families 9-15 (aims, braking, airborne, dribbling and
        // control, other parts' steps, single motions): their own step.
        static const std::int32_t kLater[] = {
            419, 883, 884, 9, 10, 14, 15, 28, 29, 30, 31, 32, 48, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 65, 66, 67, 69, 70, 71, 72,
            75, 77, 78, 81, 82, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 100, 101, 102, 112, 113, 114, 115, 116,
            117, 137, 148, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 167, 169, 170, 171, 174, 176, 177, 201, 205,
            208, 209, 210, 218, 220, 222, 223, 232, 235, 237, 249, 250, 253, 254, 263, 267, 268, 271, 272, 273, 284, 345,
            346, 347, 348, 349, 350, 353, 354, 361, 371, 373, 374, 375, 376, 378, 387, 390, 394, 398, 399, 403, 413, 417,
            434, 436, 437, 439, 440, 449, 451, 452, 453, 455, 456, 458, 463, 464, 465, 471, 474, 475, 476, 482, 483, 485,
            487, 490, 496, 497, 500, 501, 502, 503, 504, 505, 507, 515, 518, 519, 520, 524, 526, 528, 530, 533, 534, 535,
            536, 537, 542, 543, 544, 545, 546, 548, 549, 551, 554, 568, 569, 570, 573, 574, 575, 576, 577, 578, 587, 588,
            598, 599, 602, 603, 604, 605, 607, 612, 614, 618, 620, 627, 640, 644, 645, 646, 650, 651, 652, 659, 661, 674,
            675, 679, 702, 703, 711, 714, 715, 716, 717, 726, 731, 739, 747, 752, 753, 754, 758, 759, 760, 761, 762, 764,
            765, 766, 767, 768, 769, 770, 772, 773, 774, 775, 776, 777, 783, 784, 785, 786, 787, 793, 794, 801, 802, 805,
            807, 808, 817, 839, 840, 841, 862, 863, 875, 876, 877, 878, 879, 880, 881, 882, 886, 887, 888, 890, 891, 892,
            893, 894, 895, 896, 900, 906, 907, 916, 920, 923, 926, 927, 928, 930, 931, 932, 933, 934, 935, 936, 937, 938,
            941, 942, 944, 945, 951, 953, 954, 955, 957, 958, 959, 960, 961, 962, 963, 964, 965, 970, 971, 972, 973, 974,
            975, 976, 977, 978, 979, 980, 981, 982, 983, 984, 985, 986, 987, 988, 989, 991, 992, 993, 994, 995, 996, 998,
            1001, 1002, 1003, 1005, 1006, 1007, 1008, 1010, 1011, 1012, 1013, 1014, 1016, 1018, 1019, 1020, 1021, 1022,
            1023, 1024, 1025, 1026, 1031, 1032, 1038, 1041, 1043, 1045, 1046, 1055, 1077, 1078, 1080, 1083, 1086, 1087,
            1090, 1091, 1092, 1093, 1094, 1095, 1096, 1097, 1098, 1099, 1100, 1101, 1102, 1103, 1104, 1105, 1106, 1107,
            1108, 1109, 1110, 1111, 1112, 1113, 1114, 1115, 1116, 1117, 1118, 1119, 1120, 1121, 1122, 1123, 1124, 1125,
            1126, 1127, 1129, 1130, 1134, 1135, 1136, 1137, 1138, 1139, 1140, 1141, 1142, 1143, 1144, 1145, 1146, 1147,
            1150, 1155, 1159, 1161, 1162, 1163, 1169, 1187, 1206, 1212, 1215, 1217, 1222, 1223, 1226, 1227, 1228, 1229,
            1231, 1232, 1233, 1234, 1237, 1239, 1256, 1270, 1273, 1278, 1306, 1319
        };
        const auto later = static_cast<std::int16_t>(tb.groups.size());
        // One shared entry serves all these motions, so the id is passed on for
        // stepMotionLaterFamily to choose by.
        tb.groups.push_back([](Player& p, const Ctx& c) { return p.stepMotionLaterFamily(c.id); });
        // Runs after all the other registrations and fills only ids still at -1, so a motion with
        // a step above keeps it even if it is also listed here. The index is not range-checked, so
        // ids in kLater must stay between kFirstId and kLastId.
        for (std::int32_t id : kLater)
            if (tb.groupOf[static_cast<std::size_t>(id - kFirstId)] < 0)
                tb.groupOf[static_cast<std::size_t>(id - kFirstId)] = later;
        return tb;
    }();
    return t;
}

}  // namespace

// Reads all the motion values once, so a step works from one consistent snapshot even when it
// changes the animation partway through.
gamePlayerMotionContext gamePlayerMotionContextOf(const Player& p)
{
    Ctx c;
    const gameAnime* a = p.anime;
    c.id = plMotionId(a);
    c.F = plMotionFrame(a);
    c.K = plMotionKey(a);
    c.R = plMotionRecover(a);
    c.N = plMotionLength(a);
    c.T = plMotionTurnDegrees(a);
    c.M = gamePlayerMirrorSign(a);
    // With no animation the step falls back to the normal frame factor, and finished below is
    // false.
    c.step = a != nullptr ? a->f.frameStep : gameFrameFactor();
    c.Ls = plMotionLoopStart(a);
    c.Le = plMotionLoopEnd(a);
    c.B = plMotionBaseSpeed(a);
    c.finished = a != nullptr && a->isFinished();
    return c;
}

// Answers for the table only. Ids from 1934 up give false here, although stepMotion passes them to
// stepSpecialMotion.
bool hasMotionStep(std::int32_t motion)
{
    if (motion < kFirstId || motion > kLastId)
        return false;
    return table().groupOf[static_cast<std::size_t>(motion - kFirstId)] >= 0;
}

// Runs one update of the current motion. The step's return value is dropped, so its effect is what
// it writes to the player and the animation.
void Player::stepMotion()
{
    if (anime == nullptr)
        return;
    const Ctx c = gamePlayerMotionContextOf(*this);
    // Tested before the range check, which would otherwise discard these ids. Ids below 4, from
    // 1893 to 1933, or without a group leave the player untouched.
    if (c.id >= 1934) {
        stepSpecialMotion();
        return;
    }
    if (c.id < kFirstId || c.id > kLastId)
        return;
    const std::int16_t g = table().groupOf[static_cast<std::size_t>(c.id - kFirstId)];
    if (g < 0)
        return;
    table().groups[static_cast<std::size_t>(g)](*this, c);
}

// ------------------------------------------------------------ turn and speed helpers

void Player::setTurnRate(std::uint16_t step) { st.facing = plTurnToward(st.wantDir, st.facing, step); }

// Difference between the facing and angle, divided into b shares; b = 0 returns it undivided.
std::uint16_t Player::facingDiffDiv(std::uint16_t angle, std::int32_t b)
{
    if (b == 0)
        return plAngleDiff(st.facing, angle);
    return static_cast<std::uint16_t>(plAngleDiff(st.facing, angle) / b);
}

// Takes a off the speed and returns the result, never going below zero for a positive a: speed 500
// less 200 gives 300, and less 500 or more gives 0.
std::int32_t Player::reduceSpeed(std::int32_t a)
{
    st.speed = a < st.speed ? st.speed - a : 0;
    return st.speed;
}

void Player::reduceSpeedScaled(std::int32_t p)
{
    // Scales the loss, not the percentage, by the frame factor: p = 90 keeps 90 percent at factor
    // 1 and 95 percent at factor 0.5. The result is cut to a whole percent before it is applied.
    const auto m = static_cast<std::int32_t>(100.0f - static_cast<float>(100 - p) * gameFrameFactor());
    st.speed = m * st.speed / 100;
}

// Same reduction as reduceSpeedScaled, for callers that need the new speed back.
std::int32_t Player::scaleRunSpeed(std::int32_t p)
{
    reduceSpeedScaled(p);
    return st.speed;
}

// Neutral when ability 40 is 32, as 180 / 180 leaves v unchanged; a value of 50 gives 198 / 180, a
// tenth more. Multiplying before dividing keeps the fraction from being lost in integer division.
std::int32_t Player::scaleByStature(std::int32_t v) { return v * (ability(40) + 148) / 180; }

// Moves the speed one update toward target and returns it. The pace is 6400 units over n sixtieths
// of a second, whatever the frame rate.
std::int32_t Player::accelerate(std::int32_t target, std::int32_t n)
{
    // Updates in that time: n = 16 gives 16 at 60 frames a second and 8 at 30. The minimum of 1
    // keeps the divisions below valid.
    std::int32_t k = static_cast<std::int32_t>(gameFps()) * n / 60;
    if (k <= 0)
        k = 1;
    if (st.speed <= target) {
        std::int32_t gain = 6400 / k;
        const std::int32_t v = ability(8);
        // Maps ability 50 to 100 onto 0 to 100, with lower values at 0. An ability of 80 gives 60,
        // which takes 3 off the limit below; the most it takes off is 5.
        const std::int32_t r = v <= 50 ? 0 : (v - 50) * 100 / 50;
        const MatchState* m = gameMatch();
        const std::int32_t limit = (m != nullptr ? m->clock.framesTable[32] : 32) - r / 20;
        // An off-ball player already at 3072 or more gains half as much while his kick clock is
        // within the limit. A higher ability lowers the limit, so the halving covers less of the
        // clock.
        if (st.speed >= 3072 && st.kickClock <= static_cast<float>(limit) && isOffBall())
            gain = 6400 / (2 * k);
        st.speed += gain;
        if (st.speed > target)
            st.speed = target;
        return st.speed;
    }
    const std::int32_t motion = plMotionId(anime);
    std::int32_t stepK = k;
    // These motions slow down harder: k = 10 becomes 6, so the step grows from 640 to 1066. With k
    // = 1 the result is 0, which the next division replaces with 1.
    if (motion == 276 || (motion >= 39 && motion <= 42) || motion == 379 || motion == 664 || motion == 708)
        stepK = k * 6 / 10;
    const std::int32_t s = 6400 / (stepK > 0 ? stepK : 1);
    // Checked before the clamp to target, so a speed within one step goes straight to 0: with a
    // step of 640, a speed of 500 becomes 0 whatever the target.
    if (st.speed <= s) {
        st.speed = 0;
    } else {
        st.speed -= s;
        if (st.speed < target)
            st.speed = target;
    }
    return st.speed;
}

}  // namespace game

// Makes the table query available outside the game namespace.
bool gamePlayerHasMotionStep(std::int32_t motion) { return game::hasMotionStep(motion); }

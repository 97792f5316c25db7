// The motion speed rules: per motion id, the motion speed at which the
// recorded travel plays (often with a braking or accelerating step on the
// run speed), then the travel step that turns the recorded direction and
// travel into the player's movement direction and run speed; and the
// travel distance of a motion between two frames for the planners.
//
// A rule that neither keeps the motion speed nor sets it gives it the
// motion's base speed, as the default rule does.
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmMotionFormat.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/object/gamePlayerMotionContext.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

std::int32_t plContactRunSpeed = 0;

namespace {

// The travel record of a motion: its own table of (u16 direction, u16
// travel) per frame, or the manager's byte pairs per two frames.
struct Travel {
    const std::uint8_t* entries = nullptr;
    std::int32_t count = 0;
    bool wide = false;
};

Travel travelOf(std::int32_t id)
{
    Travel t;
    anmManager* m = anmManager::peek();
    if (m == nullptr || id < 0)
        return t;
    const anmMotion* owner = nullptr;
    const std::uint8_t* p = m->frameTable(static_cast<std::uint32_t>(id), &owner);
    if (p == nullptr || owner == nullptr || owner->frameTableBytes() < 2)
        return t;
    t.wide = (owner->flags() & anmfmt::kFlagWideFrameTable) != 0;
    const std::int32_t stored = static_cast<std::int16_t>(p[0] | (p[1] << 8));
    const auto fits = static_cast<std::int32_t>((owner->frameTableBytes() - 2) / (t.wide ? 4 : 2));
    t.count = stored < 0 ? 0 : (stored < fits ? stored : fits);
    t.entries = p + 2;
    return t;
}

// Entry i's two values (0 outside the table).
std::uint32_t travelDir(const Travel& t, std::int32_t i)
{
    if (t.entries == nullptr || i < 0 || i >= t.count)
        return 0;
    return t.wide ? static_cast<std::uint32_t>(t.entries[4 * i] | (t.entries[4 * i + 1] << 8)) : t.entries[2 * i];
}

std::uint32_t travelValue(const Travel& t, std::int32_t i)
{
    if (t.entries == nullptr || i < 0 || i >= t.count)
        return 0;
    return t.wide ? static_cast<std::uint32_t>(t.entries[4 * i + 2] | (t.entries[4 * i + 3] << 8))
                  : t.entries[2 * i + 1];
}

}  // namespace

std::int32_t plMotionDistance(std::int32_t motion, float from, std::int32_t to, float step)
{
    if (motion < 1934) {
        const anmMotion* r = anmArcEntry(static_cast<std::uint32_t>(motion));
        const std::int32_t k = r != nullptr ? r->keyFrame() : 0;
        if (motion == 460) {
            to = anmArcEntryFrames(static_cast<std::uint32_t>(motion)) - 2;
        } else if (motion == 8 || motion == 382 || motion == 856 || motion == 878 || motion == 903 || motion == 1065) {
            if (to == 0)
                to = k;
        } else {
            to = k;
        }
        if (!plIsBallTouchMotion(static_cast<std::uint32_t>(motion))) {
            plContactRunSpeed = 256;
            return (plMotionFrameCount(static_cast<std::int32_t>(static_cast<float>(to) - from), step) + 1) * 256;
        }
    }
    const Travel t = travelOf(motion);
    std::int32_t sum = 0, largest = 0;
    if (!(step > 0.0f)) {
        plContactRunSpeed = 0;
        return 0;
    }
    for (float g = from; g <= static_cast<float>(to) + step / 2.0f; g += step) {
        const auto f = static_cast<std::int32_t>(g);
        std::int32_t v = 0;
        if (t.wide) {
            const std::uint32_t c = travelValue(t, f);
            if (c != 0)
                v = static_cast<std::int32_t>((c + 1) / 256);
        } else {
            const std::uint32_t c = travelValue(t, f / 2);
            if (c != 0)
                v = static_cast<std::int32_t>(c + 1);
        }
        sum += v;
        if (v > largest)
            largest = v;
    }
    plContactRunSpeed = largest;
    return sum;
}

namespace game {

namespace {

using Ctx = gamePlayerMotionContext;

// What a rule hands to the travel step.
struct Step {
    std::int32_t mode = 1;
    std::int32_t withSpeed = 1;
    std::uint16_t angle = 0;
    std::int32_t blend = 0;
    bool keep = false;     // the motion speed is left alone
    bool travel = true;    // false: return before the travel step
};

struct Values {
    std::int32_t P, C, U, B, S, Sp, Bk, Bv;
};

Values valuesOf(const Player& p, const Ctx& c)
{
    Values v{};
    v.P = p.st.speedPenalty;
    v.C = p.st.baseSpeed;
    v.U = p.st.topSpeed;
    v.B = c.B;
    v.S = v.P - datmanScaleAbove(p.ability(7), 50) / 10 + 30;
    v.Sp = v.U + 10 * datmanScaleAbove(p.ability(11), 40) - 1022;
    v.Bk = v.B * v.C / 6050;
    const std::int32_t d = 8142 - 16 * v.P;
    v.Bv = d != 0 ? v.B * v.U / d : 0;
    return v;
}

std::int32_t clampInt(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The stride-limited speeds' divisor.
std::int32_t statureStride(Player& p, const Ctx& c)
{
    const float factor = gameFrameFactor();
    const auto s = static_cast<std::int32_t>(
        std::lround(static_cast<double>(p.scaleByStature(256)) * static_cast<double>(c.step) / static_cast<double>(factor)));
    return s > 0 ? s : 1;
}

bool holder(const Player& p)
{
    const MatchState* m = gameMatch();
    return m != nullptr && m->ballControllerId == p.st.playerId;
}

Step keepMode0()
{
    Step s;
    s.mode = 0;
    s.keep = true;
    return s;
}

Step brake(Player& p, std::int32_t pc)
{
    p.st.speed = p.st.speed * pc / 100;
    Step s;
    s.travel = false;
    return s;
}

// The ball holder turns moveDir toward the predicted ball point n updates
// ahead by `by` (scaled) when that point lies within `window`/256 of wantDir
// (window 0: always), taking mode 0.
bool leanToBall(Player& p, std::uint32_t n, std::uint16_t by, std::int32_t window)
{
    Manager* m = Manager::current();
    if (m == nullptr || m->ball == nullptr)
        return false;
    std::uint32_t i = gameScaleFrames(n);
    if (i > 223)
        i = 223;
    const std::uint16_t a = p.angleToPoint(m->ball->pathX[i], m->ball->pathZ[i]);
    if (window > 0 && plAngleDiff8(a, p.st.wantDir) > window)
        return false;
    p.st.moveDir = plTurnTowardScaled(by, p.st.moveDir, a);
    return true;
}

using Rule = std::function<Step(Player&, const Ctx&, const Values&)>;

struct RuleTable {
    std::vector<Rule> rules;
    std::array<std::int16_t, 1893> ruleOf{};
    RuleTable() { ruleOf.fill(-1); }
    void add(std::initializer_list<std::initializer_list<std::int32_t>> parts, Rule r)
    {
        const auto g = static_cast<std::int16_t>(rules.size());
        rules.push_back(std::move(r));
        for (const auto& part : parts) {
            const std::int32_t* v = part.begin();
            if (part.size() == 2 && v[1] < 0) {
                for (std::int32_t i = v[0]; i <= -v[1]; ++i)
                    set(i, g);
            } else {
                for (std::int32_t x : part)
                    set(x, g);
            }
        }
    }
    void set(std::int32_t id, std::int16_t g)
    {
        if (id >= 0 && id < 1893)
            ruleOf[static_cast<std::size_t>(id)] = g;
    }
};

// Shorthands of the rows.
Rule accKeep(std::int32_t n, std::int32_t blend = 0)
{
    return [n, blend](Player& p, const Ctx&, const Values& v) {
        p.accelerate(v.B, n);
        Step s;
        s.keep = true;
        s.blend = blend;
        return s;
    };
}

Rule acc(std::function<std::int32_t(const Values&)> target, std::function<std::int32_t(const Values&)> rate,
         std::int32_t mode = 1, std::int32_t blend = 0, bool keep = false)
{
    return [=](Player& p, const Ctx&, const Values& v) {
        p.accelerate(target(v), rate(v));
        Step s;
        s.mode = mode;
        s.blend = blend;
        s.keep = keep;
        return s;
    };
}

std::function<std::int32_t(const Values&)> k(std::int32_t n)
{
    return [n](const Values&) { return n; };
}
const auto kB = [](const Values& v) { return v.B; };
const auto kC = [](const Values& v) { return v.C; };
const auto kS = [](const Values& v) { return v.S; };

// "F <= K: mode 0, keep; else <rule>".
Rule untilKey(Rule after, bool strict = false)
{
    return [after, strict](Player& p, const Ctx& c, const Values& v) {
        if (strict ? c.F < c.K : c.F <= c.K)
            return keepMode0();
        return after(p, c, v);
    };
}

Rule clampRule(std::function<std::int32_t(const Values&)> lo, std::function<std::int32_t(const Values&)> hi,
               std::int32_t mode = 1, std::int32_t blend = 0)
{
    return [=](Player& p, const Ctx&, const Values& v) {
        p.st.motionSpeed = clampInt(p.st.motionSpeed, lo(v), hi(v));
        Step s;
        s.keep = true;
        s.mode = mode;
        s.blend = blend;
        return s;
    };
}

Rule setSpeed(std::function<std::int32_t(const Values&)> value, std::int32_t mode = 1, std::int32_t blend = 0)
{
    return [=](Player& p, const Ctx&, const Values& v) {
        p.st.motionSpeed = value(v);
        Step s;
        s.keep = true;
        s.mode = mode;
        s.blend = blend;
        return s;
    };
}

Rule keepWith(std::int32_t mode, std::int32_t blend, std::int32_t withSpeed = 1)
{
    return [=](Player&, const Ctx&, const Values&) {
        Step s;
        s.keep = true;
        s.mode = mode;
        s.blend = blend;
        s.withSpeed = withSpeed;
        return s;
    };
}

// The whole-motion turn of the speed rules (facing +/- M x rate).
void ruleTurn(Player& p, const Ctx& c, std::int32_t degrees, std::int32_t sign)
{
    const auto updates = static_cast<std::int32_t>(c.step > 0.0f ? static_cast<float>(c.N) / c.step : c.N);
    const std::int32_t r = degrees * 182 / (updates > 0 ? updates : 1);
    p.st.turnRate = static_cast<std::int16_t>(r);
    p.st.facing = static_cast<std::uint16_t>(p.st.facing + sign * c.M * r);
}

const RuleTable& rules()
{
    static const RuleTable t = [] {
        RuleTable r;
        const auto lo12 = [](std::int32_t base) { return [base](const Values& v) { return base - 12 * v.P; }; };
        r.add({{0}, {76}, {93}, {205}, {218}, {221}, {233}, {259}, {284}, {454}, {480}, {511}, {573, -578}, {679},
               {949, -951}, {990}, {1030}, {1033, -1035}, {1096, -1097}, {1129}, {1158}, {1164}, {970, -971},
               {1021, -1023}, {1025}, {329, -330}, {335, -338}, {343}, {746}, {479}},
              accKeep(16));
        r.add({{6}, {18}, {83}, {116, -123}, {129, -130}, {133, -135}, {140, -141}, {143, -144}, {151, -152},
               {179, -182}, {184}, {186}, {213}, {215}, {220}, {222}, {258}, {269}, {271, -273}, {289}, {373},
               {376}, {395}, {397}, {402}, {405}, {410}, {434}, {437}, {466}, {470}, {534, -537}, {627}, {676},
               {691, -692}, {721}, {727, -728}, {747}, {758}, {760, -763}, {848}, {856}, {888}, {973, -976},
               {978, -984}, {986}, {996}, {1001, -1012}, {1019}, {1031}, {1041}, {1066, -1067}, {1070}, {1079},
               {1085}, {1090}, {1092, -1093}, {1160}, {1215}, {1266}, {1274}},
              accKeep(16));
        r.add({{859}}, accKeep(16, 1));
        r.add({{58}, {78}, {124, -125}, {142}, {149, -150}, {249}, {263}, {266}, {270}, {275}, {370}, {377},
               {382, -383}, {400}, {441}, {462}, {506}, {555}, {563}, {720}, {740}, {778}, {801}, {818}, {1000},
               {1792}, {1801, -1802}, {1826, -1833}, {1887, -1892}, {72}, {169, -178}, {711}, {722, -726}, {260},
               {303}, {633}, {850}, {1014}, {1027}, {1036}, {1040}, {1068}},
              accKeep(8));
        r.add({{157, -162}, {164, -166}, {168}, {243}, {364}},
              [](Player& p, const Ctx&, const Values& v) {
                  p.accelerate(v.B, v.P + 32);
                  Step s;
                  s.keep = true;
                  return s;
              });
        r.add({{380}, {388}, {391}, {393}}, acc(kB, k(4)));
        r.add({{389}, {1069}}, acc(kB, k(10)));
        r.add({{293}}, acc([](const Values& v) { return v.B - 1024; }, k(4)));
        r.add({{931}}, acc(k(5376), k(16)));
        r.add({{300}}, acc(kC, k(16)));
        r.add({{19}, {290}, {292}, {294}, {985}, {991}}, acc(kB, k(16), 0));
        r.add({{188}, {967}}, acc(kB, k(8), 0));
        r.add({{864, -867}, {870}}, acc(kB, k(32), 0));
        r.add({{844, -845}}, acc(kB, k(32), 1, 5));
        r.add({{492}}, acc(kB, k(8), 1, 5));
        r.add({{755}}, acc(kB, k(32), 1, 3));
        r.add({{1077, -1078}}, acc(kB, k(8), 1, 3));
        r.add({{426}}, acc(kB, k(16), 1, 1));
        r.add({{1075}}, acc(kB, k(96), 1, 2));
        r.add({{419}}, [](Player& p, const Ctx&, const Values& v) {
            Step s;
            if (p.st.action == 157 && p.st.workByteA == 98)
                return s;
            p.accelerate(v.B, 32);
            s.blend = 5;
            return s;
        });
        r.add({{1065}}, [](Player& p, const Ctx&, const Values& v) {
            p.accelerate(v.B, 16);
            p.st.moveDir = p.st.facing;
            Step s;
            s.mode = 0;
            return s;
        });
        r.add({{602}}, [](Player& p, const Ctx&, const Values& v) {
            p.accelerate(v.B, 16);
            p.st.moveDir = p.st.wantDir;
            Step s;
            s.mode = 0;
            return s;
        });
        r.add({{847}}, [](Player& p, const Ctx&, const Values& v) {
            p.st.facing = plTurnToward(p.st.targetFacing, p.st.facing, static_cast<std::uint16_t>(p.st.turnRate));
            p.accelerate(v.B, 32);
            return Step{};
        });
        r.add({{843}}, [](Player& p, const Ctx& c, const Values& v) {
            p.st.facing = plTurnTowardDir(p.st.targetFacing, p.st.facing, c.M < 0 ? 1 : 0,
                                          static_cast<std::uint16_t>(p.st.turnRate));
            p.accelerate(v.B, 16);
            Step s;
            s.blend = 5;
            return s;
        });
        r.add({{1}}, clampRule(k(3328), lo12(4864)));
        r.add({{2}}, clampRule(lo12(4352), lo12(5376), 0));
        r.add({{104}, {367}}, clampRule(k(4352), k(6400), 0));
        r.add({{106}, {109}}, clampRule(k(4352), lo12(6400), 1, 5));
        r.add({{107}}, clampRule(k(3584), lo12(5120), 0));
        r.add({{185}}, clampRule(k(5120), k(6912)));
        r.add({{187}}, clampRule(k(2560), k(5632), 0));
        r.add({{189}}, [](Player& p, const Ctx&, const Values& v) {
            const std::int32_t top = 6400 - 12 * v.P;
            if (p.st.motionSpeed > top)
                p.accelerate(top, 16);
            else if (p.st.motionSpeed < 4352)
                p.st.motionSpeed = 4352;
            Step s;
            s.keep = true;
            return s;
        });
        r.add({{192}}, clampRule(k(3072), lo12(6400)));
        r.add({{193}}, clampRule(k(2048), lo12(6912), 0, 3));
        r.add({{276}}, clampRule(k(2048), lo12(6400), 0, 5));
        r.add({{287}}, clampRule(k(3072), k(6000), 0, 5));
        r.add({{420}}, [](Player& p, const Ctx&, const Values&) {
            p.st.motionSpeed = clampInt(p.st.motionSpeed, 2048, 2304);
            Step s;
            s.keep = true;
            s.blend = 4;
            s.mode = 128;
            s.angle = 49152;
            return s;
        });
        r.add({{421}}, [](Player& p, const Ctx&, const Values&) {
            if (p.st.motionSpeed > 5888)
                p.st.motionSpeed = 5888;
            Step s;
            s.keep = true;
            s.mode = 128;
            s.angle = 49152;
            s.blend = 3;
            return s;
        });
        r.add({{422}}, [](Player& p, const Ctx&, const Values& v) {
            p.accelerate(clampInt(p.st.motionSpeed, 2048, 4096), v.P + 12);
            return keepMode0();
        });
        r.add({{849}}, clampRule(k(4864), k(6400)));
        r.add({{1074}}, clampRule(k(4352), k(0x7FFFFFFF)));
        r.add({{3}}, [](Player& p, const Ctx&, const Values& v) {
            p.accelerate(6400 - 12 * v.P, v.P + 12);
            return Step{};
        });
        r.add({{281}}, setSpeed(kB, 128));
        r.add({{282}}, [](Player& p, const Ctx& c, const Values&) {
            if (p.st.motionSpeed > 4352)
                p.st.motionSpeed = 4352;
            Step s;
            s.keep = true;
            if (c.F >= 6)
                s.mode = 0;
            return s;
        });
        r.add({{283}}, [](Player& p, const Ctx& c, const Values& v) {
            if (p.st.motionSpeed < 3072)
                p.st.motionSpeed = 3072;
            const std::int32_t top = (1331200 - 2496 * v.P) / statureStride(p, c);
            if (p.st.motionSpeed > top)
                p.st.motionSpeed = top;
            return keepMode0();
        });
        r.add({{285}}, [](Player& p, const Ctx& c, const Values&) {
            if (p.st.motionSpeed < 3584)
                p.st.motionSpeed = 3584;
            const std::int32_t top = 1536000 / statureStride(p, c);
            if (p.st.motionSpeed > top)
                p.st.motionSpeed = top;
            Step s = keepMode0();
            s.blend = 5;
            return s;
        });
        r.add({{296}}, [](Player& p, const Ctx& c, const Values& v) {
            p.st.motionSpeed = clampInt(p.st.motionSpeed, 3584, 6912 - 12 * v.P);
            const std::int32_t top = (1638400 - 3072 * v.P) / statureStride(p, c);
            if (p.st.motionSpeed > top)
                p.st.motionSpeed = top;
            return keepMode0();
        });
        r.add({{299}}, [](Player& p, const Ctx& c, const Values& v) {
            const std::int32_t top = (1638400 - 3072 * v.P) / statureStride(p, c);
            if (p.st.motionSpeed > top)
                p.st.motionSpeed = top;
            return keepMode0();
        });
        r.add({{288}}, [](Player& p, const Ctx& c, const Values&) {
            p.accelerate(4096, 24);
            Step s;
            s.blend = 5;
            if (c.F >= 14)
                s.mode = 0;
            return s;
        });
        r.add({{39, -42}, {183}, {379}}, keepWith(0, 5));
        r.add({{621}, {854}, {1174}}, keepWith(0, 0));
        r.add({{103}}, keepWith(1, 0, 0));
        r.add({{36}, {408}}, keepWith(1, 7));
        r.add({{910}}, keepWith(1, 3));
        r.add({{200}}, keepWith(0, 3));
        r.add({{295}, {386}, {719}, {857, -858}, {860}, {1072}}, keepWith(1, 0));
        r.add({{447}}, [](Player&, const Ctx&, const Values&) {
            Step s;
            s.keep = true;
            s.travel = false;
            return s;
        });
        r.add({{484}, {491}, {704, -705}, {712}, {1153, -1154}}, setSpeed(kC, 0));
        r.add({{619}, {641}, {643}}, setSpeed([](const Values& v) { return v.U; }));
        r.add({{969}}, setSpeed([](const Values& v) { return v.B * 12 / 10; }));
        r.add({{894}}, setSpeed([](const Values& v) { return v.B * 8 / 10; }));
        r.add({{473, -474}}, setSpeed([](const Values& v) { return v.Bv; }));
        r.add({{1332}, {1344}, {1458, -1459}, {1497, -1498}}, [](Player& p, const Ctx& c, const Values& v) {
            p.st.motionSpeed = static_cast<std::int32_t>(
                std::lround(static_cast<double>(v.B) * static_cast<double>(c.step) / static_cast<double>(gameFrameFactor())));
            return keepMode0();
        });
        r.add({{1058}, {191}}, setSpeed(kB, 0));
        r.add({{901}, {913}, {915}, {1152}}, setSpeed(kB, 1, 4));
        r.add({{44}, {80}, {498}, {689, -690}, {707}, {709, -710}, {871}, {1073}, {1089}, {1197}},
              [](Player& p, const Ctx& c, const Values& v) {
                  std::int32_t m = p.markerSpeedLimit(p.st.motionSpeed);
                  if (m < v.B * 7 / 10)
                      m = v.B * 7 / 10;
                  p.st.motionSpeed = m;
                  Step s;
                  s.keep = true;
                  if (c.id == 707)
                      s.blend = 2;
                  return s;
              });
        const Rule bk = setSpeed([](const Values& v) { return v.Bk; });
        r.add({{60}, {612}}, bk);
        r.add({{268}, {361}, {475, -476}, {482}, {485, -486}, {518, -519}, {542, -543}, {930}, {932}, {935, -936}},
              [](Player& p, const Ctx& c, const Values& v) {
                  p.st.motionSpeed = v.Bk;
                  Step s;
                  s.keep = true;
                  if (holder(p) && c.F >= c.N - 8) {
                      p.st.moveDir = p.st.facing;
                      s.mode = 0;
                  }
                  return s;
              });
        r.add({{738}}, [](Player& p, const Ctx& c, const Values&) {
            Step s;
            s.keep = true;
            if (c.F >= c.Le) {
                p.st.moveDir = p.st.facing;
                s.mode = 0;
            }
            return s;
        });
        r.add({{77}, {267}, {374, -375}, {394}, {463, -464}, {483}, {490}, {503}, {505}, {520}, {548, -549}, {551},
               {587}, {659}, {933, -934}, {937}, {1237}},
              untilKey(bk));
        r.add({{554}}, [bk](Player& p, const Ctx& c, const Values& v) {
            if (c.F <= c.K) {
                Step s;
                s.keep = true;
                s.mode = 129;
                s.angle = 2048;
                return s;
            }
            return bk(p, c, v);
        });
        r.add({{73}, {79}, {1183}, {1185}}, [bk](Player& p, const Ctx& c, const Values& v) {
            if (c.F <= c.K)
                return keepMode0();
            Step s = bk(p, c, v);
            if (holder(p) && p.st.kickClock >= static_cast<float>(gameScaleFrames(10)) &&
                c.F > c.K + static_cast<std::int32_t>(gameScaleFrames(10)) &&
                leanToBall(p, 16, 3072, 40))
                s.mode = 0;
            return s;
        });
        r.add({{952}, {962, -964}}, [](Player& p, const Ctx&, const Values& v) {
            const Manager* m = Manager::current();
            const std::int32_t bs = (m != nullptr && m->ball != nullptr) ? m->ball->speed : 0;
            p.accelerate(clampInt(bs, 4352, v.C), v.S);
            return Step{};
        });
        r.add({{378}, {961}, {544, -545}, {941, -942}, {1161, -1162}}, acc(kC, kS));
        r.add({{451}, {957}, {524}, {526}, {528}, {954}, {958}, {960}}, acc(kC, kS, 1, 5));
        r.add({{959}}, acc([](const Values& v) { return v.C * 12 / 16; }, kS, 1, 5));
        r.add({{953}}, acc([](const Values& v) { return v.C * 19 / 16; }, kS, 1, 5));
        r.add({{70}}, acc([](const Values& v) { return v.C * 22 / 25; }, kS, 1, 5));
        r.add({{59}}, acc([](const Values& v) { return v.C * 23 / 25; }, k(16)));
        r.add({{90}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F <= c.K)
                return keepMode0();
            p.accelerate(v.C * 18 / 25, 16);
            Step s;
            if (c.F >= c.N - 8) {
                p.st.moveDir = p.st.facing;
                s.mode = 0;
            }
            return s;
        });
        r.add({{646}}, [](Player& p, const Ctx&, const Values& v) {
            p.accelerate(v.C * 85 / 100, v.S);
            p.st.moveDir = p.st.wantDir;
            Step s;
            s.mode = 0;
            return s;
        });
        r.add({{96}}, [](Player& p, const Ctx&, const Values& v) {
            p.accelerate(v.C, v.S);
            p.st.moveDir = p.st.wantDir;
            Step s;
            s.mode = 0;
            return s;
        });
        r.add({{91}}, [](Player& p, const Ctx& c, const Values& v) {
            Step s;
            if (c.F >= 26 && holder(p) && leanToBall(p, 16, 1024, 0))
                s.mode = 0;
            p.accelerate(v.C, v.S);
            return s;
        });
        r.add({{452, -453}, {955}, {965}, {1163}}, acc(kB, kS));
        r.add({{471}}, acc([](const Values& v) { return v.Bv; }, kS));
        r.add({{614}}, [](Player& p, const Ctx&, const Values& v) {
            p.st.motionSpeed = v.B;
            p.accelerate(v.Bv, v.S);
            Step s;
            s.keep = true;
            return s;
        });
        r.add({{30}}, acc([](const Values& v) { return v.Sp; }, kS, 1, 5));
        r.add({{29}}, acc([](const Values& v) { return v.Sp * 95 / 100; }, kS, 1, 5));
        r.add({{703}}, acc([](const Values& v) { return v.Sp; }, kS));
        r.add({{57}}, untilKey(acc([](const Values& v) { return v.Sp; }, kS)));
        r.add({{54}, {56}}, untilKey(setSpeed(kC)));
        r.add({{63}, {67}}, [](Player& p, const Ctx&, const Values& v) {
            p.accelerate(p.st.workWordC >= 32 ? v.C : v.Sp, v.S);
            return Step{};
        });
        r.add({{99}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F <= 16)
                return keepMode0();
            p.accelerate(v.B, v.S);
            return Step{};
        });
        const Rule accBk = acc([](const Values& v) { return v.Bk; }, kS);
        r.add({{53}, {61}, {65}, {85, -87}, {89}, {98}, {461}, {616}, {677}, {715}}, accBk);
        r.add({{28}, {55}, {84}, {88}, {487}, {588}, {702}, {716}, {1155}}, untilKey(acc(kC, kS)));
        r.add({{69}, {92}, {94, -95}, {645}, {650, -652}}, acc(kC, kS));
        r.add({{31, -32}, {75}, {81, -82}, {592}, {714}}, untilKey(acc(kB, kS)));
        r.add({{594, -595}, {807}, {1206}}, acc(kB, kS));
        r.add({{71}, {137}, {502}, {504}, {658}}, untilKey(accBk));
        const auto leadRule = [](std::int32_t num, std::int32_t den) {
            return untilKey([num, den](Player& p, const Ctx&, const Values& v) {
                p.accelerate(v.Bk, v.S);
                std::int32_t cap = v.C * num / den;
                if (p.st.motionSpeed > cap)
                    p.st.motionSpeed = cap;
                const Manager* m = Manager::current();
                if (m != nullptr && m->ball != nullptr && p.st.ballDist < 192 &&
                    plAngleDiff8(plInputDirection(p.st.stickInput), p.st.workWordC) <= 14 &&
                    p.st.motionSpeed > m->ball->speed)
                    p.st.motionSpeed = m->ball->speed;
                Step s;
                s.keep = true;
                return s;
            });
        };
        r.add({{62}, {598, -599}, {1193, -1194}}, leadRule(1, 1));
        r.add({{66}}, leadRule(9, 10));
        r.add({{356}, {493, -497}}, untilKey(acc(kB, k(16))));
        r.add({{11}, {37}, {68}, {203, -204}, {206, -208}, {211, -212}, {214}, {216, -217}, {219}, {223, -228},
               {231, -232}, {236}, {245}, {250}, {252}, {301}, {372}, {392}, {468}, {552, -553}, {564, -565},
               {583}, {629, -632}, {644}, {661, -662}, {666, -667}, {672, -673}, {681}, {698, -699}, {908},
               {989}, {993}, {995}, {1016}, {1026}, {1157}, {1168}, {1173}, {1186}, {1207}, {1209, -1210},
               {1235, -1236}, {1297}, {10}, {12, -15}, {201}, {209, -210}, {238, -239}, {244}, {246}, {251},
               {360}, {396}, {418}, {431}, {442, -443}, {445}, {456}, {516}, {597}, {615}, {701}, {730}, {737},
               {833, -835}, {837}, {862}, {885}, {907}, {938}, {943}, {997}, {1234}, {448}, {706}, {900},
               {1228, -1229}, {399}, {449}, {515}, {713}, {924}, {926}, {928}, {1239}},
              untilKey(acc(kB, k(16))));
        r.add({{345, -350}, {500, -501}, {600}, {751}, {1094, -1095}, {1306}},
              [](Player& p, const Ctx& c, const Values& v) {
                  if (plIsBallTouchMotion(static_cast<std::uint32_t>(c.id)) && c.F <= c.K)
                      return keepMode0();
                  p.accelerate(v.B, 16);
                  return Step{};
              });
        r.add({{235}, {240, -241}, {247}, {262}, {403}, {802}, {1080}, {1083}, {1198, -1199}},
              untilKey(acc(kB, k(8))));
        r.add({{436}, {439, -440}, {783}, {785, -787}, {920}, {977}, {1038}},
              untilKey([](Player& p, const Ctx&, const Values& v) {
                  p.accelerate(v.B, 4);
                  Step s;
                  s.blend = plShared().flagByte436 == 1 ? 2 : 4;
                  return s;
              }));
        r.add({{603, -605}, {923}, {927}, {929}}, acc(kB, k(16)));
        r.add({{925}}, [](Player& p, const Ctx& c, const Values& v) {
            p.accelerate(v.B, 16);
            Step s;
            if (c.F <= 40)
                s.mode = 0;
            return s;
        });
        r.add({{248}, {313}, {731, -733}, {841}}, untilKey(setSpeed(kB, 1, 5)));
        r.add({{1084}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F <= c.K && plIsBallTouchMotion(static_cast<std::uint32_t>(c.id)))
                return keepMode0();
            p.st.motionSpeed = v.B;
            Step s;
            s.keep = true;
            s.blend = 5;
            return s;
        });
        r.add({{280}, {1056, -1057}, {1088}, {359}, {366}, {912}, {459}, {674, -675}, {1045}},
              untilKey(setSpeed(kB)));
        r.add({{875, -884}}, untilKey(setSpeed(kB), true));
        r.add({{368}}, [](Player&, const Ctx& c, const Values&) {
            if (c.F <= c.K)
                return keepMode0();
            return Step{};
        });
        r.add({{413}, {607}, {618}, {640}, {753}, {805}, {808}, {972}, {1043}}, [](Player& p, const Ctx& c, const Values& v) {
            p.st.motionSpeed = v.B;
            Step s;
            s.keep = true;
            if (c.F < c.R)
                s.mode = 0;
            return s;
        });
        r.add({{759}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F <= 52)
                p.st.facing = static_cast<std::uint16_t>(p.st.facing - c.M * p.st.turnRate);
            p.st.motionSpeed = v.B;
            Step s;
            s.keep = true;
            if (c.F < c.Le)
                s.mode = 0;
            return s;
        });
        r.add({{546}, {1029}}, [](Player& p, const Ctx& c, const Values& v) {
            Step s;
            s.keep = true;
            if (c.F < c.Le) {
                p.st.speed = p.st.speed * 99 / 100;
                s.mode = 0;
            } else {
                p.st.motionSpeed = v.B;
            }
            return s;
        });
        r.add({{455}}, [](Player& p, const Ctx& c, const Values& v) {
            p.accelerate(v.C, 16);
            Step s;
            if (c.F < c.Le)
                s.mode = 0;
            return s;
        });
        r.add({{1015}}, [](Player& p, const Ctx& c, const Values& v) {
            p.accelerate(v.B, 16);
            Step s;
            if (c.F < 14)
                s.mode = 0;
            return s;
        });
        r.add({{987}}, [](Player& p, const Ctx& c, const Values& v) {
            Step s;
            if (c.F <= 11)
                s.mode = 0;
            p.accelerate(v.B, 8);
            return s;
        });
        r.add({{47}, {355}}, [](Player& p, const Ctx& c, const Values& v) {
            Step s;
            if (c.F <= c.K) {
                s.keep = true;
                s.travel = false;
                return s;
            }
            p.st.moveDir = p.st.facing;
            s.mode = 0;
            p.accelerate(v.B, 8);
            return s;
        });
        r.add({{458}, {794}, {1055}}, [](Player& p, const Ctx& c, const Values& v) {
            Step s;
            if (c.F <= c.K) {
                s.keep = true;
                s.travel = false;
                return s;
            }
            p.accelerate(v.B, 32);
            if (c.F <= c.Le)
                s.mode = 0;
            return s;
        });
        r.add({{398}, {839, -840}}, [](Player& p, const Ctx& c, const Values& v) {
            Step s;
            if (c.F <= c.R) {
                s.keep = true;
                s.travel = false;
                return s;
            }
            p.accelerate(v.B, 16);
            return s;
        });
        r.add({{903}}, [](Player& p, const Ctx& c, const Values& v) {
            Step s;
            if (c.F < p.st.contactFrame) {
                s.keep = true;
                s.travel = false;
                return s;
            }
            p.accelerate(v.B, 8);
            return s;
        });
        const auto kickPhase = [](Player& p, const Ctx& c) {
            return p.st.action == 26 && p.st.subState == 2 && c.F <= p.st.contactFrame;
        };
        r.add({{7, -8}}, [kickPhase](Player& p, const Ctx& c, const Values& v) {
            if (kickPhase(p, c))
                return keepMode0();
            p.accelerate(v.B, 16);
            return Step{};
        });
        r.add({{693, -697}}, [kickPhase](Player& p, const Ctx& c, const Values& v) {
            if (kickPhase(p, c) || c.F <= c.K)
                return keepMode0();
            p.accelerate(v.B, 8);
            return Step{};
        });
        r.add({{556}, {919}}, [kickPhase](Player& p, const Ctx& c, const Values& v) {
            if (c.F <= c.K || kickPhase(p, c))
                return keepMode0();
            p.accelerate(v.B, 4);
            return Step{};
        });
        r.add({{557}, {918}}, untilKey(acc(kB, k(4))));
        r.add({{734, -735}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F <= c.R)
                return keepMode0();
            p.accelerate(v.B, 16);
            return Step{};
        });
        r.add({{237}, {253}, {255, -256}, {278}, {409}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F <= c.K)
                return keepMode0();
            if (c.F > c.R) {
                p.accelerate(v.B, 16);
                return Step{};
            }
            p.st.speed = p.st.speed * 97 / 100;
            return keepMode0();
        });
        r.add({{153}, {417}, {569, -570}, {947, -948}, {1028}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F <= c.R) {
                p.st.speed = p.st.speed * 99 / 100;
                return keepMode0();
            }
            p.accelerate(v.B, 8);
            return Step{};
        });
        const auto brakeUntil = [](std::int32_t pc, bool strict, bool useLe, std::int32_t rate) {
            return [=](Player& p, const Ctx& c, const Values& v) {
                const std::int32_t edge = useLe ? c.Le : c.R;
                if (strict ? c.F < edge : c.F <= edge)
                    return brake(p, pc);
                p.accelerate(v.B, rate);
                return Step{};
            };
        };
        r.add({{48}, {286}, {994}, {1018}, {764}, {354}}, brakeUntil(98, true, false, 16));
        r.add({{530}, {533}}, brakeUntil(98, true, true, 16));
        r.add({{433}}, brakeUntil(99, false, false, 16));
        r.add({{765, -766}}, [](Player& p, const Ctx& c, const Values&) { return brake(p, c.F < c.Le ? 98 : 90); });
        r.add({{768, -769}, {772, -773}, {776}, {1113}, {1125}, {1212}, {1217}, {1223}, {1226, -1227}},
              [](Player& p, const Ctx& c, const Values&) {
                  if (c.F <= c.R)
                      return brake(p, 99);
                  Step s;
                  s.mode = 0;
                  return s;
              });
        r.add({{371}, {1032}}, [](Player& p, const Ctx& c, const Values&) {
            if (c.F <= c.R) {
                Step s = brake(p, 99);
                p.st.motionSpeed = p.st.speed;
                return s;
            }
            Step s;
            s.keep = true;
            return s;
        });
        r.add({{132}, {154, -156}, {163}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F <= c.R) {
                Step s = brake(p, 99);
                p.st.motionSpeed = p.st.speed;
                return s;
            }
            p.accelerate(v.B, 16);
            return Step{};
        });
        r.add({{4, -5}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F <= 22) {
                Step s = brake(p, 97);
                p.st.motionSpeed = p.st.speed;
                return s;
            }
            p.accelerate(v.B, 24);
            Step s;
            s.blend = 3;
            return s;
        });
        r.add({{815}, {819}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F <= c.Le) {
                Step s = brake(p, 92);
                p.st.motionSpeed = p.st.speed;
                return s;
            }
            p.accelerate(v.B, 8);
            return Step{};
        });
        r.add({{810}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F <= 18)
                return brake(p, 90);
            p.accelerate(v.B, 8);
            return Step{};
        });
        r.add({{811}}, [](Player& p, const Ctx& c, const Values& v) {
            ruleTurn(p, c, 90, -1);
            if (c.F <= 12)
                return brake(p, 90);
            p.accelerate(v.B, 8);
            return Step{};
        });
        r.add({{9}}, [](Player& p, const Ctx& c, const Values&) {
            if (c.F <= c.R)
                return brake(p, 99);
            Step s;
            s.keep = true;
            return s;
        });
        r.add({{305}, {517}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F <= c.K) {
                Step s;
                s.keep = true;
                s.travel = false;
                return s;
            }
            if (c.F > c.R) {
                p.accelerate(v.B, 16);
                return Step{};
            }
            return brake(p, 97);
        });
        r.add({{906}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F < c.R)
                return brake(p, 99);
            p.st.motionSpeed = v.B;
            Step s;
            s.keep = true;
            return s;
        });
        r.add({{966}, {968}}, [](Player& p, const Ctx&, const Values&) { return brake(p, 80); });
        r.add({{992}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F <= 16) {
                Step s = brake(p, 98);
                p.st.motionSpeed = p.st.speed / 2;
                return s;
            }
            p.accelerate(v.B, 16);
            return Step{};
        });
        r.add({{291}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F < 24) {
                p.st.speed = 0;
                Step s;
                s.travel = false;
                return s;
            }
            p.accelerate(v.B, 8);
            return Step{};
        });
        r.add({{425}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F < 34) {
                p.reduceSpeedScaled(97);
                Step s;
                s.travel = false;
                return s;
            }
            p.st.motionSpeed = v.B;
            Step s;
            s.keep = true;
            return s;
        });
        r.add({{1150}}, [](Player& p, const Ctx&, const Values& v) {
            if (plAngleDiff8(p.st.facing, p.st.moveDir) >= 32) {
                p.reduceSpeedScaled(90);
                Step s;
                s.travel = false;
                return s;
            }
            p.accelerate(v.B, 16);
            Step s;
            s.mode = 0;
            return s;
        });
        const auto reduceBy = [](std::int32_t amount, bool half) {
            return [=](Player& p, const Ctx&, const Values&) {
                std::int32_t n = static_cast<std::int32_t>(gameFrameFactor() * static_cast<float>(amount));
                if (half)
                    n /= 2;
                p.reduceSpeed(n);
                Step s;
                s.travel = false;
                return s;
            };
        };
        r.add({{457}}, reduceBy(512, false));
        r.add({{344}}, reduceBy(1024, false));
        r.add({{836}, {838}}, reduceBy(1024, true));
        r.add({{1098, -1107}, {1270}, {1273}, {1278}}, [reduceBy](Player& p, const Ctx& c, const Values& v) {
            if (c.F < c.R)
                return reduceBy(1024, false)(p, c, v);
            p.st.motionSpeed = v.B;
            Step s;
            s.keep = true;
            return s;
        });
        r.add({{353}, {752}, {1091}, {1130}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F < c.R) {
                p.st.speed = p.st.speed * 98 / 100;
                return keepMode0();
            }
            p.accelerate(v.B, 16);
            return Step{};
        });
        r.add({{438}, {767}}, [](Player& p, const Ctx& c, const Values& v) {
            p.accelerate(v.B, 16);
            Step s;
            if (c.F < c.R)
                s.mode = 0;
            return s;
        });
        r.add({{541}, {917}}, [](Player& p, const Ctx& c, const Values& v) {
            p.accelerate(v.B, 8);
            Step s;
            if (c.F < c.R)
                s.mode = 0;
            return s;
        });
        r.add({{167}}, [](Player& p, const Ctx&, const Values& v) {
            Step s;
            if (p.st.motionSpeed < v.B) {
                p.st.motionSpeed = v.B;
                s.keep = true;
            } else {
                p.accelerate(v.B, v.P + 32);
            }
            return s;
        });
        r.add({{298}, {365}, {467}, {571}, {743}, {832}, {921}}, [](Player& p, const Ctx& c, const Values& v) {
            Step s;
            if (c.F < c.R) {
                s.keep = true;
                return s;
            }
            p.accelerate(v.B, 16);
            return s;
        });
        r.add({{460}}, [](Player& p, const Ctx& c, const Values& v) {
            Step s;
            s.keep = true;
            if (c.F >= 50)
                p.st.motionSpeed = v.B;
            return s;
        });
        r.add({{741}}, [](Player& p, const Ctx& c, const Values& v) {
            Step s;
            s.keep = true;
            if (c.F >= 16) {
                p.st.motionSpeed = v.B;
                p.st.moveDir = p.st.facing;
                s.mode = 0;
            }
            return s;
        });
        r.add({{792}, {1148}, {757}, {790}}, [](Player& p, const Ctx&, const Values& v) {
            Step s;
            if (p.st.countB != 0) {
                p.st.speed = p.st.speed * 9 / 10;
                s.travel = false;
                return s;
            }
            p.st.motionSpeed = v.B;
            s.keep = true;
            return s;
        });
        r.add({{351}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F >= 30)
                p.st.facing = static_cast<std::uint16_t>(p.st.facing - c.M * 398);
            p.st.motionSpeed = v.B;
            Step s;
            s.keep = true;
            return s;
        });
        r.add({{385}}, [](Player& p, const Ctx& c, const Values& v) {
            ruleTurn(p, c, 45, 1);
            p.st.motionSpeed = v.B;
            Step s;
            s.keep = true;
            return s;
        });
        r.add({{427}}, [](Player& p, const Ctx& c, const Values& v) {
            ruleTurn(p, c, 90, -1);
            p.accelerate(v.B, 16);
            return Step{};
        });
        r.add({{799}}, [](Player& p, const Ctx& c, const Values& v) {
            ruleTurn(p, c, 180, -1);
            p.accelerate(v.B, 16);
            return Step{};
        });
        r.add({{429}}, [](Player& p, const Ctx& c, const Values& v) {
            if (c.F <= 28) {
                p.st.turnRate = 585;
                p.st.facing = static_cast<std::uint16_t>(p.st.facing - c.M * 585);
            }
            p.accelerate(v.B, 16);
            return Step{};
        });
        r.add({{797}}, [](Player& p, const Ctx& c, const Values& v) {
            p.st.facing = static_cast<std::uint16_t>(p.st.facing - c.M * p.st.turnRate);
            p.accelerate(v.B, 8);
            return Step{};
        });
        r.add({{798}}, [](Player& p, const Ctx& c, const Values& v) {
            p.st.facing = static_cast<std::uint16_t>(p.st.facing - c.M * p.st.turnRate);
            p.accelerate(v.B, 16);
            Step s;
            s.blend = 3;
            return s;
        });
        r.add({{1132}}, [](Player& p, const Ctx& c, const Values& v) {
            p.st.facing = static_cast<std::uint16_t>(p.st.facing + c.M * p.st.turnRate);
            p.accelerate(v.B, 8);
            return Step{};
        });
        r.add({{1133}}, [](Player& p, const Ctx& c, const Values& v) {
            p.st.facing = static_cast<std::uint16_t>(p.st.facing + c.M * p.st.turnRate);
            p.accelerate(v.B, 16);
            return Step{};
        });
        r.add({{430}}, [](Player& p, const Ctx& c, const Values& v) {
            p.accelerate(v.B, 16);
            Step s;
            if (c.F < 36)
                s.mode = 0;
            return s;
        });
        r.add({{465}}, [](Player& p, const Ctx&, const Values& v) {
            p.accelerate(v.B, 8);
            Step s;
            s.keep = true;
            s.blend = 4;
            return s;
        });
        return r;
    }();
    return t;
}

// The special rule of the set-piece and special motions.
void specialRule(Player& p, const Ctx& c)
{
    const auto bs = static_cast<std::int32_t>(
        std::lround(static_cast<double>(c.B) * static_cast<double>(c.step) / static_cast<double>(gameFrameFactor())));
    const std::int32_t id = c.id;
    auto in = [id](std::initializer_list<std::int32_t> list) {
        for (std::int32_t x : list)
            if (x == id)
                return true;
        return false;
    };
    auto range = [id](std::int32_t a, std::int32_t b) { return id >= a && id <= b; };
    if (range(1935, 1942) || range(1944, 1954) || range(1956, 1958) || id == 1961 || range(1963, 1964) ||
        range(1968, 1969) || id == 1974 || range(1979, 1981) || id == 1984 || id == 1991 || id == 1996 ||
        range(1999, 2003) || range(2005, 2006) || range(2008, 2011) || range(2013, 2014) || range(2022, 2023) ||
        range(2026, 2031)) {
        p.st.motionSpeed = bs;
        p.applyMotionTravel(1, 1, 0, 0);
    } else if (id == 1934) {
        if (c.F > c.K) {
            p.st.motionSpeed = bs;
            p.applyMotionTravel(1, 1, 0, 0);
        } else {
            p.applyMotionTravel(0, 1, 0, 0);
        }
    } else if (id == 1943) {
        if (c.F < c.K)
            p.accelerate(bs, 8);
        p.applyMotionTravel(c.F >= c.K ? 0 : 1, 1, 0, 0);
    } else if (in({1955, 1959, 1960, 1962}) || range(1965, 1967)) {
        if (c.F < c.Ls || c.F > c.K) {
            p.st.motionSpeed = bs;
            p.applyMotionTravel(1, 1, 0, 0);
        } else {
            p.applyMotionTravel(0, 1, 0, 0);
        }
    } else if (id == 2004 || id == 2007) {
        if (c.F >= c.Ls && c.F <= c.K) {
            p.applyMotionTravel(0, 1, 0, 0);
        } else {
            p.st.motionSpeed = bs;
            p.applyMotionTravel(1, 1, 0, 0);
        }
    } else if (id == 1970 || id == 1971) {
        p.st.motionSpeed = bs;
        p.applyMotionTravel(0, 1, 0, 0);
    } else if (id == 1990 || id == 1992) {
        p.applyMotionTravel(1, 1, 0, 0);
    }
}

}  // namespace

void Player::updateMotionSpeed()
{
    if (anime == nullptr)
        return;
    const Ctx c = gamePlayerMotionContextOf(*this);
    if (c.id >= 1934) {
        specialRule(*this, c);
        return;
    }
    const RuleTable& t = rules();
    const std::int16_t r = (c.id >= 0 && c.id < 1893) ? t.ruleOf[static_cast<std::size_t>(c.id)] : -1;
    if (r < 0) {
        st.motionSpeed = c.B;
        applyMotionTravel(1, 1, 0, 0);
        return;
    }
    const Step s = t.rules[static_cast<std::size_t>(r)](*this, c, valuesOf(*this, c));
    if (!s.keep)
        st.motionSpeed = c.B;
    if (s.travel)
        applyMotionTravel(s.mode, s.withSpeed, s.angle, s.blend);
}

void Player::applyMotionTravel(std::int32_t mode, std::int32_t withSpeed, std::uint16_t angle, std::int32_t blend)
{
    if (anime == nullptr)
        return;
    const Ctx c = gamePlayerMotionContextOf(*this);
    const Travel t = travelOf(c.id);
    const bool mirror = c.M < 0;
    // 1. The recorded direction.
    std::uint16_t e = 0;
    if (t.wide) {
        e = static_cast<std::uint16_t>(travelDir(t, c.F));
    } else {
        e = static_cast<std::uint16_t>(travelDir(t, c.F / 2) * 256);
        if (c.F < c.N - 2 && (c.F & 1) != 0 && mode != 0) {
            const auto next = static_cast<std::uint16_t>(travelDir(t, c.F / 2 + 1) * 256);
            e = plTurnToward(next, e, static_cast<std::uint16_t>(plAngleDiff(next, e) / 2));
        }
    }
    // 2. The direction update.
    switch (mode) {
    case 0: break;
    case 128:
        st.moveDir = static_cast<std::uint16_t>(st.moveDir + (mirror ? angle - e : e - angle));
        break;
    case 129: st.moveDir = plTurnTowardScaled(2048, st.moveDir, st.targetFacing); break;
    case 255: {
        const auto target = static_cast<std::uint16_t>(mirror ? st.moveDir + e : st.moveDir - e);
        st.facing = plTurnTowardScaled(3072, st.facing, target);
        break;
    }
    default: st.moveDir = static_cast<std::uint16_t>(mirror ? st.facing - e : st.facing + e); break;
    }
    if (mode != 0)
        st.heldFacing = st.moveDir;
    if (withSpeed == 0)
        return;
    // 3. The recorded travel speed.
    std::int32_t target = 0;
    if (t.wide) {
        const std::uint32_t v = travelValue(t, c.F);
        target = v != 0 ? static_cast<std::int32_t>((static_cast<std::int64_t>(v) + 1) * st.motionSpeed / 65536) : 0;
    } else {
        const std::uint32_t v = travelValue(t, c.F / 2);
        if (v != 0) {
            target = static_cast<std::int32_t>((v + 1) * st.motionSpeed / 256);
            if (c.F < c.N - 2 && (c.F & 1) != 0) {
                const std::uint32_t w = travelValue(t, c.F / 2 + 1);
                const std::int32_t next = w != 0 ? static_cast<std::int32_t>((w + 1) * st.motionSpeed / 256) : 0;
                target = (target + next) / 2;
            }
        }
    }
    if (blend != 0)
        target = (blend * target + (10 - blend) * st.speed) / 10;
    // 4. The approach step.
    const std::int32_t id = c.id;
    auto in = [id](std::initializer_list<std::int32_t> list) {
        for (std::int32_t x : list)
            if (x == id)
                return true;
        return false;
    };
    std::int32_t g = 1536;
    if (in({1940, 1941, 1942, 1952, 1955, 1956, 1958, 1959, 1960, 1961})) {
        st.speed = target;
        return;
    }
    if (in({10, 12, 28, 71, 77, 137, 201, 210, 212, 267, 502, 503, 504, 505, 588, 658, 659, 661, 1234, 1236})) {
        if (c.F <= c.K) {
            st.speed = target;
            return;
        }
    } else if (in({283, 287})) {
        g = st.speed <= 4352 ? 768 : 512;
    } else if (in({285, 422})) {
        g = st.speed <= 4352 ? 1536 : 384;
    } else if (in({457, 518, 935, 949, 985, 991, 1027})) {
        st.speed = target;
    } else if (id == 571) {
        g = c.F < c.R ? 1536 : 512;
    } else if (in({193, 420, 1077, 1078})) {
        g = 512;
    } else if (id == 1065) {
        g = 1024;
    } else if (id == 856) {
        g = 1536;
    } else if (plIsBallTouchMotion(static_cast<std::uint32_t>(id)) && c.F <= c.K) {
        st.speed = target;
        return;
    }
    if (gameIsPlayerId(&st.playerId)) {
        const std::int32_t d = 8142 - 16 * st.speedPenalty;
        if (d != 0)
            g = st.topSpeed * g / d;
    }
    const auto s = static_cast<std::int32_t>(std::lround(static_cast<double>(g) * static_cast<double>(gameFrameFactor())));
    if (st.speed + s < target)
        st.speed += s;
    else if (target + s < st.speed)
        st.speed -= s;
    else
        st.speed = target;
}

}  // namespace game

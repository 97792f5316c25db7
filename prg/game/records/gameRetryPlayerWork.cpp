// The player's work image of a retry frame: every field goes through one
// list, so that the save and the load cannot drift apart.
#include "prg/game/records/gameRetryPlayerWork.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "prg/game/player/gamePlayer.h"

namespace {

// Appends one value low byte first, whatever the machine's own order. Floats go by bit pattern and
// signed numbers through their unsigned type, so a 16-bit -2 becomes FE FF. make_unsigned_t takes
// neither bool nor double, so a field of such a type would need its own branch.
struct Put {
    std::vector<std::uint8_t>& out;
    template <class T>
    void operator()(const T& v)
    {
        static_assert(std::is_arithmetic_v<T>);
        std::uint8_t b[sizeof(T)];
        if constexpr (std::is_same_v<T, float>) {
            std::uint32_t u;
            std::memcpy(&u, &v, 4);
            for (std::size_t i = 0; i < 4; ++i)
                b[i] = static_cast<std::uint8_t>(u >> (8 * i));
        } else {
            using U = std::make_unsigned_t<T>;
            const U u = static_cast<U>(v);
            for (std::size_t i = 0; i < sizeof(T); ++i)
                b[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(u) >> (8 * i));
        }
        out.insert(out.end(), b, b + sizeof(T));
    }
};

// The counterpart of Put. It moves its pointer on by each value's size and knows no end, so the
// image length must be checked before the first call.
struct Get {
    const std::uint8_t* p;
    template <class T>
    void operator()(T& v)
    {
        static_assert(std::is_arithmetic_v<T>);
        std::uint64_t u = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            u |= static_cast<std::uint64_t>(p[i]) << (8 * i);
        p += sizeof(T);
        if constexpr (std::is_same_v<T, float>) {
            const std::uint32_t w = static_cast<std::uint32_t>(u);
            std::memcpy(&v, &w, 4);
        } else {
            v = static_cast<T>(static_cast<std::make_unsigned_t<T>>(u));
        }
    }
};

// The fields in image order; F is called on each with the field itself.
template <class P, class F>
void eachField(P& p, F&& f)
{
    // This order is the image layout. A field added here enters both save and load and lengthens
    // the image, so images of the former length are then refused. P is deduced as const for a save
    // and as non-const for a load.
    f(p.markedSlot);
    f(p.formationPosition);
    f(p.formationByte);
    f(p.formationFlag);
    for (auto& b : p.positionBytes)
        f(b);
    f(p.positionSetting);
    f(p.lineUpChanged);
    f(p.aiFramesToTarget);
    f(p.strikeResult);
    f(p.restartMark);
    f(p.holdMark);
    f(p.kickOffFlag);
    f(p.kickStyle);
    f(p.restartStep);
    f(p.setPieceKick);
    f(p.loftDir);
    f(p.passDir);
    f(p.noAim);
    f(p.restartFlags);
    f(p.restartTargetHold);
    for (auto& v : p.keeperSpot)
        f(v);
    for (auto& v : p.wallSpot)
        f(v);
    f(p.wallReaction);
    auto& k = p.keeper;
    f(k.situationMode);
    f(k.mayHandle);
    f(k.ballOnTarget);
    f(k.watchAngle);
    f(k.countdown);
    f(k.stayFrames);
    f(k.holdFrames);
    f(k.arcMode);
    f(k.stepDelay);
    f(k.stepCount);
    f(k.wantedSpeed);
    f(k.planMotion);
    f(k.motionMirror);
    f(k.markKind);
    f(k.moveKind);
    f(k.readyFrame);
    f(k.netInputSlot);
    f(k.moveMode);
    f(k.readyAnswer);
}

template <class T, class F>
void eachTeamField(T& t, F&& f)
{
    // These follow the common fields, so the image of a player who is no team player simply ends
    // earlier.
    f(t.restartPace);
    f(t.threatLevel);
    f(t.presetMarkMode);
    f(t.presetMarkTarget);
    f(t.markedBy);
    f(t.aiMarkDistance);
    f(t.meetTimer);
    f(t.meetMode);
    f(t.controlStep);
    f(t.gridCol);
    f(t.gridRow);
    f(t.ballZoneClass);
    f(t.presetDuty);
    f(t.lineCode);
    f(t.aiTendency);
    f(t.lookAtSlot);
}

// Accepts 0 to 22 inclusive.
bool slotByte(std::uint8_t v) { return v <= 22; }

}  // namespace

void gameRetryPlayerWorkSave(const game::Player& p, std::vector<std::uint8_t>& out)
{
    Put put{out};
    const game::TeamPlayer* t = game::teamPlayerOf(&p);
    // The first byte tells the two kinds of image apart: 1 when team fields follow, 0 when not.
    put(static_cast<std::uint8_t>(t != nullptr ? 1 : 0));
    eachField(p, put);
    if (t != nullptr)
        eachTeamField(*t, put);
}

namespace {

void takeImage(game::Player& p, game::TeamPlayer* t, const std::uint8_t* image)
{
    // Starts behind the kind byte. The same reader is passed by reference to both lists, so the
    // team fields go on where the common ones stopped; a copy would start over at the first field.
    Get get{image + 1};
    eachField(p, get);
    if (t != nullptr)
        eachTeamField(*t, get);
}

bool sound(const game::Player& p, const game::TeamPlayer* t)
{
    // Position 255 is allowed beside 0 to 10, while 11 to 254 are refused.
    if (!slotByte(p.markedSlot) || !(p.formationPosition <= 10 || p.formationPosition == 255))
        return false;
    if (t == nullptr)
        return true;
    // The finite test is needed because Get copies any bit pattern into a float, NaN and infinity
    // included. The grid bytes take 255 as well as their normal range.
    return slotByte(t->presetMarkTarget) && slotByte(t->markedBy) && slotByte(t->lookAtSlot) && t->threatLevel <= 99 &&
           std::isfinite(t->aiMarkDistance) && (t->gridCol <= 26 || t->gridCol == 255) &&
           (t->gridRow <= 16 || t->gridRow == 255) && t->ballZoneClass <= 5;
}

}  // namespace

bool gameRetryPlayerWorkLoad(game::Player& p, const std::uint8_t* image, std::uint32_t n)
{
    if (image == nullptr)
        return false;
    game::TeamPlayer* t = game::teamPlayerOf(&p);
    // The image must be one made of this kind of player now.
    std::vector<std::uint8_t> now;
    // The player's present image serves three ends: its length is the length required, its first
    // byte the kind required, and its content the way back if the new values fail.
    gameRetryPlayerWorkSave(p, now);
    if (n != now.size() || image[0] != now[0])
        return false;
    // The values are written first and judged afterwards, because sound() reads them from the
    // player's fields. Until it has answered, the player may hold values out of range.
    takeImage(p, t, image);
    if (sound(p, t))
        return true;
    // Unsound: the player goes back to what he held.
    takeImage(p, t, now.data());
    return false;
}

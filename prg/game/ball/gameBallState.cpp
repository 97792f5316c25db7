// The ball's retry image: the state block written and read field by field at
// the offsets listed in gameBall.h, and its packed form.
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "prg/game/ball/gameBall.h"

namespace game {

namespace {

// Calls f(offset, first element, count) for every field of the state block,
// in image order. The one list serves saving and loading, so the two cannot
// drift apart.
template <class B, class F>
void forEachStateField(B& b, F&& f)
{
    f(0, b.visualSpin, 3);
    f(12, b.pos, 4);
    f(28, &b.posHistory[0][0], 80);
    f(348, &b.velocityX, 1);
    f(352, &b.vspeed, 1);
    f(356, b.velocityZW, 2);
    f(364, &b.visible, 1);
    f(365, &b.cameraFlag, 1);
    f(366, &b.touchPart, 1);
    f(368, &b.speed, 1);
    f(372, &b.launchValue, 1);
    f(376, &b.spin2, 1);
    f(380, &b.kickMark, 1);
    f(381, &b.kickMark2, 1);
    f(382, &b.dir, 1);
    f(384, &b.prevDir, 1);
    f(388, b.cameraEffect, 2);
    f(396, &b.goalAngle, 1);
    f(398, &b.touchDir, 1);
    f(400, &b.passState, 1);
    f(402, b.spareH0, 2);
    f(406, &b.state, 1);
    f(407, &b.prevState, 1);
    f(408, &b.retouchDelay, 1);
    f(409, &b.carryFrames, 1);
    f(410, &b.contactDelay, 1);
    f(411, &b.lostTouch, 1);
    f(412, &b.takeTimer, 1);
    f(414, &b.curl, 1);
    f(416, &b.curlLeft, 1);
    f(418, &b.pathLength, 1);
    f(420, &b.spinSide, 1);
    f(421, &b.handDelay, 1);
    f(422, &b.stateFlags, 1);
    f(424, &b.spin, 1);
    f(428, &b.prevSpeed, 1);
    f(432, &b.targetHeight, 1);
    f(436, &b.probeFrame, 1);
    f(440, &b.touchKind, 1);
    f(444, &b.touchKindFrames, 1);
    f(448, b.touchKindLog, 10);
    f(458, b.toucherLog, 10);
    f(468, b.kindHistory, 10);
    f(488, b.spareH1, 2);
    f(492, b.kindDurations, 10);
    f(532, b.firstTouchKinds, 10);
    f(544, &b.ballRollFriction, 1);
    f(548, &b.firstReachY, 1);
    f(552, b.spareW0, 2);
    f(560, b.pathSpeed, kBallPathFrames);
    f(1456, b.pathX, kBallPathFrames);
    f(2352, b.pathY, kBallPathFrames);
    f(3248, b.pathZ, kBallPathFrames);
    f(4144, b.pathDir, kBallPathFrames);
    f(4592, b.pathVspeed, kBallPathFrames);
    f(5488, &b.lastSpeed, 1);
    f(5492, &b.lastVspeed, 1);
    f(5496, &b.spareW1, 1);
    f(5500, &b.lastDir, 1);
    f(5502, &b.targetFrame, 1);
    f(5503, &b.keeperState, 1);
    f(5504, &b.spareH2, 1);
    f(5506, &b.spareB0, 1);
    f(5508, b.lineCrossPoint, 3);
    f(5520, b.spareW2, 4);
    f(5536, &b.overLine, 1);
    f(5538, &b.spareH3, 1);
    f(5540, &b.touchFrameCounter, 1);
    f(5541, &b.loaded, 1);
    f(5542, &b.landingMarkerOn, 1);
    f(5544, b.landingPoint, 4);
    f(5560, &b.holdId, 1);
    f(5561, &b.holdKind, 1);
    f(5564, b.holdMatrix, 16);
    f(5628, &b.netMode, 1);
    f(5632, &b.frameHitKind, 1);
    f(5636, &b.spareW3, 1);
    f(5640, b.linePrevPos, 4);
}

template <class T>
void putField(std::uint8_t* dst, const T* v, std::uint32_t n)
{
    for (std::uint32_t i = 0; i < n; ++i) {
        if constexpr (sizeof(T) == 1) {
            dst[i] = static_cast<std::uint8_t>(v[i]);
        } else if constexpr (sizeof(T) == 2) {
            gamePutLe16(dst + 2 * i, static_cast<std::uint16_t>(v[i]));
        } else {
            std::uint32_t w = 0;
            std::memcpy(&w, &v[i], 4);  // one scalar: a float's bits or an integer
            gamePutLe32(dst + 4 * i, w);
        }
    }
}

template <class T>
void getField(const std::uint8_t* src, T* v, std::uint32_t n)
{
    for (std::uint32_t i = 0; i < n; ++i) {
        if constexpr (sizeof(T) == 1) {
            v[i] = static_cast<T>(src[i]);
        } else if constexpr (sizeof(T) == 2) {
            v[i] = static_cast<T>(gameLe16(src + 2 * i));
        } else {
            const std::uint32_t w = gameLe32(src + 4 * i);
            std::memcpy(&v[i], &w, 4);
        }
    }
}

}  // namespace

void Ball::save(std::uint8_t* dst) const
{
    std::memset(dst, 0, kSize);
    forEachStateField(*this, [dst](std::uint32_t at, const auto* v, std::uint32_t n) { putField(dst + at, v, n); });
}

void Ball::takeImage(const std::uint8_t* image)
{
    forEachStateField(*this, [image](std::uint32_t at, auto* v, std::uint32_t n) { getField(image + at, v, n); });
}

// The packed image: every field of the state block, in image order, in the
// next cell (32-bit values BE32, 16-bit H0, bytes B0, the holder's actor id
// two ID cells). This is the database's ball record, cell for cell, so the
// packed images of both sides are one format.
gameCellLayout Ball::cellLayout() const
{
    gameCellLayout rows;
    std::uint32_t packed = 0;
    forEachStateField(*this, [&](std::uint32_t at, const auto* v, std::uint32_t n) {
        using T = std::remove_cv_t<std::remove_pointer_t<decltype(v)>>;
        gameCell enc = sizeof(T) == 4 ? gameCell::BE32 : sizeof(T) == 2 ? gameCell::H0 : gameCell::B0;
        if (static_cast<const void*>(v) == &holdId)
            enc = gameCell::ID;
        rows.push_back({packed, n, at, static_cast<std::uint32_t>(sizeof(T)), enc});
        packed += n * (enc == gameCell::ID ? 8u : 4u);
    });
    return rows;
}

void Ball::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gamePackCells(cellLayout(), dst, kPackedSize, src, kSize);
}

// The inverse, except that the last word (w of linePrevPos) reads back as
// 1.0, as the database's unpacker does: a point's w is always 1.
void Ball::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gameUnpackCells(cellLayout(), dst, kSize, src, kPackedSize);
    std::uint32_t one = 0;
    const float f = 1.0f;
    std::memcpy(&one, &f, 4);
    gamePutLe32(dst + kSize - 4, one);
}

}  // namespace game

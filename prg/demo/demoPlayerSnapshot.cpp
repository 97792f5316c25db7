// The cut-scene player's retry snapshot: the squad player's image behind a
// header of its own, then the 72 demo fields; and its big-endian record with
// one 4-byte cell per demo field.
#include <cstring>

#include "prg/demo/demoPlayer.h"
#include "prg/game/gameSnapshot.h"

namespace game {

namespace {

// Where the parts lie: the squad player's image starts at byte 8 and the
// header's demo offset counts from there.
constexpr std::uint32_t kTeamImage = 8;
constexpr std::uint32_t kDemoOffset = 628;  // from byte 8
constexpr std::uint32_t kDemoAt = kTeamImage + kDemoOffset;
constexpr std::uint32_t kTeamPacked = 1048;
constexpr std::uint32_t kPackedHeader = 12;
constexpr std::uint32_t kDemoCells = kPackedHeader + kTeamPacked;
constexpr std::uint32_t kDemoCellBytes = 42 * 4;

// The demo cells (packed offsets from the first demo cell, native offsets in
// the 72-byte demo part).
const gameCellLayout& demoLayout()
{
    static const gameCellLayout rows = {
        {0, 1, 0, 1, gameCell::B0},     {4, 1, 4, 4, gameCell::BE32},   {8, 1, 8, 1, gameCell::B0},
        {12, 5, 10, 2, gameCell::H0},   {32, 7, 20, 1, gameCell::B0},   {60, 4, 28, 4, gameCell::BE32},
        {76, 4, 44, 2, gameCell::H0},   {92, 8, 52, 1, gameCell::B0},   {124, 10, 60, 1, gameCell::B0},
        {164, 1, 70, 1, gameCell::B0},
    };
    return rows;
}

}  // namespace

void demoFieldsWrite(const DemoFields& f, std::uint8_t* d)
{
    std::memset(d, 0, kDemoFieldsSize);
    d[0] = f.sceneKind;
    gamePutLe32(d + 4, f.flags);
    d[8] = f.moveKind;
    gamePutLe16(d + 10, f.gaitMotion);
    gamePutLe16(d + 12, f.targetMotion);
    gamePutLe16(d + 14, f.closingMotion);
    gamePutLe16(d + 16, f.motionA);
    gamePutLe16(d + 18, f.motionB);
    d[20] = f.gaitClass;
    d[21] = f.pendingGait;
    d[22] = f.gaitVariant;
    d[23] = f.moveStep;
    d[24] = f.stepCounter;
    d[25] = f.mirrorRequest;
    d[26] = f.moveStatus;
    gamePutLeFloat(d + 28, f.faceX);
    gamePutLeFloat(d + 32, f.faceZ);
    gamePutLe32(d + 36, static_cast<std::uint32_t>(f.distanceValue));
    gamePutLe32(d + 40, static_cast<std::uint32_t>(f.focusDistance));
    for (int i = 0; i < 4; ++i)
        gamePutLe16(d + 44 + 2 * i, f.words[i]);
    std::memcpy(d + 52, f.bytes, 8);
    std::memcpy(d + 60, f.sceneBytes, 10);
    d[70] = f.startDelay;
}

void demoFieldsRead(DemoFields& f, const std::uint8_t* d)
{
    f.sceneKind = d[0];
    f.flags = gameLe32(d + 4);
    f.moveKind = d[8];
    f.gaitMotion = gameLe16(d + 10);
    f.targetMotion = gameLe16(d + 12);
    f.closingMotion = gameLe16(d + 14);
    f.motionA = gameLe16(d + 16);
    f.motionB = gameLe16(d + 18);
    f.gaitClass = d[20];
    f.pendingGait = d[21];
    f.gaitVariant = d[22];
    f.moveStep = d[23];
    f.stepCounter = d[24];
    f.mirrorRequest = d[25];
    f.moveStatus = d[26];
    f.faceX = gameLeFloat(d + 28);
    f.faceZ = gameLeFloat(d + 32);
    f.distanceValue = static_cast<std::int32_t>(gameLe32(d + 36));
    f.focusDistance = static_cast<std::int32_t>(gameLe32(d + 40));
    for (int i = 0; i < 4; ++i)
        f.words[i] = gameLe16(d + 44 + 2 * i);
    std::memcpy(f.bytes, d + 52, 8);
    std::memcpy(f.sceneBytes, d + 60, 10);
    f.startDelay = d[70];
}

void DemoPlayer::save(std::uint8_t* dst) const
{
    gamePutLe32(dst, kDemoOffset);
    gamePutLe32(dst + 4, kDemoFieldsSize);
    TeamPlayer::save(dst + kTeamImage);
    demoFieldsWrite(demo, dst + kDemoAt);
}

void DemoPlayer::load(std::uint32_t n, const std::uint8_t* src)
{
    // The header's offset and length come from stored (possibly network)
    // data: a block too short for both headers, or whose demo offset leaves
    // it or falls inside the squad player's header, is refused whole.
    if (src == nullptr || n < 16)
        return;
    const std::uint32_t body = n - kTeamImage;
    const std::uint32_t offset = gameLe32(src);
    if (offset < 8 || offset > body)
        return;
    TeamPlayer::load(offset, src + kTeamImage);
    std::uint32_t len = gameLe32(src + 4);
    if (len > kDemoFieldsSize)
        len = kDemoFieldsSize;
    if (len > body - offset)
        len = body - offset;
    std::uint8_t image[kDemoFieldsSize];
    demoFieldsWrite(demo, image);
    std::memcpy(image, src + kTeamImage + offset, len);
    demoFieldsRead(demo, image);
}

void DemoPlayer::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memset(dst, 0, kDemoPackedSize);
    gamePutBe32(dst, kDemoOffset);
    gamePutBe32(dst + 4, kDemoFieldsSize);
    gamePutBe32(dst + 8, kTeamPacked);
    TeamPlayer::packBigEndian(dst + kPackedHeader, src + kTeamImage);
    gamePackCells(demoLayout(), dst + kDemoCells, kDemoCellBytes, src + kDemoAt, kDemoFieldsSize);
}

void DemoPlayer::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    // Every part has a fixed place and size in the record: the header's
    // words are not trusted to move them.
    gamePutLe32(dst, kDemoOffset);
    gamePutLe32(dst + 4, kDemoFieldsSize);
    TeamPlayer::unpackBigEndian(dst + kTeamImage, src + kPackedHeader);
    std::memset(dst + kDemoAt, 0, kDemoFieldsSize);
    gameUnpackCells(demoLayout(), dst + kDemoAt, kDemoFieldsSize, src + kDemoCells, kDemoCellBytes);
}

}  // namespace game

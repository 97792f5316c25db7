// The player's retry snapshot: the state block's save image (the record's
// native layout, field by field), its packed big-endian cells, the motion
// channel's record beside it, the squad player's record with its AI block,
// and the cut-scene state record.
#include <cstring>
#include <type_traits>
#include <vector>

#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// Every field of the state block in record order. The save image lays them
// out with natural alignment (528 bytes); the packed form gives each
// element a 4-byte cell, ids two cells, and moves prevPos after sceneGroup.
#define PL_STATE_FIELDS(X)                                                                                      \
    X(slot) X(loaded) X(lookHoldTime) X(workWord0) X(role) X(playerId) X(side) X(attackDir) X(action)          \
    X(subState) X(savedAction) X(speed) X(motionSpeed) X(controlKind) X(jostleTime) X(facing) X(moveDir)       \
    X(baseFacing) X(wantDir) X(workWordC) X(workWordA) X(plannedDir) X(targetFacing) X(targetDir2) X(turnRate) \
    X(workWordB) X(gaitState) X(countA) X(countB) X(inputHoldTime) X(countD) X(heldFacing) X(countE)            \
    X(workByteA) X(countF) X(padIndex) X(targetSlot) X(prevTargetSlot) X(workByteB) X(workByteC) X(kickFlag)    \
    X(kickPower) X(workByteD) X(workByteE) X(workByteF) X(touchTechnique) X(baseSpeed) X(topSpeed)             \
    X(speedPenalty) X(contactFrame) X(staminaPenalty2) X(skillA) X(skillB) X(skillC) X(waitTimer) X(countG)     \
    X(workByte1) X(countH) X(contactState) X(reachSpeed) X(targetX) X(targetZ) X(specialTargetA)               \
    X(specialTargetB) X(actionWork) X(stickInput) X(buttonInput) X(commandCopy) X(stickBits) X(workWords)      \
    X(pos) X(prevPos) X(vel) X(workHalf) X(workBytes5) X(workInt) X(ballAngle) X(ballDistSq) X(ballDist)        \
    X(ownGoalAngle) X(ownGoalDistSq) X(goalAngle) X(goalDistSq) X(angleTo) X(distSqTo) X(nearBySide)           \
    X(callCount) X(callLevel) X(workBytes6) X(callTimer) X(workByte2) X(workByteG) X(workBytes2) X(workIntH)    \
    X(kickAim) X(workByte3) X(workWordD) X(waitX) X(waitZ) X(turnAbility) X(frameCountdown) X(workHalf2)       \
    X(workFlag) X(frameFlags) X(stateFlags) X(active) X(actionStep) X(syncBallX) X(kickClock) X(holdIds)        \
    X(holdParts) X(holdPull) X(sceneGroup) X(savedActive) X(goalLineState)

// Stores one element in little-endian order whatever the host uses. The float case has to come
// before the size tests, since a float is also four bytes wide and the integer cast would cut off
// its fraction.
template <class T>
void putElement(std::uint8_t* p, T v)
{
    if constexpr (std::is_same_v<T, float>) {
        gamePutLeFloat(p, v);
    } else if constexpr (sizeof(T) == 1) {
        p[0] = static_cast<std::uint8_t>(v);
    } else if constexpr (sizeof(T) == 2) {
        gamePutLe16(p, static_cast<std::uint16_t>(v));
    } else {
        gamePutLe32(p, static_cast<std::uint32_t>(v));
    }
}

// The inverse of putElement; the cast back to T restores the sign of narrow signed fields.
template <class T>
void getElement(const std::uint8_t* p, T& v)
{
    if constexpr (std::is_same_v<T, float>) {
        v = gameLeFloat(p);
    } else if constexpr (sizeof(T) == 1) {
        v = static_cast<T>(p[0]);
    } else if constexpr (sizeof(T) == 2) {
        v = static_cast<T>(gameLe16(p));
    } else {
        v = static_cast<T>(gameLe32(p));
    }
}

// Walks the fields in order with their native offsets.
struct Layout {
    // Running offset of the next free byte. Writer, reader and packed table each start a fresh
    // Layout and place the fields in the same list order, which is what makes their offsets agree.
    std::uint32_t at = 0;
    template <class F>
    std::uint32_t place()
    {
        using E = std::remove_all_extents_t<F>;
        // Rounds up to a multiple of the element size, not of the whole array's size: at 5, an
        // array of three 16-bit values is placed at 6 and leaves the offset at 12.
        at = (at + sizeof(E) - 1) / sizeof(E) * sizeof(E);
        const std::uint32_t here = at;
        at += sizeof(F);
        return here;
    }
};

// Flattens arrays of any depth to their base element, so a two-dimensional field is written as one
// run of values.
template <class F>
void writeField(std::uint8_t* dst, std::uint32_t at, const F& field)
{
    using E = std::remove_all_extents_t<F>;
    const E* e = reinterpret_cast<const E*>(&field);
    for (std::size_t i = 0; i < sizeof(F) / sizeof(E); ++i)
        putElement<E>(dst + at + i * sizeof(E), e[i]);
}

template <class F>
void readField(const std::uint8_t* src, std::uint32_t at, F& field)
{
    using E = std::remove_all_extents_t<F>;
    E* e = reinterpret_cast<E*>(&field);
    for (std::size_t i = 0; i < sizeof(F) / sizeof(E); ++i)
        getElement<E>(src + at + i * sizeof(E), e[i]);
}

// The packed layout of the 532-byte record (look-target ids first).
const gameCellLayout& playerLayout()
{
    // Built once, on the first call, from the same field list as the save image, so a field added
    // to the list reaches both forms.
    static const gameCellLayout rows = [] {
        gameCellLayout r;
        // The two look ids at the head take eight packed bytes each, which is why the fields begin
        // at packed offset 16.
        r.push_back({0, 2, 0, 1, gameCell::ID});
        std::uint32_t packed = 16;
        std::uint32_t prevPosNative = 0;
        Layout lay;
        // Used just for the types of its members; its values are not read.
        plState s;
        auto add = [&](const char* name, std::uint32_t native, std::uint32_t elemSize, std::uint32_t count) {
            const bool isId = std::strcmp(name, "playerId") == 0 || std::strcmp(name, "holdIds") == 0;
            if (std::strcmp(name, "prevPos") == 0) {
                // Remembers where prevPos lies natively and gives it no cells yet. This works
                // because prevPos stands before sceneGroup in the field list; its four values are
                // added when sceneGroup has been placed.
                prevPosNative = native;
                return;
            }
            gameCell enc = elemSize == 1 ? gameCell::B0 : elemSize == 2 ? gameCell::H0 : gameCell::BE32;
            if (isId)
                enc = gameCell::ID;
            // The added 4 skips the look-id header that saveSnapshot puts before the state image,
            // so slot, the first field, is read from native offset 4.
            r.push_back({packed, count, 4 + native, elemSize, enc});
            packed += count * (isId ? 8 : 4);
            if (std::strcmp(name, "sceneGroup") == 0) {
                r.push_back({packed, 4, 4 + prevPosNative, 4, gameCell::BE32});
                packed += 16;
            }
        };
#define PL_ADD(f)                                                                                   \
    {                                                                                               \
        using F = decltype(s.f);                                                                    \
        using E = std::remove_all_extents_t<F>;                                                     \
        const std::uint32_t at = lay.place<F>();                                                    \
        add(#f, at, static_cast<std::uint32_t>(sizeof(E)), static_cast<std::uint32_t>(sizeof(F) / sizeof(E))); \
    }
        PL_STATE_FIELDS(PL_ADD)
#undef PL_ADD
        return r;
    }();
    return rows;
}

// 0xFF marks no look target, and loadSnapshot turns it back into a null pointer.
std::uint8_t lookId(const game::Player* p) { return p != nullptr ? p->st.playerId : 0xFF; }

}  // namespace

void plStateWrite(const plState& s, std::uint8_t* dst)
{
    // Clears the alignment gaps between fields as well, so equal states give equal images.
    std::memset(dst, 0, kPlStateSize);
    Layout lay;
#define PL_WRITE(f) writeField(dst, lay.place<decltype(s.f)>(), s.f);
    PL_STATE_FIELDS(PL_WRITE)
#undef PL_WRITE
}

// Offsets come from the field list and not from the record itself, so reordering the list changes
// the meaning of images already saved.
void plStateRead(plState& s, const std::uint8_t* src)
{
    Layout lay;
#define PL_READ(f) readField(src, lay.place<decltype(s.f)>(), s.f);
    PL_STATE_FIELDS(PL_READ)
#undef PL_READ
}

void plIdInit(plState* state, std::uint8_t kind, std::uint8_t index)
{
    if (state == nullptr)
        return;
    // Passes through plStateAssign first; the fields it leaves at their member defaults are then
    // overwritten by the zero image.
    const plState zero{};
    plStateAssign(state, &zero);
    // The all-zero record, not the member defaults: every field is 0.
    std::uint8_t image[kPlStateSize] = {};
    plStateRead(*state, image);
    // Has to come last, because reading the zero image also clears playerId.
    state->playerId = gameMakeActorId(kind, index);
}

void plStateAssign(plState* destination, const plState* source)
{
    // A null on either side, or a copy onto itself, does nothing.
    if (destination != nullptr && source != nullptr && destination != source)
        *destination = *source;
}

// ------------------------------------------------------------ motion channel record

void gameAnimeSnapshot::save(std::uint8_t* dst) const
{
    if (anime2 != nullptr) {
        anime2->saveRecord(dst);
        return;
    }
    // Without a channel the record still takes its 520 bytes, as zeros, so the caller gets a
    // defined block either way.
    std::memset(dst, 0, 520);
}

void gameAnimeSnapshot::load(std::uint32_t n, const std::uint8_t* src)
{
    if (anime2 != nullptr && src != nullptr)
        anime2->loadRecord(n, src);
}

// Converts a record already saved in src; the live channel is not consulted, so it need not exist.
void gameAnimeSnapshot::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gameAnimeRecordToBigEndian(dst, src);
}

void gameAnimeSnapshot::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gameAnimeRecordFromBigEndian(dst, src);
}

namespace game {

// ------------------------------------------------------------ player record

void Player::saveSnapshot(std::uint8_t* dst) const
{
    // The record is a four-byte header, the ids of the two look targets and two zero bytes,
    // followed by the 528-byte state image: 532 in all.
    dst[0] = lookId(headLookTarget);
    dst[1] = lookId(eyeLookTarget);
    dst[2] = dst[3] = 0;
    plStateWrite(st, dst + 4);
}

// Accepts records shorter or longer than the current one. A null source or one without a full
// header changes nothing.
void Player::loadSnapshot(std::uint32_t size, const std::uint8_t* src)
{
    if (src == nullptr || size < 4)
        return;
    const std::uint32_t n = size - 4;
    // Sized for the larger of the two lengths, so neither the image nor an overlong record runs
    // past the buffer.
    std::vector<std::uint8_t> work(n > kPlStateSize ? n : kPlStateSize, 0);
    // Starts from the current state so that a short record replaces only what it covers: with size
    // 104 the first 100 image bytes come from src and the rest keep their present values. Bytes
    // past the image are copied but not read.
    plStateWrite(st, work.data());
    std::memcpy(work.data(), src + 4, n);
    plStateRead(st, work.data());
    // Cleared first, so a target that the record marks as 0xFF does not survive from before the
    // load.
    headLookTarget = nullptr;
    eyeLookTarget = nullptr;
    if (src[0] != 0xFF)
        headLookTarget = gameGetPlayerById(&src[0]);
    if (src[1] != 0xFF)
        eyeLookTarget = gameGetPlayerById(&src[1]);
    // Looks at the id just restored, so it must follow plStateRead.
    const std::uint8_t kind = gameActorKind(st.playerId);
    if (kind == 0 || kind == 1)
        st.loaded = 0;
}

// Carries the restored facing and position over to the motion channel, which loadSnapshot leaves
// alone. The position is set only when the channel has a model.
void Player::applySnapshot()
{
    if (anime == nullptr)
        return;
    anime->setAngle(st.facing);
    if (anime->model != nullptr)
        anime->setPosition(getPosition());
}

void Player::packSnapshot(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memset(dst, 0, 884);
    // 532 native bytes widen to 884 because small elements take four-byte cells and ids eight.
    gamePackCells(playerLayout(), dst, 884, src, 532);
}

void Player::unpackSnapshot(std::uint8_t* dst, const std::uint8_t* src) const
{
    gameUnpackCells(playerLayout(), dst, 532, src, 884);
}

void Player::save(std::uint8_t* dst) const { saveSnapshot(dst); }
void Player::load(std::uint32_t n, const std::uint8_t* src) { loadSnapshot(n, src); }
// The load leaves `loaded` clear so that the channel is asked again; in a
// running match nothing else asks until the next start query, and a player
// left unloaded would stand still through the whole retried play. Every
// record is in by now, the channel's own among them, so it is asked here.
void Player::onRestored()
{
    // Brings the channel into line with the restored state before its loading is asked for.
    applySnapshot();
    const std::uint8_t kind = gameActorKind(st.playerId);
    if (kind == 0 || kind == 1)
        isLoaded();
}
void Player::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const { packSnapshot(dst, src); }
void Player::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const { unpackSnapshot(dst, src); }

// ------------------------------------------------------------ squad player record

namespace {

// The sum of the parts aiWrite lays down: 1 + 23 + 1 + 1 + 2 + 7 * 4 + 32.
constexpr std::uint32_t kAiBytes = 88;
constexpr std::uint32_t kAiPacked = 152;

void aiWrite(const gamePlayerAiRecord& a, std::uint8_t* d)
{
    std::memset(d, 0, kAiBytes);
    d[0] = a.condition;
    std::memcpy(d + 1, a.bytes1, 23);
    d[24] = a.behaviour;
    d[25] = a.subStep;
    std::memcpy(d + 26, a.pad26, 2);
    // The words go out one by one in little-endian order; the byte runs around them are copied as
    // they are.
    for (int i = 0; i < 7; ++i)
        gamePutLe32(d + 28 + 4 * i, static_cast<std::uint32_t>(a.workWords[i]));
    std::memcpy(d + 56, a.rest, 32);
}

// Must keep the same offsets as aiWrite, since load writes a block with one and reads it back with
// the other.
void aiRead(gamePlayerAiRecord& a, const std::uint8_t* d)
{
    a.condition = d[0];
    std::memcpy(a.bytes1, d + 1, 23);
    a.behaviour = d[24];
    a.subStep = d[25];
    std::memcpy(a.pad26, d + 26, 2);
    for (int i = 0; i < 7; ++i)
        a.workWords[i] = static_cast<std::int32_t>(gameLe32(d + 28 + 4 * i));
    std::memcpy(a.rest, d + 56, 32);
}

// The AI block's cells (native offsets in the block, packed offsets in its
// 152-byte region); the padding bytes are not packed.
const gameCellLayout& aiLayout()
{
    // A single byte takes a four-byte cell, so ten bytes from native 16 fill packed 16..55. Native
    // bytes 1..3, 26, 27, 65..67 and 77..79 have no row and are not carried through the packed
    // form. Bytes 4..15 are plain bytes in aiWrite but are packed here as three words.
    static const gameCellLayout rows = {
        {0, 1, 0, 1, gameCell::B0},     {4, 3, 4, 4, gameCell::BE32},    {16, 10, 16, 1, gameCell::B0},
        {56, 7, 28, 4, gameCell::BE32}, {84, 9, 56, 1, gameCell::B0},    {120, 1, 68, 4, gameCell::BE32},
        {124, 5, 72, 1, gameCell::B0},  {144, 2, 80, 4, gameCell::BE32},
    };
    return rows;
}

}  // namespace

// Two length words, the 532-byte player part and the 88-byte AI block, 628 bytes together.
void TeamPlayer::save(std::uint8_t* dst) const
{
    gamePutLe32(dst, 532);
    gamePutLe32(dst + 4, kAiBytes);
    saveSnapshot(dst + 8);
    aiWrite(aiRecord, dst + 8 + 532);
}

void TeamPlayer::load(std::uint32_t n, const std::uint8_t* src)
{
    if (src == nullptr || n < 8)
        return;
    // The header gives the player part's size; a damaged one is held to
    // what the record carries.
    std::uint32_t s = gameLe32(src);
    // A whole record of 628 has a body of 620: 532 for the player and 88 for the AI. A header
    // claiming 700 is cut to 620, which leaves nothing for the AI block.
    const std::uint32_t body = n - 8;
    if (s > body)
        s = body;
    loadSnapshot(s, src + 8);
    std::uint32_t rest = body - s;
    if (rest > kAiBytes)
        rest = kAiBytes;
    // Filled from the present AI record before the copy, so whatever a short record leaves out
    // keeps its current value.
    std::uint8_t block[kAiBytes];
    aiWrite(aiRecord, block);
    std::memcpy(block, src + 8 + s, rest);
    aiRead(aiRecord, block);
}

// The packed form opens with three big-endian words, the two native sizes and the packed length of
// the player part. The player cells start at 12 and the AI cells at 12 + 884 = 896, and 152 more
// bytes make 1048.
void TeamPlayer::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memset(dst, 0, 1048);
    gamePutBe32(dst, 532);
    gamePutBe32(dst + 4, kAiBytes);
    gamePutBe32(dst + 8, 884);
    packSnapshot(dst + 12, src + 8);
    gamePackCells(aiLayout(), dst + 896, kAiPacked, src + 8 + 532, kAiBytes);
}

void TeamPlayer::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    // Turns the two sizes back to little-endian, the order in which load reads them.
    gamePutLe32(dst, gameBe32(src));
    gamePutLe32(dst + 4, gameBe32(src + 4));
    // The packed player part lies where its header says (always 884 on);
    // an offset that would leave the record falls back to 884.
    std::uint32_t p = gameBe32(src + 8);
    if (p != 884)
        p = 884;
    unpackSnapshot(dst + 8, src + 12);
    gameUnpackCells(aiLayout(), dst + 8 + 532, kAiBytes, src + 12 + p, kAiPacked);
}

// ------------------------------------------------------------ cut-scene state

std::uint32_t Player::writeDemoState(void* record) const
{
    // Returns 0 with the record untouched when there is no record or no channel, and 1 once it is
    // filled.
    if (record == nullptr || anime == nullptr)
        return 0;
    auto* r = static_cast<gamePlayerDemoState*>(record);
    r->angle = anime->f.angle;
    // Zeroed first, so a channel without an animation player leaves a defined block.
    std::memset(r->animation, 0, sizeof r->animation);
    if (anime->player != nullptr)
        anime->player->snapshot(r->animation);
    // The current position comes from getPosition, the previous one from the state block;
    // applyDemoState puts both into the state block.
    const float* p = getPosition();
    for (int i = 0; i < 4; ++i) {
        r->pos[i] = p[i];
        r->prevPos[i] = st.prevPos[i];
    }
    r->action = st.action;
    r->subState = st.subState;
    r->facing = st.facing;
    return 1;
}

void Player::applyDemoState(const void* record)
{
    if (record == nullptr || anime == nullptr)
        return;
    const auto* r = static_cast<const gamePlayerDemoState*>(record);
    // The one saved angle serves as base angle and current angle alike, while st.facing is
    // restored separately below.
    anime->f.baseAngle = r->angle;
    anime->setAngle(r->angle);
    for (int i = 0; i < 4; ++i) {
        st.pos[i] = r->pos[i];
        st.prevPos[i] = r->prevPos[i];
    }
    st.action = r->action;
    st.subState = r->subState;
    st.facing = r->facing;
}

}  // namespace game

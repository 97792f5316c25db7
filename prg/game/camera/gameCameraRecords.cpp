// The cameras' retry records: plain little-endian images and their packed
// big-endian form, written and read field by field.
#include "prg/game/camera/gameCamera.h"

namespace {

// Turns camera state into byte images at fixed offsets and back, so that a loaded camera saves the
// same view it was given. Each camera's save writes the shared 32-byte head through saveHead and
// then its own fields from offset 32; takeImage reads the same offsets in the same order. The pack
// and unpack methods never touch the camera: they only convert a finished image between the two
// byte orders. An offset changed in save must therefore change in takeImage, and for single-byte
// fields in the swapCells call as well.
void putVec(std::uint8_t* p, const zqVec3& v)
{
    gamePutLeFloat(p, v.x);
    gamePutLeFloat(p + 4, v.y);
    gamePutLeFloat(p + 8, v.z);
}

zqVec3 getVec(const std::uint8_t* p) { return {gameLeFloat(p), gameLeFloat(p + 4), gameLeFloat(p + 8)}; }

// Signed fields travel as their unsigned bit pattern, so -1 is stored as four FF bytes and comes
// back as -1.
std::int32_t getInt(const std::uint8_t* p) { return static_cast<std::int32_t>(gameLe32(p)); }
void putInt(std::uint8_t* p, std::int32_t v) { gamePutLe32(p, static_cast<std::uint32_t>(v)); }

// Exact comparison without tolerance: the smallest change in value counts as a move, and so does a
// NaN, which is not equal even to itself.
bool sameVec(const zqVec3& a, const zqVec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

// ------------------------------------------------------------ shared head

void gameCameraRecordHead::saveHead(std::uint8_t* dst) const
{
    gamePutLeFloat(dst, nearDistance);
    gamePutLeFloat(dst + 4, fov);
    putVec(dst + 8, position);
    // If nothing has changed since takeHead, the aim point is written back exactly as it was
    // loaded. Computing it again from direction and distance could round differently, and a load
    // followed by a save would then give a different image. Before the first load aimLoaded is
    // false and the computed target is used.
    const bool unmoved = aimLoaded && sameVec(position, loadedEye) && sameVec(direction, loadedDirection) &&
                         distance == loadedDistance;
    putVec(dst + 20, unmoved ? loadedAim : getTarget());
}

void gameCameraRecordHead::takeHead(const std::uint8_t* image)
{
    const float n = gameLeFloat(image);
    // The test is written so that zero, negative values and NaN all end at 0.001, which keeps the
    // near distance positive.
    nearDistance = n > 0.001f ? n : 0.001f;
    setFov(gameLeFloat(image + 4));
    const zqVec3 eye = getVec(image + 8);
    loadedAim = getVec(image + 20);
    // A camera that already stands at the image's view keeps its own
    // direction: aimed again from the rebuilt point it could differ by a
    // bit, and every later view made from it with it.
    const bool there = sameVec(position, eye) && sameVec(getTarget(), loadedAim);
    // The comparison above must come before this assignment, since it needs the camera's old
    // position and target. lookAt comes after it, because the direction is taken from the new eye.
    position = eye;
    if (!there)
        lookAt(loadedAim);
    // What saveHead compares against is the state after lookAt, not the raw image, so any rounding
    // done there does not count as a move.
    loadedEye = position;
    loadedDirection = direction;
    loadedDistance = distance;
    aimLoaded = true;
}

// Converts an image cell by cell, four bytes at a time. The cells at offsets byteA and byteB hold
// a single byte followed by padding: they are copied without swapping, because a swap would move
// the value to the cell's last byte. Their padding is cleared.
void gameCameraRecordHead::swapCells(std::uint8_t* dst, const std::uint8_t* src, std::uint32_t size,
                                     std::uint32_t byteA, std::uint32_t byteB, bool toBig)
{
    for (std::uint32_t o = 0; o + 4 <= size; o += 4) {
        if (o == byteA || o == byteB) {
            dst[o] = src[o];
            dst[o + 1] = dst[o + 2] = dst[o + 3] = 0;
        } else if (toBig) {
            gamePutBe32(dst + o, gameLe32(src + o));
        } else {
            gamePutLe32(dst + o, gameBe32(src + o));
        }
    }
}

// ------------------------------------------------------------ broadcast (100 bytes)

void gameCameraBroadcast::save(std::uint8_t* dst) const
{
    saveHead(dst);
    putInt(dst + 32, mode);
    putInt(dst + 36, followKey);
    putInt(dst + 40, static_cast<std::int32_t>(zoomStep));
    dst[44] = changed;
    // Padding is written as zero so that equal cameras give equal images whatever the buffer held
    // before.
    dst[45] = dst[46] = dst[47] = 0;
    putInt(dst + 48, style);
    gamePutLeFloat(dst + 52, lead);
    putInt(dst + 56, holdFrames);
    gamePutLeFloat(dst + 60, followLag);
    gamePutLeFloat(dst + 64, pullBack);
    putInt(dst + 68, zone);
    putInt(dst + 72, zoneFrames);
    gamePutLeFloat(dst + 76, yawNow);
    dst[80] = lastHolder;
    dst[81] = dst[82] = dst[83] = 0;
    putInt(dst + 84, replay);
    putVec(dst + 88, lastPoint);
}

void gameCameraBroadcast::takeImage(const std::uint8_t* image)
{
    takeHead(image);
    mode = getInt(image + 32);
    followKey = getInt(image + 36);
    zoomStep = static_cast<std::uint32_t>(getInt(image + 40));
    changed = image[44];
    style = getInt(image + 48);
    lead = gameLeFloat(image + 52);
    holdFrames = getInt(image + 56);
    followLag = gameLeFloat(image + 60);
    pullBack = gameLeFloat(image + 64);
    zone = getInt(image + 68);
    zoneFrames = getInt(image + 72);
    yawNow = gameLeFloat(image + 76);
    lastHolder = image[80];
    replay = getInt(image + 84);
    lastPoint = getVec(image + 88);
}

void gameCameraBroadcast::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    // 44 and 80 are the cells of changed and lastHolder, the two single-byte fields that save
    // writes.
    swapCells(dst, src, kRecordSize, 44, 80, true);
}

void gameCameraBroadcast::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    swapCells(dst, src, kRecordSize, 44, 80, false);
}

// ------------------------------------------------------------ event (60 bytes)

void gameCameraEvent::save(std::uint8_t* dst) const
{
    saveHead(dst);
    putInt(dst + 32, subMode);
    putInt(dst + 36, step);
    putInt(dst + 40, zoomFrames);
    putInt(dst + 44, done);
    gamePutLeFloat(dst + 48, zoomBase);
    gamePutLeFloat(dst + 52, zoomNow);
    putInt(dst + 56, link);
}

void gameCameraEvent::takeImage(const std::uint8_t* image)
{
    takeHead(image);
    subMode = getInt(image + 32);
    step = getInt(image + 36);
    zoomFrames = getInt(image + 40);
    done = getInt(image + 44);
    zoomBase = gameLeFloat(image + 48);
    zoomNow = gameLeFloat(image + 52);
    link = getInt(image + 56);
}

void gameCameraEvent::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    // The loop in swapCells stays below the size, so passing the size as both byte offsets matches
    // no cell and every word is swapped.
    swapCells(dst, src, kRecordSize, kRecordSize, kRecordSize, true);
}

void gameCameraEvent::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    swapCells(dst, src, kRecordSize, kRecordSize, kRecordSize, false);
}

// ------------------------------------------------------------ director (48 bytes)

void gameCameraDirectorCamera::save(std::uint8_t* dst) const
{
    saveHead(dst);
    putInt(dst + 32, directorMode);
    putInt(dst + 36, programStep);
    putInt(dst + 40, static_cast<std::int32_t>(cameraFlags));
    putInt(dst + 44, static_cast<std::int32_t>(spareWord));
}

void gameCameraDirectorCamera::takeImage(const std::uint8_t* image)
{
    takeHead(image);
    // A record from elsewhere may name any mode: the programs end at 18.
    const std::int32_t m = getInt(image + 32);
    // The mode is clamped rather than refused, so 25 becomes 18 and -3 becomes 0, and the rest of
    // the record is still taken.
    directorMode = m < 0 ? 0 : m > 18 ? 18 : m;
    programStep = getInt(image + 36);
    cameraFlags = gameLe32(image + 40);
    spareWord = gameLe32(image + 44);
}

void gameCameraDirectorCamera::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    swapCells(dst, src, kRecordSize, kRecordSize, kRecordSize, true);
}

void gameCameraDirectorCamera::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    swapCells(dst, src, kRecordSize, kRecordSize, kRecordSize, false);
}

// ------------------------------------------------------------ manager (4 bytes)

void gameCameraModeRecord::save(std::uint8_t* dst) const { putInt(dst, owner != nullptr ? owner->mode : 0); }

// The mode goes through the owner's setMode instead of being stored directly. Without an owner the
// image is ignored, just as save then writes mode 0.
void gameCameraModeRecord::takeImage(const std::uint8_t* image)
{
    if (owner != nullptr)
        owner->setMode(getInt(image));
}

void gameCameraModeRecord::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gamePutBe32(dst, gameLe32(src));
}

void gameCameraModeRecord::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    gamePutLe32(dst, gameBe32(src));
}

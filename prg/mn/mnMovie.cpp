/*
 * Shows a movie on the units of a menu primitive by copying its frames into a picture that the
 * units draw. open() checks and stores the name, opens the movie and tries to put up a first
 * frame. From then on update() calls syncFrame(), which takes the player's current texture, makes
 * a new picture when the size changes, copies the pixels when the update count differs and hands
 * the picture to placeFrame(). init() has to run before open(), since it makes the movie object.
 */
#include "prg/mn/mnMovie.h"

#include <cstring>
#include <new>

#include "platform/pfGpuTexture.h"
#include "prg/system/movie/sysMovie.h"
#include "prg/system/movie/sysMoviePlayer.h"
#include "zq/gpuSoftImage.h"
#include "zq/zqGpuRenderState.h"

namespace {

constexpr std::size_t kNameCapacity = 256;

// A name that stays inside the movie folders: relative, no "..", no drive.
bool nameIsSafe(const char* name, std::size_t length)
{
    if (name[0] == '/' || name[0] == '\\' || std::memchr(name, ':', length) != nullptr)
        return false;
    // Looks at each part between separators, the end of the name closing the last one. In "a/../b"
    // the second part runs from 2 to 4, so its length is 2 and both characters are dots: refused.
    // "a..b" is a single part of length 4 and passes.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= length; ++i) {
        if (i == length || name[i] == '/' || name[i] == '\\') {
            if (i - start == 2 && name[start] == '.' && name[start + 1] == '.')
                return false;
            start = i + 1;
        }
    }
    return true;
}

void dropImage(gpuImage*& image)
{
    if (image == nullptr)
        return;
    if (image->loadState.load() == kGpuTexLoadNone)
        delete image;  // never handed to the job lists
    else
        image->release();
    image = nullptr;
}

}  // namespace

mnMovie::mnMovie(mnObject* parent, std::uint16_t id) : mnPrim(parent, 1, id) {}

mnMovie::~mnMovie()
{
    // Units that show the picture let go of it before dropImage() may delete it; units given
    // another texture keep theirs.
    for (mnPrimUnit* u : units)
        if (u->textureHandle == frameImage)
            u->setTextureHandle(nullptr);
    if (frameTexture != nullptr)
        frameTexture->release();
    frameTexture = nullptr;
    dropImage(frameImage);
    if (movie != nullptr)
        sysMovieDestroy(movie);
    movie = nullptr;
}

void mnMovie::init()
{
    mnPrim::init();
    movie = sysMovieCreate(2);
}

bool mnMovie::open(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    const std::size_t length = strnlen(name, kNameCapacity);
    if (length >= kNameCapacity || !nameIsSafe(name, length))
        return false;
    // The name is stored before the movie is opened, so update() can try the same file again even
    // when opening fails.
    std::memcpy(fileName, name, length);
    fileName[length] = '\0';
    if (movie == nullptr || !sysMovieOpen(movie, fileName))
        return false;
    if (frameTexture != nullptr)
        frameTexture->release();
    frameTexture = nullptr;
    syncFrame();
    return true;
}

bool mnMovie::syncFrame()
{
    if (frameTexture != nullptr)
        frameTexture->release();
    frameTexture = nullptr;
    if (movie == nullptr || movie->player == nullptr)
        return false;
    float rect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    frameTexture = movie->player->acquireTexture(rect);
    if (frameTexture == nullptr)
        return false;
    // The units draw a picture of the frame, written again for every new one.
    const pf::GpuImage& picture = frameTexture->image();
    // The size is passed on as 16-bit values, so larger ones are refused rather than cut: 65537
    // would become 1.
    if (picture.width < 1 || picture.height < 1 || picture.width > 0xFFFF || picture.height > 0xFFFF)
        return false;
    if (frameImage == nullptr || frameImage->width != picture.width || frameImage->height != picture.height) {
        for (mnPrimUnit* u : units)
            if (u->textureHandle == frameImage)
                u->setTextureHandle(nullptr);
        dropImage(frameImage);
        frameImage = gpuImageCreateBlank(kGpuTex32, 0, static_cast<std::uint16_t>(picture.width),
                                         static_cast<std::uint16_t>(picture.height));
        // A new picture holds no frame yet. This value makes the count below differ, so the pixels
        // are copied even if the player has written nothing new.
        frameUpdates = ~std::uint64_t{0};
        if (frameImage == nullptr)
            return false;
    }
    if (frameTexture->updates() != frameUpdates) {
        frameUpdates = frameTexture->updates();
        frameImage->copyFromBuffer(picture.pixels.data(), picture.pitch, static_cast<std::uint32_t>(picture.width),
                                   static_cast<std::uint32_t>(picture.height));
        if (frameImage->loadState.load() == kGpuTexLoadNone)
            frameImage->update();
        else
            frameImage->requestUpload();
    }
    placeFrame(frameImage, rect);
    return true;
}

void mnMovie::placeFrame(gpuTex* picture, const float rect[4])
{
    for (mnPrimUnit* u : units) {
        u->setTextureObject(nullptr);
        u->setTextureHandle(picture);
        u->resetUv();
        u->setCornerUv(0, rect[0], rect[1]);
        u->setCornerUv(1, rect[2], rect[1]);
        u->setCornerUv(2, rect[0], rect[3]);
        u->setCornerUv(3, rect[2], rect[3]);
    }
}

void mnMovie::update()
{
    // A movie without a player is tried again on each update too, not just a finished one.
    if (reopen == 1 && (movie == nullptr || movie->player == nullptr ||
                        movie->player->state() == kSysMovieStateFinished))
        open(fileName);
    if (!syncFrame()) {
        drawn = 0;
        return;
    }
    mnPrim::update();
}

void mnMovie::draw()
{
    zqGpuSetBlendOff();
    mnPrim::draw();
    zqGpuSetBlendOn();
}

mnMovie* mnMovieCreate(mnObject* parent, std::uint16_t id)
{
    auto* m = new (std::nothrow) mnMovie(parent, id);
    if (m == nullptr)
        return nullptr;
    mnObjectAttach(m, parent);
    m->init();
    return m;
}

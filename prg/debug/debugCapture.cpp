/*
 * Saves the drawn frame as a 24-bit bitmap in the captures folder, under a name stamped with the
 * local time. The screen capture actor owns a writer and rebuilds it when the screen size or
 * display formats change. On each update it restamps the path, hands it to the writer and runs the
 * writer's loop: begin copies the source's image into a surface, and next writes that surface to
 * disk and moves to the next tile. Source and writer are reference counted, and each holder
 * releases its own reference.
 */
#include "prg/debug/debugCapture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "prg/main/settingsRecord/mainSaveFolder.h"
#include "prg/debug/debugManager.h"
#include "prg/system/env/sysEnv.h"
#include "zq/zqFileDevice.h"
#include "zq/zqFileStream.h"

namespace {

// The one shared capture actor; its destructor resets this, so a later debugScreenCaptureGet
// builds a new one.
debugScreenCapture* gCapture = nullptr;

constexpr const char* kCaptureFolder = "captures/";
// The twelve zeros hold the place of the time stamp; their number must equal kStampLength, and the
// "cap" before them is counted in the constructor.
constexpr const char* kCaptureName = "cap000000000000_win";
constexpr std::size_t kStampLength = 12;

void putLe16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v)
{
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void putLe32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint8_t colourByte(float c)
{
    // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp keeps the cast within a
    // byte.
    return static_cast<std::uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// ---------------------------------------------------------------- writer

debugCaptureWriter::debugCaptureWriter(debugCaptureSource* src, std::int32_t w, std::int32_t h,
                                       std::uint32_t fmt)
    : source(src), width(w), height(h), format(fmt)
{
    // Without a source there is no helper, and the missing helper is what gpuCaptureWriterCreate
    // takes as failure.
    if (source) {
        source->addRef();
        helper = new debugCaptureHelper;
    }
}

debugCaptureWriter::~debugCaptureWriter()
{
    delete helper;
    delete surface;
    if (source)
        source->release();
}

void debugCaptureWriter::prepare(std::uint32_t tile, std::int32_t value)
{
    if (!helper)
        return;
    // A tile other than 0 just records its value; tile 0 replaces the surface.
    if (tile != 0) {
        helper->tileValue = value;
        return;
    }
    delete surface;
    surface = new pf::GpuImage;
    // On failure the surface stays null, which turns begin into a no-op and makes next end the
    // run.
    if (!surface->reset(width, height, format)) {
        delete surface;
        surface = nullptr;
    }
    helper->target = surface;
}

void debugCaptureWriter::setTileRect(std::int32_t value)
{
    if (helper)
        helper->tileValue = value;
}

void debugCaptureWriter::clear(const float colour[4], float, std::uint32_t, std::uint32_t flags)
{
    if (!helper)
        return;
    for (int i = 0; i < 4; ++i)
        helper->clearColour[i] = colour ? colour[i] : 0.0f;
    // Bit 0 of the flags asks for the colour fill. The fill writes four bytes per pixel, so other
    // pixel sizes are left alone.
    if ((flags & 1) && surface && pf::gpuFormatBytes(surface->format) == 4) {
        // A8R8G8B8 lies in memory as blue, green, red, alpha, hence the swapped indices.
        const std::uint8_t bgra[4] = {colourByte(helper->clearColour[2]), colourByte(helper->clearColour[1]),
                                      colourByte(helper->clearColour[0]), colourByte(helper->clearColour[3])};
        for (std::size_t i = 0; i + 4 <= surface->pixels.size(); i += 4)
            std::memcpy(&surface->pixels[i], bgra, 4);
    }
}

void debugCaptureWriter::setOutput(const char* device, const char* file)
{
    deviceName = device ? device : "";
    fileName = file ? file : "";
    // Marks where the bare name ends, so begin can cut off the previous tile's suffix before
    // adding a new one.
    suffixPosition = fileName.size();
}

// Zero would make begin divide by zero.
void debugCaptureWriter::setTilesPerSide(std::uint32_t n) { tilesPerSide = n == 0 ? 1 : n; }

void debugCaptureWriter::begin()
{
    if (!surface)
        return;
    char suffix[16];
    // The suffix gives column, then row: tile 5 with 3 per side is 5 % 3 = 2 and 5 / 3 = 1, so
    // ".0201.bmp". The % 100 keeps each number to two digits and the text inside the buffer.
    if (tilesPerSide == 1)
        std::snprintf(suffix, sizeof suffix, ".bmp");
    else
        std::snprintf(suffix, sizeof suffix, ".%02u%02u.bmp", (tileCounter % tilesPerSide) % 100,
                      (tileCounter / tilesPerSide) % 100);
    fileName.resize(std::min(suffixPosition, fileName.size()));
    fileName += suffix;

    // The frame as drawn lands in the surface (the recording device keeps
    // it in the source's image), over the cleared colour.
    const pf::GpuImage* frame = source ? source->image : nullptr;
    if (frame && frame->format == surface->format && !frame->pixels.empty()) {
        // The smaller of both sizes bounds the copy, so neither image is overrun; pixels beyond it
        // keep what the surface held before.
        const std::int32_t rows = std::min(frame->height, surface->height);
        const std::uint32_t bytes = std::min(frame->pitch, surface->pitch);
        for (std::int32_t y = 0; y < rows; ++y)
            std::memcpy(surface->row(y), frame->row(y), bytes);
    }
}

bool debugCaptureWriter::next()
{
    if (!surface)
        return false;
    // A failed write is noted in writeOk but does not stop the remaining tiles.
    writeOk = debugWriteBitmap(deviceName.c_str(), fileName.c_str(), surface->pixels.data(),
                               surface->width, surface->height, surface->pitch, surface->format);
    ++tileCounter;
    // The count runs over the square of the side: with 1 per side the first call already answers
    // false, with 2 it answers true three times.
    if (tileCounter < tilesPerSide * tilesPerSide)
        return true;
    // Back to tile 0 so that the same writer can serve the next capture.
    tileCounter = 0;
    return false;
}

debugCaptureWriter* gpuCaptureWriterCreate(debugCaptureSource* source, std::int32_t width,
                                           std::int32_t height)
{
    // The recording device's back buffer is always A8R8G8B8.
    auto* writer = new debugCaptureWriter(source, width, height, pf::GpuFormatA8R8G8B8);
    if (!writer->helper) {
        writer->release();
        return nullptr;
    }
    return writer;
}

void debugCaptureRun(debugCaptureWriter* writer)
{
    if (!writer)
        return;
    // The body runs at least once, and begin must precede next, because it sets the file name and
    // fills the surface that next writes.
    do {
        writer->begin();
    } while (writer->next());
}

bool debugWriteBitmap(const char* device, const char* file, const std::uint8_t* pixels,
                      std::int32_t width, std::int32_t height, std::uint32_t pitch,
                      std::uint32_t format)
{
    // The pitch must cover a full row of 4-byte pixels, or the loop below would read past the
    // row's end.
    if (!pixels || pf::gpuFormatBytes(format) != 4 || width < 1 || height < 1 ||
        width > pf::kGpuMaxSurfaceSide || height > pf::kGpuMaxSurfaceSide ||
        pitch < static_cast<std::uint32_t>(width) * 4)
        return false;
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    // The padding stays zero from the vector's initial fill.
    const std::uint32_t rowBytes = (3u * static_cast<std::uint32_t>(width) + 3u) & ~3u;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
    constexpr std::uint32_t kHeaderBytes = 14 + 40;
    std::vector<std::uint8_t> out(kHeaderBytes + imageBytes, 0);
    out[0] = 'B';
    out[1] = 'M';
    putLe32(out, 2, kHeaderBytes + imageBytes);
    putLe32(out, 10, kHeaderBytes);
    putLe32(out, 14, 40);
    putLe32(out, 18, static_cast<std::uint32_t>(width));
    putLe32(out, 22, static_cast<std::uint32_t>(height));  // positive: bottom row first
    putLe16(out, 26, 1);
    putLe16(out, 28, 24);
    putLe32(out, 30, 0);  // no compression
    putLe32(out, 34, imageBytes);
    putLe32(out, 38, 2835);  // 72 dots per inch
    putLe32(out, 42, 2835);
    for (std::int32_t y = 0; y < height; ++y) {
        // The file starts with the bottom row, so output row 0 is read from source row height - 1.
        const std::uint8_t* src = pixels + static_cast<std::size_t>(height - 1 - y) * pitch;
        std::uint8_t* dst = out.data() + kHeaderBytes + static_cast<std::size_t>(y) * rowBytes;
        for (std::int32_t x = 0; x < width; ++x) {
            // Blue, green and red are already in file order; the fourth byte, alpha, is dropped.
            dst[3 * x] = src[4 * x];
            dst[3 * x + 1] = src[4 * x + 1];
            dst[3 * x + 2] = src[4 * x + 2];
        }
    }

    zqFileObject* object = zqFileOpen(device, file);
    if (!object)
        return false;
    zqFileStream* stream = object->openWrite();
    // Released before the stream is tested, so the failure path leaks nothing.
    object->release();
    if (!stream)
        return false;
    std::uint32_t done = 0;
    const std::uint32_t answer =
        stream->transfer(out.data(), static_cast<std::uint32_t>(out.size()), &done);
    const std::uint32_t closed = stream->close();
    stream->release();
    // Closing counts too: a transfer that reports success still fails the call if the close fails
    // or fewer bytes were written.
    return answer == zqFileResultOk && closed == zqFileResultOk && done == out.size();
}

void debugCaptureStamp(std::string& path, std::size_t position, const std::tm& time)
{
    // Testing the position first keeps the unsigned subtraction from wrapping round.
    if (position > path.size() || path.size() - position < kStampLength)
        return;
    char stamp[32];
    // tm_year counts from 1900, so 125 gives 25; adding 100 before the second remainder keeps
    // years before 1900 from going negative. Months start at 0, hence the + 1.
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d%02d%02d%02d", ((time.tm_year % 100) + 100) % 100,
                  time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    path.replace(position, kStampLength, stamp, kStampLength);
}

// ---------------------------------------------------------------- screen capture

debugScreenCapture::debugScreenCapture() : debugActor("SCREEN CAPTURE")
{
    path = mainSaveFolderPath() + kCaptureFolder + kCaptureName;
    // The stamp lies 3 characters into the name whatever the save folder's length. Replacing 12
    // characters with 12 keeps this position valid for later captures.
    stampPosition = path.size() - std::strlen(kCaptureName) + 3;  // after "cap"
    sysActor::hold(this, kWaitUpdate);
}

debugScreenCapture::~debugScreenCapture()
{
    if (writer)
        writer->release();
    if (source)
        source->release();
    if (gCapture == this)
        gCapture = nullptr;
}

void debugScreenCapture::setSource(debugCaptureSource* s)
{
    // The new reference is taken before the old one is dropped, so passing the current source
    // again cannot destroy it.
    if (s)
        s->addRef();
    if (source)
        source->release();
    source = s;
}

void debugScreenCapture::update()
{
    std::int32_t w = 0, h = 0;
    debugScreenSize(&w, &h);
    std::int32_t values[2] = {0, 0};
    if (sysEnv* env = sysEnv::get()) {
        values[0] = env->colourFormat;
        values[1] = env->depthFormat;
    }
    // The missing-writer test also retries after a failed creation, since the remembered size and
    // formats are updated only once a writer exists.
    if (w != screenWidth || h != screenHeight || values[0] != displayValues[0] ||
        values[1] != displayValues[1] || !writer) {
        if (writer) {
            writer->release();
            writer = nullptr;
        }
        if (source && w > 0 && h > 0)
            writer = gpuCaptureWriterCreate(source, w, h);
        if (writer) {
            const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            // Prepare creates the surface, so it has to come before the clear that fills it.
            writer->prepare(0, values[0]);
            writer->setTileRect(values[1]);
            writer->clear(black, 1.0f, 0, 63);
            writer->setTilesPerSide(1);
            writer->setOutput("LOCAL", path.c_str());
            screenWidth = w;
            screenHeight = h;
            displayValues[0] = values[0];
            displayValues[1] = values[1];
        }
    }

    if (writer) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        debugCaptureStamp(path, stampPosition, local);
        // The writer keeps its own copy of the name, so it needs the path again after each new
        // stamp.
        writer->setOutput("LOCAL", path.c_str());
        // The folders must exist before the run opens the file.
        mainCreateFolders(path);
        debugCaptureRun(writer);
        // Counts runs, whether or not the file was written.
        ++captureCount;
    }
    sysActor::hold(this, kWaitUpdate);
}

debugScreenCapture* debugScreenCaptureGet()
{
    if (!gCapture)
        gCapture = new debugScreenCapture;
    return gCapture;
}

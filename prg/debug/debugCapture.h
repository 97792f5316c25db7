#pragma once
// Screen captures: the screen-capture actor, the capture writer that turns
// what the screen shows into 24-bit bitmap files, and the capture source it
// reads from (on the recording device: its back buffer image).
//
// Captures are written to the "captures" folder below the save folder, as
// "cap" + local time YYMMDDhhmmss + "_win.bmp", through the "LOCAL" device.
#include <cstdint>
#include <ctime>
#include <string>

#include "platform/pfGpuTexture.h"
#include "prg/debug/debugActor.h"
#include "zq/zqRefObject.h"

// What a capture reads: a reference-counted render context over the image
// the frame was drawn into (not owned; it must outlive the source).
class debugCaptureSource : public zqRefObject {
public:
    explicit debugCaptureSource(const pf::GpuImage* image) : image(image) {}
    const pf::GpuImage* image;
};

// The render helper of a writer: the surface it renders into and how it
// clears it.
struct debugCaptureHelper {
    pf::GpuImage* target = nullptr;
    float clearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t tileValue = 0;
};

class debugCaptureWriter : public zqRefObject {
public:
    // Holds a reference to the source; makes the helper only with one.
    debugCaptureWriter(debugCaptureSource* source, std::int32_t width, std::int32_t height,
                       std::uint32_t format);
    // Releases the helper, the surface and the source.
    ~debugCaptureWriter() override;

    // Tile 0: a new render-target surface of the writer's size and format
    // for the helper; other tiles: that tile's rectangle for the helper.
    virtual void prepare(std::uint32_t tile, std::int32_t value);
    virtual void setTileRect(std::int32_t value);
    // Flags bit 0 clears the surface to the colour.
    virtual void clear(const float colour[4], float depth, std::uint32_t stencil, std::uint32_t flags);
    virtual void setOutput(const char* device, const char* file);
    // n, or 1 for 0.
    virtual void setTilesPerSide(std::uint32_t n);
    // With a surface: the file name's suffix for the current tile, and the
    // surface becomes the render target (here: it receives the frame).
    virtual void begin();
    // With a surface: writes it as a bitmap file and counts the tile; true
    // while tiles are left, else the counter starts again and false.
    virtual bool next();

    // The file name as the next write uses it.
    std::string currentFileName() const { return fileName; }
    // False when the last write failed.
    bool lastWriteOk() const { return writeOk; }

    debugCaptureSource* source;
    std::int32_t width;
    std::int32_t height;
    std::uint32_t spare = 0;
    std::uint32_t format;
    debugCaptureHelper* helper = nullptr;
    pf::GpuImage* surface = nullptr;
    std::uint32_t tilesPerSide = 1;
    std::string deviceName = "LOCAL";
    std::string fileName = "a.out";
    std::size_t suffixPosition = 5;
    std::uint32_t tileCounter = 0;
    bool writeOk = true;
};

// Makes a capture writer for the current back-buffer format; null without
// a source.
debugCaptureWriter* gpuCaptureWriterCreate(debugCaptureSource* source, std::int32_t width,
                                           std::int32_t height);
// Runs a capture request on the writer: begin, render, and again while next
// answers true. (The display scenes will render between begin and next.)
void debugCaptureRun(debugCaptureWriter* writer);

// Writes pixels (rows of `pitch` bytes, top row first, 32-bit formats) as a
// 24-bit bitmap file (bottom-up rows, each padded to four bytes) on the
// device. False for a format it cannot write or when the file fails.
bool debugWriteBitmap(const char* device, const char* file, const std::uint8_t* pixels,
                      std::int32_t width, std::int32_t height, std::uint32_t pitch,
                      std::uint32_t format);

// Writes the 12-character time stamp "%02d%02d%02d%02d%02d%02d" of year
// modulo 100, month, day, hour, minute and second over the path at
// `position` (nothing when the path is too short).
void debugCaptureStamp(std::string& path, std::size_t position, const std::tm& time);

class debugScreenCapture : public debugActor {
public:
    debugScreenCapture();
    ~debugScreenCapture() override;

    // Runs once each time its update hold is lifted: (re)makes the writer
    // when the screen changed and a source is set, then captures the screen
    // and holds its update again.
    void update() override;
    // Sets the capture source (adds a reference; null drops it).
    void setSource(debugCaptureSource* source);

    debugCaptureSource* source = nullptr;
    debugCaptureWriter* writer = nullptr;
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    std::int32_t displayValues[2] = {0, 0};
    std::uint32_t captureCount = 0;
    std::string path;
    std::size_t stampPosition = 0;
};

debugScreenCapture* debugScreenCaptureGet();

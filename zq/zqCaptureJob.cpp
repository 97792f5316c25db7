/*
 * Carries a copied image from the caller to a single BMP write. Creation looks up the device and
 * gives no job without it, setImage has to come before step, and the written field goes from
 * pending to the writer's answer, which also stops a second write.
 */
#include "zq/zqCaptureJob.h"

#include <cstring>
#include <new>

#include "zq/zqCaptureBmp.h"
#include "zq/zqFileDevice.h"

zqCaptureJob::zqCaptureJob(const char* dev, const char* file)
    : device(dev != nullptr ? dev : ""), name(file != nullptr ? file : "")
{
    // The worker exists only when a device is given.
    if (dev != nullptr)
        worker = zqFileDeviceFind(dev);
}

zqCaptureJob::~zqCaptureJob()
{
    if (worker != nullptr)
        worker->release();
}

void zqCaptureJob::setImage(const std::uint8_t* src, std::int32_t w, std::int32_t h, std::int32_t pitch,
                            std::int32_t fmt)
{
    pixels.clear();
    width = w;
    height = h;
    rowPitch = pitch;
    format = fmt;
    if (src == nullptr || w < 1 || h < 1 || std::int64_t{pitch} < std::int64_t{w} * 4)
        return;
    // The last row counts only its pixels, since the source may end there: 2 x 3 pixels at pitch
    // 16 copy 16 x 2 + 8 = 40 bytes.
    const std::uint64_t bytes = std::uint64_t(pitch) * std::uint64_t(h - 1) + std::uint64_t(w) * 4u;
    try {
        pixels.assign(src, src + bytes);
    } catch (const std::bad_alloc&) {
        pixels.clear();
    }
}

std::uint32_t zqCaptureJob::step()
{
    if (isCancelled() || written.load() != kPending)
        return zqJobFinished;
    // An image that was refused or could not be copied arrives as null, which the writer rejects
    // for the formats it converts.
    const std::uint8_t* src = pixels.empty() ? nullptr : pixels.data();
    written.store(zqCaptureWriteBmp(device.c_str(), name.c_str(), src, width, height, rowPitch, format));
    return zqJobFinished;
}

zqCaptureJob* zqCaptureJobCreate(const char* device, const char* name)
{
    auto* job = new (std::nothrow) zqCaptureJob(device, name);
    if (job == nullptr)
        return nullptr;
    if (job->worker == nullptr) {
        job->release();
        return nullptr;
    }
    return job;
}

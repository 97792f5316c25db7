#pragma once
// A screen capture written as a file job: the captured pixels are copied
// into the job, and the job's step writes them as a BMP file (see
// zqCaptureWriteBmp) to a path of a file device, off the main thread when
// the job is submitted to a job queue.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "zq/zqJob.h"

class zqFileDevice;

class zqCaptureJob : public zqJob {
public:
    // Not yet written.
    static constexpr std::int32_t kPending = -1;

    zqCaptureJob(const char* device, const char* name);
    // Drops the reference to the device.
    ~zqCaptureJob() override;

    // Writes the file once (a cancelled job writes nothing); always
    // finished.
    std::uint32_t step() override;

    // Copies `width` x `height` source pixels of 4 bytes, rows `rowPitch`
    // bytes apart, and their device format code. A size below 1 or a pitch
    // below width x 4 keeps nothing (the write then reports bad input).
    void setImage(const std::uint8_t* pixels, std::int32_t width, std::int32_t height, std::int32_t rowPitch,
                  std::int32_t format);

    // zqCaptureWriteBmp's answer once written, kPending before.
    std::int32_t result() const { return written.load(); }

    std::string device;
    std::string name;
    // The worker: the file device the capture goes to, held while the job
    // lives; null when the device is not there.
    zqFileDevice* worker = nullptr;
    std::vector<std::uint8_t> pixels;
    std::int32_t width = 0, height = 0, rowPitch = 0, format = 0;
    std::atomic<std::int32_t> written{kPending};
};

// A capture job holding one reference, for `name` on `device`; null
// without a device, or when the device is not registered (the job is
// dropped then).
zqCaptureJob* zqCaptureJobCreate(const char* device = "LOCAL", const char* name = "a.out");

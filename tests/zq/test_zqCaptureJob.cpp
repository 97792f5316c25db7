// The capture job: made only for a device that is there, with "LOCAL" and
// "a.out" by default; its step writes the copied pixels as a BMP file, on
// the caller's thread or on a job queue's worker.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/klvTestTempDir.h"
#include "zq/zqCaptureBmp.h"
#include "zq/zqCaptureJob.h"
#include "zq/zqFileDevice.h"
#include "zq/zqLocalFileDevice.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Device {
    explicit Device(const char* n) : name(n), provider(zqLocalFileDeviceCreate())
    {
        zqFileDeviceRegister(name, provider);
    }
    ~Device()
    {
        zqFileDeviceUnregisterProvider(name, provider);
        delete provider;
    }
    const char* name;
    zqFileDeviceProvider* provider;
};

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Top row (1,2,3,4) (5,6,7,8); bottom row (9,10,11,12) (13,14,15,16); the
// pixels of format 16 take bytes 0, 1 and 2, each row padded to 8 bytes.
const Bytes kPixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const Bytes kRows = {9, 10, 11, 13, 14, 15, 0, 0, 1, 2, 3, 5, 6, 7, 0, 0};

}  // namespace

TEST(CaptureJob, IsMadeOnlyForADeviceThatIsThere)
{
    EXPECT_EQ(zqCaptureJobCreate(nullptr, "x.bmp"), nullptr);
    EXPECT_EQ(zqCaptureJobCreate("NOSUCHDEV", "x.bmp"), nullptr);

    // The defaults: device "LOCAL", name "a.out" (nothing is written here).
    const bool hadLocal = [] {
        zqFileDevice* d = zqFileDeviceFind("LOCAL");
        if (d != nullptr)
            d->release();
        return d != nullptr;
    }();
    std::unique_ptr<Device> local;
    if (!hadLocal)
        local = std::make_unique<Device>("LOCAL");
    zqCaptureJob* job = zqCaptureJobCreate();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->device, "LOCAL");
    EXPECT_EQ(job->name, "a.out");
    EXPECT_EQ(job->result(), zqCaptureJob::kPending);
    EXPECT_EQ(job->refCount.load(), 1);
    job->release();
}

TEST(CaptureJob, WritesTheCopiedPixelsOnTheCallersThreadOrAWorker)
{
    klvtest::TempDir dir;
    Device device("CAPJ");
    for (bool queued : {false, true}) {
        const std::string path = dir.path + (queued ? "/q.bmp" : "/d.bmp");
        zqCaptureJob* job = zqCaptureJobCreate("CAPJ", path.c_str());
        ASSERT_NE(job, nullptr);
        Bytes source = kPixels;
        job->setImage(source.data(), 2, 2, 8, 16);
        source.assign(source.size(), 0xEE);  // the job keeps its own copy
        zqJobQueue* queue = nullptr;
        if (queued) {
            queue = zqJobQueue::create();
            queue->submitTracked(job);
            EXPECT_EQ(zqFileJobWait(job), 0u);
        } else {
            zqJobRunWithoutQueue(job);
        }
        EXPECT_EQ(job->result(), kZqCaptureWritten) << queued;
        const Bytes f = readFile(path);
        ASSERT_EQ(f.size(), 70u) << queued;
        EXPECT_EQ(Bytes(f.begin() + 54, f.end()), kRows) << queued;
        // A second step writes nothing more.
        EXPECT_EQ(job->step(), zqJobFinished);
        job->release();
        if (queue != nullptr)
            queue->release();
    }
}

TEST(CaptureJob, ACancelledJobOrABadImageWritesNoPixels)
{
    klvtest::TempDir dir;
    Device device("CAPJ");
    const std::string cancelled = dir.path + "/c.bmp";
    zqCaptureJob* job = zqCaptureJobCreate("CAPJ", cancelled.c_str());
    ASSERT_NE(job, nullptr);
    job->setImage(kPixels.data(), 2, 2, 8, 16);
    job->cancel();
    EXPECT_EQ(job->step(), zqJobFinished);
    EXPECT_EQ(job->result(), zqCaptureJob::kPending);
    EXPECT_FALSE(std::ifstream(cancelled).good());
    job->release();

    // A pitch shorter than a row keeps nothing: the write reports bad input.
    const std::string bad = dir.path + "/b.bmp";
    job = zqCaptureJobCreate("CAPJ", bad.c_str());
    ASSERT_NE(job, nullptr);
    job->setImage(kPixels.data(), 2, 2, 4, 16);
    EXPECT_TRUE(job->pixels.empty());
    zqJobRunWithoutQueue(job);
    EXPECT_EQ(job->result(), kZqCaptureBadInput);
    job->release();
}

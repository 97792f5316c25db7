#pragma once
// Shared pieces of the sound system tests: a kit renderer of our own, a
// driver stand-in that logs what reaches the sound driver, stream images and
// the sound frame passes in their order.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/pfKitAudio.h"
#include "platform/pfKitAudioStream.h"
#include "prg/gameSound/sndChannel.h"
#include "prg/gameSound/sndCue.h"
#include "prg/gameSound/sndHard.h"
#include "prg/gameSound/sndRequest.h"
#include "prg/gameSound/sndState.h"
#include "prg/gameSound/sndClip.h"
#include "prg/gameSound/sndReaction.h"
#include "prg/gameSound/sndStream.h"
#include "prg/gameSound/sndSystem.h"
#include "prg/sound/sds/zqdx9_process_snd.h"

namespace sndtest {

// What reached the driver, one line a call.
inline std::vector<std::string>& driverLog()
{
    static std::vector<std::string> log;
    return log;
}

inline void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void logLine(const char* format, ...)
{
    char text[400];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    driverLog().push_back(text);
}

// The cue number that findCue answers (-1: not playing).
inline std::int32_t& foundCue()
{
    static std::int32_t cue = 7;
    return cue;
}

inline const sndDriverCalls kLoggingDriver = {
    [](std::int32_t sheet, const char* name, std::int32_t voice, std::uint32_t) {
        logLine("play %d %s %d", sheet, name, voice);
        return 1;
    },
    [](std::int32_t sheet, const char* name, std::int32_t voice, float volume, std::int32_t direction, float second) {
        logLine("placed %d %s %d %.3f %d %.1f", sheet, name, voice, volume, direction, second);
        return 1;
    },
    [](std::int32_t sheet, const sdFadeBlock* r, std::int32_t voice) {
        logLine("controlled %d %s %d kind=%u index=%d control=%s mode=%d flags=%u", sheet, r->cueName, voice,
                r->kind, r->cueIndex, r->parameterName != nullptr ? r->parameterName : "-", r->fadeKind,
                r->fadeFlags);
        return 1;
    },
    [](std::int32_t sheet, const char* name) {
        logLine("find %d %s", sheet, name);
        return foundCue();
    },
    [](std::int32_t sheet, std::int32_t cue) {
        logLine("stop %d %d", sheet, cue);
        return 1;
    },
    [](bool on) {
        logLine("pause %d", on ? 1 : 0);
        return 1;
    },
    [](std::int32_t sheet, std::int32_t value) {
        logLine("bank %d %d", sheet, value);
        return 1;
    },
    [](std::int32_t output, float gain) {
        logLine("gain %d %.2f", output, gain);
        return 1;
    },
};

// One sound frame of the passes this system owns, in their order.
inline void frame()
{
    zqLockGuard hold(sndLock());
    sndShared().frameCounter = (sndShared().frameCounter + 1) & kSndFrameCounterMax;
    sndQueueDrain();
    sndChannelStep();
    sndChannelSlideStep();
    sndChannelApply();
    sndHardServer();
}

inline std::vector<std::int16_t> tone(std::size_t values, std::int16_t value = 8000)
{
    return std::vector<std::int16_t>(values, value);
}

// A renderer made here, with eight float buffers to render into.
struct KitRig {
    std::vector<std::uint8_t> work = std::vector<std::uint8_t>(4096);
    pf::KitHeap* heap = nullptr;
    pf::KitRenderer* renderer = nullptr;
    std::vector<std::vector<float>> out = std::vector<std::vector<float>>(8, std::vector<float>(256));
    float* buffers[8] = {};

    KitRig()
    {
        heap = pf::KitHeap::create(work.data(), work.size(), nullptr);
        renderer = pf::KitRenderer::create(heap, 48000.0f, 8, 8, nullptr);
        for (int k = 0; k < 8; ++k)
            buffers[k] = out[k].data();
    }
    ~KitRig()
    {
        pf::KitRenderer::destroy(renderer, nullptr);
        pf::KitHeap::destroy(heap, nullptr);
    }
    void render(std::uint32_t frames = 256) { renderer->render(buffers, frames, 8, nullptr); }
};

// Clean sound state with the logging driver; the layer down.
struct SoundFixture : ::testing::Test {
    void SetUp() override
    {
        sndSetDriverCalls(&kLoggingDriver);
        driverLog().clear();
        foundCue() = 7;
        sndHardShutdown();
        sndRequestReset();
        sndChannelReset();
        for (int ch = 0; ch < kSndChannels; ++ch)
            sndChannelSetField(ch, sndFieldHoldsPlayer, 0);
    }
    void TearDown() override
    {
        sndHardShutdown();
        sndChannelReset();
        sndRequestReset();
        sndSetDriverCalls(nullptr);
    }
    static std::vector<std::string> takeLog()
    {
        std::vector<std::string> log = driverLog();
        driverLog().clear();
        return log;
    }
};

// A millisecond clock the tests move by hand.
inline std::uint32_t& fakeMs()
{
    static std::uint32_t ms = 1000;
    return ms;
}

// Every frame pass of the system (streams, playlist, reactions, clip lanes
// included); the fake clock moves by one frame.
inline void fullFrame()
{
    zqLockGuard hold(sndLock());
    sndShared().frameCounter = (sndShared().frameCounter + 1) & kSndFrameCounterMax;
    fakeMs() += 17;
    sndSystemPasses();
}

// SoundFixture with streams, playlist, reactions and clip lanes reset and
// the fake clock installed.
struct SystemFixture : SoundFixture {
    void SetUp() override
    {
        SoundFixture::SetUp();
        fakeMs() = 1000;
        sndSetTimeSource([] { return fakeMs(); });
        sndStreamReset(false);
        sndPlaylistCreate();
        sndPlaylistReset();
        sndAmbienceResetLevels();
        sndReactionSetTable(nullptr);
        sndReactionLoadAll();
        sndReactionSetOn(true);
        sndClipReset();
    }
    void TearDown() override
    {
        sndReactionAllOff();
        sndReactionSetTable(nullptr);
        sndStreamFree();
        sndPlaylistFree();
        sndClipReset();
        sndSetTimeSource(nullptr);
        SoundFixture::TearDown();
    }
};

}  // namespace sndtest

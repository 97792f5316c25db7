#pragma once
// The movie player: owns the source of an opened movie file and a decode
// thread that demultiplexes and decodes it, paces the pictures to the
// movie's clock and plays its sound on the program's sound device. Decoded
// pictures are handed to the main thread, which copies them into the
// player's texture (only the main thread touches the graphics device).
//
// Player operations are called on the main thread.
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/pfGpuTexture.h"
#include "prg/system/movie/sysMovieSource.h"
#include "zq/zqRefObject.h"
#include "zq/zqSync.h"

class sysMovieDecodeThread;

// Player states.
constexpr std::uint32_t kSysMovieStateClosed = 0;    // no movie open
constexpr std::uint32_t kSysMovieStateOpened = 1;    // open, not started
constexpr std::uint32_t kSysMovieStateStopped = 2;   // stopped by the game
constexpr std::uint32_t kSysMovieStateFinished = 3;  // played to its end, or aborted
constexpr std::uint32_t kSysMovieStatePlaying = 4;   // pictures are coming
constexpr std::uint32_t kSysMovieStateStarting = 5;  // the decoder is being built

// Events the decode thread posts.
constexpr std::int32_t kSysMovieEventComplete = 1;
constexpr std::int32_t kSysMovieEventUserAbort = 2;
constexpr std::int32_t kSysMovieEventErrorAbort = 3;

// Volume in hundredths of a decibel: silence, and full volume.
constexpr std::int32_t kSysMovieVolumeSilent = -10000;

class sysMoviePlayer : public zqRefObject {
public:
    sysMoviePlayer();
    // Stops the decode thread and releases the texture and the source.
    ~sysMoviePlayer() override;

    // Opens the movie file on the device (any movie open before is closed)
    // and builds its source; a file that starts with the scrambling header
    // is read as a scrambled movie. Answers kSysMovieOk (state 1),
    // kSysMovieNotFound when the file does not open, kSysMovieInvalidArg for
    // a scrambled file whose header fails its check (the player stays
    // closed then).
    std::int32_t open(const char* device, const char* path);
    // Plays from `ms` milliseconds into the movie, starting again when it
    // plays already (also after it finished). Nothing without an open movie.
    void setPosition(std::int64_t ms);
    // 0.0 to 1.0: the sound is first set to silence, then, above 0, to
    // 1000 x log2(v) hundredths of a decibel.
    void setVolume(float v);
    // Plays from the last position set when not playing.
    void play();
    // Stops the decode thread; state 2.
    void stop();

    std::uint32_t state() const { return state_.load(); }
    // The answer of the last open or of the decoder's set-up: kSysMovieOk,
    // kSysMovieAudioNotRendered (pictures only), or an error.
    std::int32_t result() const { return result_.load(); }
    // True once playback ended with an error (damaged or unreadable movie).
    bool failed() const { return failed_.load(); }
    // Volume in hundredths of a decibel as set last.
    std::int32_t volumeHundredthsDb() const { return volumeMb_.load(); }

    // Once per frame: takes the volume, copies a new picture into the
    // texture, and handles the decode thread's events without waiting: an
    // end, a user abort or an error stops the thread and sets state 3.
    void update(float volume);
    // Copies a picture that arrived since the last call into the texture.
    void refresh();
    // Polls in 1 ms steps until the texture exists or `ms` passed.
    bool waitForTexture(std::uint32_t ms);

    // The current picture's texture with a reference added (release it), or
    // null before the first picture; `rect` receives the picture's area in
    // texture coordinates left, top, right, bottom.
    pf::GpuTexture* acquireTexture(float rect[4]);

    std::int32_t videoWidth() const { return videoWidth_; }
    std::int32_t videoHeight() const { return videoHeight_; }
    std::uint32_t videoFormat() const { return videoFormat_; }
    float uScale() const { return uvScale_[0]; }
    float vScale() const { return uvScale_[1]; }
    // Pictures copied into the texture since the open.
    std::uint32_t picturesShown() const { return picturesShown_; }

    // ---- for the decode thread
    void postEvent(std::int32_t code);
    // Hands over a decoded picture (width x height, 4 bytes a pixel, packed
    // rows); the buffer is swapped with the player's, not copied.
    void deliverPicture(std::vector<std::uint8_t>& pixels, std::int32_t width,
                        std::int32_t height);
    sysMovieSource* source() { return source_; }
    std::atomic<std::uint32_t> state_{kSysMovieStateClosed};
    std::atomic<std::int32_t> result_{kSysMovieOk};
    std::atomic<bool> failed_{false};
    std::atomic<std::int32_t> volumeMb_{0};

private:
    void startThread(std::int64_t ms);
    void stopThread();
    void close();
    void newFormat(std::int32_t width, std::int32_t height);

    sysMovieSource* source_ = nullptr;
    sysMovieDecodeThread* thread_ = nullptr;
    std::int64_t startMs_ = 0;
    float volume_ = 1.0f;

    std::mutex eventLock_;
    std::deque<std::int32_t> events_;

    // Picture hand-over: the thread fills `picture_` under the lock and
    // releases the semaphore; the main thread copies it out.
    zqCriticalSection pictureLock_;
    zqHandle pictureReady_ = nullptr;
    std::vector<std::uint8_t> picture_;
    std::int32_t pictureWidth_ = 0;
    std::int32_t pictureHeight_ = 0;

    pf::GpuTexture* texture_ = nullptr;
    std::int32_t videoWidth_ = 0;
    std::int32_t videoHeight_ = 0;
    std::uint32_t videoFormat_ = pf::GpuFormatUnknown;
    float uvScale_[2] = {1.0f, 1.0f};
    std::uint32_t picturesShown_ = 0;
};

/*
 * Plays a movie by decoding it on a worker thread with FFmpeg and handing pictures and end events
 * to the main thread. startThread makes a new decode thread for a start or a seek; it reads
 * through the source, paces pictures by the wall clock, writes sound into a looping ring and swaps
 * finished pictures into picture_. On the main thread, refresh copies the latest picture into the
 * texture and update acts on posted events. The threads share atomics, pictureLock_ with
 * pictureReady_, and the event queue under eventLock_. The thread must have ended before the
 * source is deleted.
 */
#include "prg/system/movie/sysMoviePlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/pfAudio.h"
#include "zq/zqFileDevice.h"
#include "zq/zqFileStream.h"
#include "zq/zqSoundDevice.h"
#include "zq/zqThread.h"

namespace {

using Clock = std::chrono::steady_clock;

// The movie sound's output: 16-bit stereo at 48000 Hz in a one-second ring,
// kept a quarter of a second ahead of the play position.
constexpr std::uint32_t kAudioRate = 48000;
constexpr std::uint32_t kAudioChannels = 2;
// Two 16-bit samples make 4 bytes, so the ring holds 48000 * 4 = 192000 bytes and the lead 48000.
// Both are multiples of 4, which keeps left and right in step when offsets wrap.
constexpr std::uint32_t kAudioFrameBytes = 2 * kAudioChannels;
constexpr std::uint32_t kAudioRingBytes = kAudioRate * kAudioFrameBytes;
constexpr std::uint32_t kAudioLeadBytes = kAudioRingBytes / 4;
// Decoded sound waiting for room in the ring: at most two seconds.
constexpr std::size_t kAudioPendingMax = 2 * kAudioRate * kAudioChannels;

// The longest wait at the end for written sound to be heard.
constexpr std::int64_t kAudioTailMs = 300;

constexpr std::uint32_t kIoBufferBytes = 32768;
// A picture may wait this long for its time; a later time stamp (damaged
// or a jump) moves the clock instead, so playback never stalls.
constexpr std::int64_t kMaxWaitMs = 1000;
// Stands in when the stream gives no usable picture rate; 40 ms is 25 pictures a second.
constexpr std::int64_t kDefaultFrameMs = 40;
// Decoding errors after which the movie is given up at once.
constexpr int kMaxDecodeErrors = 100;
// The longest single sleep while waiting: it bounds how late a stop request is noticed and how
// long the sound goes unfed.
constexpr std::uint32_t kSliceMs = 5;

std::int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
        .count();
}

void quietLibraries()
{
    // The log level is global to the library, so setting it once serves all players.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

}  // namespace

// ---------------------------------------------------------------- decode thread

class sysMovieDecodeThread : public zqThread {
public:
    // Holds plain pointers to the player and its source. They stay valid because the player waits
    // for this thread before it deletes the source or goes away itself.
    sysMovieDecodeThread(sysMoviePlayer* player, std::int64_t startMs)
        : player_(player), source_(player->source()), startMs_(startMs)
    {
        setName("sysMovieDecode");
    }
    // A run that ended has already torn down; the second call finds null pointers and does
    // nothing.
    ~sysMovieDecodeThread() override { teardown(); }

    std::uint32_t run(std::uint32_t) override;

    // Set by the main thread in stopThread and polled by the file callbacks, the waits and the
    // decode loops. Once set, the thread ends without posting an event.
    std::atomic<bool> stopRequested{false};

private:
    // The library calls these three with the opaque pointer it was given in build, which is this
    // thread object.
    static int ioRead(void* opaque, std::uint8_t* buffer, int size);
    static std::int64_t ioSeek(void* opaque, std::int64_t offset, int whence);
    static int interrupted(void* opaque);

    // May fail halfway and leave members partly set; run then calls teardown, which copes with
    // null ones.
    std::int32_t build();
    bool openDecoder(int index, AVCodecContext** out);
    void teardown();

    // Reads and decodes until the end; answers the event to post (0 none).
    std::int32_t playLoop();
    // Sends a packet (null drains) to a decoder and handles its frames.
    // False when the thread is to stop.
    bool decode(AVCodecContext* context, const AVPacket* packet);
    bool handleVideo(AVFrame* frame);
    void handleAudio(AVFrame* frame);
    // Waits until the movie's clock reaches `mediaMs`, keeping the sound fed;
    // false when stopped meanwhile.
    bool waitUntil(std::int64_t mediaMs);
    std::int64_t frameMs(const AVFrame* frame, const AVStream* stream, std::int64_t fallback);

    void audioStart();
    void audioService();
    // True when every decoded sample has been played.
    bool audioDrained();
    void audioStop();

    sysMoviePlayer* player_;
    sysMovieSource* source_;
    std::int64_t startMs_;
    // The read offset inside the movie: ioRead advances it and ioSeek moves it. The source is
    // given the offset with each read.
    std::uint64_t position_ = 0;

    AVFormatContext* format_ = nullptr;
    AVIOContext* io_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    int videoIndex_ = -1;
    int audioIndex_ = -1;
    SwsContext* sws_ = nullptr;
    SwrContext* swr_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    // Four bytes per pixel. After a delivery it holds the buffer swapped out of the player, so its
    // old contents mean nothing.
    std::vector<std::uint8_t> rgb_;

    // Clock: movie time `originMedia_` was wall time `originWall_`.
    bool clockSet_ = false;
    std::int64_t originWall_ = 0;
    std::int64_t originMedia_ = 0;
    std::int64_t startOffsetMs_ = 0;  // the movie's first time stamp
    // Time of the last picture handed over, -1 before the first; pictures without a time stamp are
    // placed one frame duration after it.
    std::int64_t lastVideoMs_ = -1;
    std::int64_t frameDurationMs_ = kDefaultFrameMs;
    std::int64_t audioEndMs_ = 0;  // media time up to which sound was decoded
    bool audioClockKnown_ = false;
    std::uint64_t videoPackets_ = 0;
    std::uint64_t picturesOut_ = 0;
    // Counts video and sound errors together. More than kMaxDecodeErrors ends playback early, and
    // even one makes a movie that ran to its end report an error.
    int decodeErrors_ = 0;

    pf::AudioBuffer* audioBuffer_ = nullptr;
    std::uint32_t audioWrite_ = 0;  // where the written sound ends
    std::uint32_t audioPad_ = 0;    // where the silence after it ends
    // Interleaved left and right samples at the output rate, before the volume is applied.
    std::deque<std::int16_t> audioPending_;
    std::vector<std::int16_t> audioWork_;
};

int sysMovieDecodeThread::interrupted(void* opaque)
{
    return static_cast<sysMovieDecodeThread*>(opaque)->stopRequested.load() ? 1 : 0;
}

int sysMovieDecodeThread::ioRead(void* opaque, std::uint8_t* buffer, int size)
{
    auto* self = static_cast<sysMovieDecodeThread*>(opaque);
    if (self->stopRequested.load())
        return AVERROR_EXIT;
    if (size <= 0)
        return 0;
    std::uint32_t got = 0;
    if (self->source_->read(self->position_, buffer, static_cast<std::uint32_t>(size), &got) !=
        kSysMovieOk)
        return AVERROR(EIO);
    // The end has to be told as AVERROR_EOF; a plain 0 does not mean end of file to the library.
    if (got == 0)
        return AVERROR_EOF;
    self->position_ += got;
    return static_cast<int>(got);
}

std::int64_t sysMovieDecodeThread::ioSeek(void* opaque, std::int64_t offset, int whence)
{
    auto* self = static_cast<sysMovieDecodeThread*>(opaque);
    const std::int64_t length = self->source_->movieLength();
    // AVSEEK_FORCE is a flag that may be combined with the mode, so it is masked off before
    // comparing. AVSEEK_SIZE asks for the length and must not move the position.
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE)
        return length;
    std::int64_t base;
    switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<std::int64_t>(self->position_); break;
    case SEEK_END: base = length; break;
    default: return AVERROR(EINVAL);
    }
    // Signed overflow would be undefined, so it is ruled out before adding. A negative offset
    // cannot overflow, because base is not negative.
    if ((offset > 0 && base > INT64_MAX - offset))
        return AVERROR(EINVAL);
    const std::int64_t target = base + offset;
    // A target equal to the length is accepted; the next read then meets the end.
    if (target < 0 || target > length)
        return AVERROR(EINVAL);
    self->position_ = static_cast<std::uint64_t>(target);
    return target;
}

bool sysMovieDecodeThread::openDecoder(int index, AVCodecContext** out)
{
    const AVStream* stream = format_->streams[index];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return false;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context)
        return false;
    // One thread means decoding happens on this thread, with no workers started by the codec.
    context->thread_count = 1;
    if (avcodec_parameters_to_context(context, stream->codecpar) < 0 ||
        avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        return false;
    }
    context->pkt_timebase = stream->time_base;
    *out = context;
    return true;
}

std::int32_t sysMovieDecodeThread::build()
{
    static const char* const kNames[] = {"mpeg", "avi", "asf"};
    const std::uint8_t kind = source_->format();
    // The source's format picks the demuxer by index: 0 mpeg, 1 avi, 2 asf, and a larger value
    // falls back to mpeg. Naming it here skips the library's own probing.
    const AVInputFormat* input = av_find_input_format(kNames[kind <= 2 ? kind : 0]);
    if (!input)
        return kSysMovieFail;

    format_ = avformat_alloc_context();
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferBytes));
    if (!format_ || !buffer) {
        // Until avio_alloc_context succeeds nothing else owns the buffer, so it is freed by hand
        // here and below; a format_ that was allocated is left to teardown.
        av_free(buffer);
        return kSysMovieFail;
    }
    io_ = avio_alloc_context(buffer, kIoBufferBytes, 0, this, &ioRead, nullptr, &ioSeek);
    if (!io_) {
        av_free(buffer);
        return kSysMovieFail;
    }
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    format_->interrupt_callback.callback = &interrupted;
    format_->interrupt_callback.opaque = this;
    // Only the three containers movie files come in are ever parsed.
    format_->format_whitelist = av_strdup("avi,asf,mpeg");
    if (avformat_open_input(&format_, nullptr, input, nullptr) < 0) {
        format_ = nullptr;  // freed by the failed open
        return kSysMovieFail;
    }
    if (avformat_find_stream_info(format_, nullptr) < 0)
        return kSysMovieFail;

    videoIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    audioIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // Noted before the sound decoder is tried, because a failure resets audioIndex_. A movie
    // without a sound stream thus answers kSysMovieOk, while one whose sound cannot be decoded or
    // output answers kSysMovieAudioNotRendered.
    const bool hasSound = audioIndex_ >= 0;
    if (videoIndex_ >= 0 && !openDecoder(videoIndex_, &video_))
        videoIndex_ = -1;
    if (audioIndex_ >= 0 && !openDecoder(audioIndex_, &audio_))
        audioIndex_ = -1;
    // Only pictures are required: a movie whose sound cannot be played runs
    // silent.
    if (videoIndex_ < 0)
        return kSysMovieFail;

    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!frame_ || !packet_)
        return kSysMovieFail;

    const AVStream* vs = format_->streams[videoIndex_];
    if (vs->avg_frame_rate.num > 0 && vs->avg_frame_rate.den > 0) {
        // Milliseconds per picture: 25/1 gives 40, and 30000/1001 gives 33 after rounding.
        // Durations of 0 or above kMaxWaitMs are refused and the default stays.
        const std::int64_t ms = av_rescale(1000, vs->avg_frame_rate.den, vs->avg_frame_rate.num);
        if (ms > 0 && ms <= kMaxWaitMs)
            frameDurationMs_ = ms;
    }
    // The container's start time is in AV_TIME_BASE units, microseconds: 500000 becomes 500 ms.
    // frameMs subtracts it, so movie times count from about zero.
    if (format_->start_time != AV_NOPTS_VALUE)
        startOffsetMs_ = av_rescale(format_->start_time, 1000, AV_TIME_BASE);

    if (audio_) {
        AVChannelLayout in{};
        // The resampler needs a definite channel layout. When the decoder names none, the default
        // one for its channel count is used, or stereo when the count is missing too.
        if (audio_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || audio_->ch_layout.nb_channels <= 0)
            av_channel_layout_default(&in, audio_->ch_layout.nb_channels > 0
                                               ? audio_->ch_layout.nb_channels
                                               : 2);
        else
            av_channel_layout_copy(&in, &audio_->ch_layout);
        AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
        if (audio_->sample_rate <= 0 || audio_->sample_rate > 384000 ||
            swr_alloc_set_opts2(&swr_, &out, AV_SAMPLE_FMT_S16, kAudioRate, &in,
                                audio_->sample_fmt, audio_->sample_rate, 0, nullptr) < 0 ||
            swr_init(swr_) < 0) {
            // A resampler that cannot be set up costs just the sound: decoder and index are
            // dropped, and playLoop then ignores the sound packets.
            swr_free(&swr_);
            avcodec_free_context(&audio_);
            audioIndex_ = -1;
        }
        av_channel_layout_uninit(&in);
    }
    if (audio_)
        audioStart();
    return hasSound && !audioBuffer_ ? kSysMovieAudioNotRendered : kSysMovieOk;
}

void sysMovieDecodeThread::teardown()
{
    // Releases everything build made and leaves the pointers null, so it can run after a partial
    // build and again from the destructor. The format context is closed before the I/O context it
    // reads through.
    audioStop();
    sws_freeContext(sws_);
    sws_ = nullptr;
    swr_free(&swr_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    if (format_)
        avformat_close_input(&format_);
    if (io_) {
        // Freeing the I/O context does not free its buffer. The pointer is taken from the context
        // because the library may have replaced the buffer allocated in build.
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

std::int64_t sysMovieDecodeThread::frameMs(const AVFrame* frame, const AVStream* stream,
                                           std::int64_t fallback)
{
    const std::int64_t ts = frame->best_effort_timestamp;
    // Without a time stamp or a valid time base there is nothing to convert, so the caller's
    // estimate is used.
    if (ts == AV_NOPTS_VALUE || stream->time_base.num <= 0 || stream->time_base.den <= 0)
        return fallback;
    // With a 1/90000 time base, a stamp of 135000 is 1500 ms; a start offset of 500 makes it movie
    // time 1000.
    return av_rescale_q(ts, stream->time_base, AVRational{1, 1000}) - startOffsetMs_;
}

bool sysMovieDecodeThread::waitUntil(std::int64_t mediaMs)
{
    // The first wait pins the clock: its media time is defined as now, so the first picture shown
    // does not wait, even after a seek deep into the movie.
    if (!clockSet_) {
        clockSet_ = true;
        originWall_ = nowMs();
        originMedia_ = mediaMs;
    }
    // If media time 0 was pinned at wall time 5000, a picture at 40 is due at 5040. Time spent
    // decoding comes out of the wait, since the due time does not depend on it.
    std::int64_t due = originWall_ + (mediaMs - originMedia_);
    const std::int64_t now = nowMs();
    if (due - now > kMaxWaitMs) {
        // A jump forward: the clock follows instead of the movie stalling.
        originWall_ = now + frameDurationMs_;
        originMedia_ = mediaMs;
        due = originWall_;
    }
    for (;;) {
        if (stopRequested.load())
            return false;
        audioService();
        const std::int64_t left = due - nowMs();
        // A picture that is already late returns at once and is still shown; none is dropped to
        // catch up.
        if (left <= 0)
            return true;
        zqSleep(static_cast<std::uint32_t>(std::min<std::int64_t>(left, kSliceMs)));
    }
}

bool sysMovieDecodeThread::handleVideo(AVFrame* frame)
{
    const std::int32_t w = frame->width;
    const std::int32_t h = frame->height;
    // A bad size counts as an error but answers true, because false would end the thread.
    if (w < 1 || h < 1 || w > pf::kGpuMaxSurfaceSide || h > pf::kGpuMaxSurfaceSide) {
        ++decodeErrors_;
        return true;
    }
    // The cached context is reused while size and pixel format stay the same and rebuilt when they
    // change in mid-stream. Source and target sizes are equal, so just the pixel format is
    // converted.
    sws_ = sws_getCachedContext(sws_, w, h, static_cast<AVPixelFormat>(frame->format), w, h,
                                AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws_) {
        ++decodeErrors_;
        return true;
    }
    rgb_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::uint8_t* planes[4] = {rgb_.data(), nullptr, nullptr, nullptr};
    int strides[4] = {w * 4, 0, 0, 0};
    if (sws_scale(sws_, frame->data, frame->linesize, 0, h, planes, strides) != h) {
        ++decodeErrors_;
        return true;
    }
    // Pictures are opaque.
    for (std::size_t i = 3; i < rgb_.size(); i += 4)
        rgb_[i] = 0xFF;

    const std::int64_t fallback = lastVideoMs_ < 0 ? 0 : lastVideoMs_ + frameDurationMs_;
    std::int64_t ms = frameMs(frame, format_->streams[videoIndex_], fallback);
    // Skipped pictures leave before the wait, so the run from the seek point up to the asked
    // position goes as fast as decoding allows.
    if (ms < startMs_)
        return true;  // before the asked position: decoded, not shown
    if (!waitUntil(ms))
        return false;
    lastVideoMs_ = ms;
    // The call swaps buffers, so rgb_ must be sized and filled again before it is next used.
    player_->deliverPicture(rgb_, w, h);
    ++picturesOut_;
    if (picturesOut_ == 1) {
        // The state turns to playing with the first picture, not when the thread starts, and just
        // from starting, so another state is not overwritten.
        std::uint32_t expected = kSysMovieStateStarting;
        player_->state_.compare_exchange_strong(expected, kSysMovieStatePlaying);
    }
    return true;
}

void sysMovieDecodeThread::handleAudio(AVFrame* frame)
{
    if (!swr_ || frame->nb_samples <= 0)
        return;
    const AVStream* stream = format_->streams[audioIndex_];
    // The first sound frame's time stamp sets where sound begins; later frames extend it by their
    // converted length, without looking at their own stamps.
    if (!audioClockKnown_) {
        audioClockKnown_ = true;
        audioEndMs_ = frameMs(frame, stream, 0);
    }
    // An upper bound that includes samples held inside the resampler; the count really written is
    // what swr_convert answers.
    const int room = swr_get_out_samples(swr_, frame->nb_samples);
    if (room <= 0)
        return;
    audioWork_.resize(static_cast<std::size_t>(room) * kAudioChannels);
    std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(audioWork_.data())};
    const int got = swr_convert(swr_, out, room, const_cast<const std::uint8_t**>(frame->extended_data),
                                frame->nb_samples);
    if (got <= 0)
        return;
    audioEndMs_ += static_cast<std::int64_t>(got) * 1000 / kAudioRate;
    if (!audioBuffer_)
        return;
    audioPending_.insert(audioPending_.end(), audioWork_.begin(),
                         audioWork_.begin() + static_cast<std::ptrdiff_t>(got) * kAudioChannels);
    // Drops the oldest sound once more than 192000 samples wait. Both sizes are even, so whole
    // left and right pairs go and the channels do not swap.
    if (audioPending_.size() > kAudioPendingMax)
        audioPending_.erase(audioPending_.begin(),
                            audioPending_.begin() +
                                static_cast<std::ptrdiff_t>(audioPending_.size() - kAudioPendingMax));
}

bool sysMovieDecodeThread::decode(AVCodecContext* context, const AVPacket* packet)
{
    // A refused packet is counted, yet the loop below still collects frames the decoder may
    // already hold.
    int sent = avcodec_send_packet(context, packet);
    if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_EOF)
        ++decodeErrors_;
    for (;;) {
        const int answer = avcodec_receive_frame(context, frame_);
        // EAGAIN means the decoder wants another packet and EOF that it is drained; both are the
        // normal way out.
        if (answer == AVERROR(EAGAIN) || answer == AVERROR_EOF)
            return true;
        if (answer < 0) {
            ++decodeErrors_;
            return true;
        }
        bool go = true;
        if (context == video_)
            go = handleVideo(frame_);
        else
            handleAudio(frame_);
        // The frame is released before the stop check, so that leaving early does not keep its
        // buffers.
        av_frame_unref(frame_);
        if (!go || stopRequested.load())
            return false;
        // One packet can yield several frames, so the ring is topped up between them.
        audioService();
    }
}

std::int32_t sysMovieDecodeThread::playLoop()
{
    bool readError = false;
    for (;;) {
        if (stopRequested.load())
            return 0;
        if (decodeErrors_ > kMaxDecodeErrors)
            return kSysMovieEventErrorAbort;
        audioService();
        const int answer = av_read_frame(format_, packet_);
        if (answer < 0) {
            // ioRead answers AVERROR_EXIT on a stop request, and that must not be taken for a
            // damaged file.
            if (answer == AVERROR_EXIT || stopRequested.load())
                return 0;
            // A read error ends reading just as the end of the file does: what was decoded still
            // plays out, and the error is reported afterwards.
            readError = answer != AVERROR_EOF;
            break;
        }
        bool go = true;
        if (packet_->stream_index == videoIndex_) {
            ++videoPackets_;
            go = decode(video_, packet_);
        } else if (packet_->stream_index == audioIndex_) {
            go = decode(audio_, packet_);
        }
        av_packet_unref(packet_);
        if (!go)
            return 0;
    }
    // The end: what the decoders still hold.
    if (!decode(video_, nullptr))
        return 0;
    if (audio_ && !decode(audio_, nullptr))
        return 0;
    // Let the last picture and the decoded sound play out.
    std::int64_t endMs = lastVideoMs_ < 0 ? 0 : lastVideoMs_ + frameDurationMs_;
    // Sound may outlast the last picture, so the later of the two ends decides how long to wait.
    if (audioBuffer_ && audioEndMs_ > endMs)
        endMs = audioEndMs_;
    // An unset clock means no picture got as far as waiting, so there is nothing to play out.
    if (clockSet_ && !waitUntil(endMs))
        return 0;
    // Sound written ahead of the play position has yet to be heard.
    for (std::int64_t until = nowMs() + kAudioTailMs; !audioDrained() && nowMs() < until;) {
        // The lead is 250 ms of sound, so the 300 ms limit covers what already sits in the ring,
        // and a device that stops advancing cannot hold the thread here.
        if (stopRequested.load())
            return 0;
        audioService();
        zqSleep(kSliceMs);
    }

    // A movie that declares more pictures than it holds was cut short.
    const AVStream* vs = format_->streams[videoIndex_];
    const bool truncated = vs->nb_frames > 0 && videoPackets_ < static_cast<std::uint64_t>(vs->nb_frames);
    if (readError || truncated || decodeErrors_ > 0 || picturesOut_ == 0)
        return kSysMovieEventErrorAbort;
    // The movie reached its end without a reason to report an error; update treats both events as
    // finished and sets failed_ just for the other one.
    return kSysMovieEventComplete;
}

// Builds, seeks if asked, plays and tears down, all on the worker thread. Teardown comes before an
// event is posted, so the libraries and the sound buffer are released by the time the main thread
// reacts.
std::uint32_t sysMovieDecodeThread::run(std::uint32_t)
{
    const std::int32_t built = build();
    // A stop during build leaves quietly: result_ stays as it was and no event is posted, because
    // the main thread is already waiting for this thread.
    if (stopRequested.load()) {
        teardown();
        return 0;
    }
    if (built != kSysMovieOk && built != kSysMovieAudioNotRendered) {
        player_->result_.store(built);
        teardown();
        player_->postEvent(kSysMovieEventErrorAbort);
        return 1;
    }
    player_->result_.store(built);
    if (startMs_ > 0) {
        // The start offset that frameMs subtracts is added back here: position 2000 with offset
        // 500 seeks to 2500000 in AV_TIME_BASE units.
        const std::int64_t target = av_rescale(startMs_ + startOffsetMs_, AV_TIME_BASE, 1000);
        // The backward flag lands at or before the target, and handleVideo drops the pictures up
        // to startMs_. A failed seek is not fatal: the movie is then decoded from its beginning
        // with the same pictures dropped.
        if (av_seek_frame(format_, -1, target, AVSEEK_FLAG_BACKWARD) >= 0) {
            avcodec_flush_buffers(video_);
            if (audio_)
                avcodec_flush_buffers(audio_);
        }
    }
    const std::int32_t event = playLoop();
    teardown();
    if (event != 0)
        player_->postEvent(event);
    return 0;
}

// ---------------------------------------------------------------- sound

void sysMovieDecodeThread::audioStart()
{
    // A failure on the way leaves audioBuffer_ null, which the other sound methods take as a
    // silent movie.
    pf::AudioDevice* device = zqSoundDevice();
    if (!device)
        return;
    pf::AudioFormat format;
    format.tag = pf::AudioTagPcm;
    format.channels = kAudioChannels;
    format.rate = kAudioRate;
    format.blockAlign = kAudioFrameBytes;
    format.bytesPerSecond = kAudioRate * kAudioFrameBytes;
    format.bits = 16;
    pf::AudioBufferDesc desc;
    desc.flags = pf::AudioBufferGlobalFocus;
    desc.bytes = kAudioRingBytes;
    desc.format = &format;
    pf::AudioBuffer* buffer = nullptr;
    if (device->createBuffer(desc, &buffer) != pf::kAudioOk || !buffer)
        return;
    // Silence in the whole ring before it starts looping.
    void* p1 = nullptr;
    void* p2 = nullptr;
    std::uint32_t b1 = 0, b2 = 0;
    // The lock may answer the area in two parts, so both are cleared.
    if (buffer->lock(0, kAudioRingBytes, &p1, &b1, &p2, &b2, 0) == pf::kAudioOk) {
        if (p1)
            std::memset(p1, 0, b1);
        if (p2)
            std::memset(p2, 0, b2);
        buffer->unlock(p1, b1, p2, b2);
    }
    if (buffer->play(0, 0, pf::AudioPlayLooping) != pf::kAudioOk) {
        buffer->release();
        return;
    }
    // Stored once the ring is running, so a non-null audioBuffer_ means a looping buffer that
    // audioStop has to stop and release.
    audioBuffer_ = buffer;
    audioWrite_ = 0;
    audioPad_ = 0;
}

// Tops the ring up to a quarter of a second ahead of the play position, with waiting sound first
// and silence behind it. The waits and loops call it often, because the ring repeats old sound if
// it goes unfed.
void sysMovieDecodeThread::audioService()
{
    if (!audioBuffer_)
        return;
    std::uint32_t play = 0, write = 0;
    if (audioBuffer_->getCurrentPosition(&play, &write) != pf::kAudioOk)
        return;
    play %= kAudioRingBytes;
    // Rounded down to a whole stereo frame, so the distances computed from it stay multiples of 4.
    play -= play % kAudioFrameBytes;
    // Distance from the play position to the end of the written sound, across the wrap: write 1000
    // and play 191000 give 2000 bytes. With write 1000 and play 2000 it gives 191000, far beyond
    // the 48000 lead, which means playing has passed the sound.
    std::uint32_t ahead = (audioWrite_ + kAudioRingBytes - play) % kAudioRingBytes;
    if (ahead > kAudioLeadBytes) {
        // The play position overtook what was written: go on from it.
        audioWrite_ = play;
        ahead = 0;
    }
    // The same distance for the silence. A value beyond the lead or short of the sound is out of
    // date, so the silence is taken to end where the sound does.
    std::uint32_t padded = (audioPad_ + kAudioRingBytes - play) % kAudioRingBytes;
    if (padded > kAudioLeadBytes || padded < ahead)
        padded = ahead;
    // Sound goes right after the sound already written, over the silence
    // that follows it; silence keeps the ring from looping old sound.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(
        std::min<std::size_t>(audioPending_.size() * 2, kAudioLeadBytes - ahead));
    // How far the ring is covered once the new sound is in. If none is waiting and silence already
    // reaches the full lead, there is nothing to write; this also catches a lead full of sound, so
    // the lock below is not asked for 0 bytes.
    const std::uint32_t end = std::max(ahead + dataBytes, padded);
    const std::uint32_t bytes = kAudioLeadBytes - ahead;
    if (dataBytes == 0 && end >= kAudioLeadBytes)
        return;
    void* p[2] = {nullptr, nullptr};
    std::uint32_t n[2] = {0, 0};
    if (audioBuffer_->lock(audioWrite_, bytes, &p[0], &n[0], &p[1], &n[1], 0) != pf::kAudioOk)
        return;
    // The volume goes into samples as they are written, so a change is heard after the sound
    // already in the ring, up to 250 ms later.
    const std::int32_t mb = player_->volumeMb_.load();
    // Hundredths of a decibel to a linear factor: -2000 gives 0.1. At or below the silent value
    // the factor is exactly zero.
    const float gain = mb <= kSysMovieVolumeSilent ? 0.0f
                                                   : static_cast<float>(std::pow(10.0, mb / 2000.0));
    std::uint32_t samplesLeft = dataBytes / 2;
    for (int part = 0; part < 2; ++part) {
        auto* out = static_cast<std::int16_t*>(p[part]);
        // A null second part counts as no samples, which is the case when the area does not wrap.
        const std::uint32_t samples = out ? n[part] / 2 : 0;
        for (std::uint32_t i = 0; i < samples; ++i) {
            // Waiting sound has run out; the rest of the locked area becomes silence.
            if (samplesLeft == 0) {
                out[i] = 0;
                continue;
            }
            const float v = static_cast<float>(audioPending_.front()) * gain;
            audioPending_.pop_front();
            --samplesLeft;
            out[i] = static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f));
        }
    }
    audioBuffer_->unlock(p[0], n[0], p[1], n[1]);
    // Advances by the sound alone. The silence is not counted, so sound decoded later overwrites
    // it and follows on without a gap.
    audioWrite_ = (audioWrite_ + dataBytes) % kAudioRingBytes;
    audioPad_ = (play + kAudioLeadBytes) % kAudioRingBytes;
}

bool sysMovieDecodeThread::audioDrained()
{
    if (!audioBuffer_)
        return true;
    // Samples still waiting have not even reached the ring, so its position need not be asked.
    if (!audioPending_.empty())
        return false;
    std::uint32_t play = 0, write = 0;
    // A device that cannot tell its position counts as drained, so the end of the movie does not
    // wait for it.
    if (audioBuffer_->getCurrentPosition(&play, &write) != pf::kAudioOk)
        return true;
    play %= kAudioRingBytes;
    play -= play % kAudioFrameBytes;
    const std::uint32_t ahead = (audioWrite_ + kAudioRingBytes - play) % kAudioRingBytes;
    // Drained when playing stands exactly at the end of the sound or has passed it, which shows as
    // a distance beyond the lead.
    return ahead == 0 || ahead > kAudioLeadBytes;
}

void sysMovieDecodeThread::audioStop()
{
    if (!audioBuffer_)
        return;
    // Stopped before the release, so the looping ring does not play on.
    audioBuffer_->stop();
    audioBuffer_->release();
    audioBuffer_ = nullptr;
    audioPending_.clear();
}

// ---------------------------------------------------------------- player

sysMoviePlayer::sysMoviePlayer()
{
    quietLibraries();
    pictureLock_.init();
    zqSemaphoreCreate(&pictureReady_, 0, 1);
    setVolume(1.0f);
}

sysMoviePlayer::~sysMoviePlayer()
{
    // Ends the thread first, since it uses the lock and the semaphore destroyed below.
    close();
    zqSemaphoreClose(&pictureReady_);
    pictureLock_.destroy();
}

void sysMoviePlayer::close()
{
    // Has to come first: the decode thread reads through source_ until it has ended.
    stopThread();
    delete source_;
    source_ = nullptr;
    if (texture_) {
        texture_->release();
        texture_ = nullptr;
    }
    videoWidth_ = videoHeight_ = 0;
    videoFormat_ = pf::GpuFormatUnknown;
    uvScale_[0] = uvScale_[1] = 1.0f;
    picturesShown_ = 0;
    failed_.store(false);
    state_.store(kSysMovieStateClosed);
}

std::int32_t sysMoviePlayer::open(const char* device, const char* path)
{
    close();
    // Stands as the result for the early returns below, until the source's own answer replaces it.
    result_.store(kSysMovieNotFound);
    zqFileObject* file = zqFileOpen(device, path);
    if (!file)
        return kSysMovieNotFound;
    std::uint64_t size = 0;
    const bool sized = file->getSize(&size) == zqFileResultOk;
    zqFileStream* stream = sized ? file->openRead() : nullptr;
    // The file object is no longer needed once the stream is open or the attempt has failed.
    file->release();
    if (!stream)
        return kSysMovieNotFound;
    // The source takes its own reference.
    auto* source = new sysMovieSource(stream);
    std::uint8_t head[4] = {};
    std::uint32_t got = 0;
    // Reads the first bytes so that sysMovieIsScrambled can judge them before the source is set
    // up.
    const std::uint32_t read = stream->transferAt(head, sizeof head, 0, &got);
    stream->release();
    std::int32_t answer = kSysMovieFail;
    if (size > 0xFFFFFFFFull)
        answer = kSysMovieInvalidArg;  // offsets inside a movie are 32-bit
    else if (read == 0 || got > 0)
        answer = source->init(0, static_cast<std::uint32_t>(size), sysMovieIsScrambled(head, got));
    result_.store(answer);
    // On failure the source is deleted here, as source_ is not yet set and close would not find
    // it.
    if (answer != kSysMovieOk) {
        delete source;
        return answer;
    }
    source_ = source;
    startMs_ = 0;
    state_.store(kSysMovieStateOpened);
    return kSysMovieOk;
}

void sysMoviePlayer::startThread(std::int64_t ms)
{
    // Ends the previous thread, so at most one decodes for this player; a seek is thus a fresh
    // thread with a new start position.
    stopThread();
    if (!source_)
        return;
    startMs_ = ms < 0 ? 0 : ms;
    failed_.store(false);
    // Stored before the thread starts, because its first picture moves the state on from starting
    // and a later store would undo that.
    state_.store(kSysMovieStateStarting);
    thread_ = new sysMovieDecodeThread(this, startMs_);
    thread_->start(0);
    zqThreadRun* run = thread_->acquireRun();
    const bool running = run && run->thread;
    if (run)
        run->release();
    if (!running) {
        // No thread to decode with: the movie ends at once, with an error.
        thread_->release();
        thread_ = nullptr;
        result_.store(kSysMovieFail);
        // The failure goes through the event queue like one from the thread, so the next update
        // turns the state to finished.
        postEvent(kSysMovieEventErrorAbort);
    }
}

void sysMoviePlayer::stopThread()
{
    if (thread_) {
        thread_->stopRequested.store(true);
        // Blocks until run has returned. eventLock_ must not be held here, as the thread may be
        // posting its last event.
        thread_->wait();
        thread_->release();
        thread_ = nullptr;
    }
    // What the stopped thread left behind is of no use any more.
    std::lock_guard<std::mutex> guard(eventLock_);
    // Without this an end event from the old thread could finish the playback started next.
    events_.clear();
}

void sysMoviePlayer::setPosition(std::int64_t ms)
{
    // Does nothing without an open source. Otherwise playback starts at ms, whatever the state
    // was.
    if (source_)
        startThread(ms);
}

void sysMoviePlayer::setVolume(float v)
{
    volume_ = v;
    // Zero or less keeps this silent value, as the logarithm below needs a positive number.
    volumeMb_.store(kSysMovieVolumeSilent);
    if (v > 0.0f) {
        // Halving the volume takes off 1000 hundredths of a decibel: 1.0 gives 0, 0.5 gives -1000
        // and 0.25 gives -2000, which audioService turns into a factor of 0.1.
        const float mb = 1000.0f * std::log2(std::min(v, 1.0f));
        volumeMb_.store(mb < static_cast<float>(kSysMovieVolumeSilent)
                            ? kSysMovieVolumeSilent
                            : static_cast<std::int32_t>(mb));
    }
}

void sysMoviePlayer::play()
{
    const std::uint32_t s = state_.load();
    // Starts again from the last start position, not from where playback was stopped; a movie
    // already starting or playing is left alone.
    if (source_ && s != kSysMovieStatePlaying && s != kSysMovieStateStarting)
        startThread(startMs_);
}

void sysMoviePlayer::stop()
{
    // The state is stored after the thread has ended, so the thread cannot change it afterwards.
    stopThread();
    if (source_)
        state_.store(kSysMovieStateStopped);
}

void sysMoviePlayer::postEvent(std::int32_t code)
{
    std::lock_guard<std::mutex> guard(eventLock_);
    events_.push_back(code);
}

void sysMoviePlayer::deliverPicture(std::vector<std::uint8_t>& pixels, std::int32_t width,
                                    std::int32_t height)
{
    {
        zqLockGuard guard(pictureLock_);
        // Swapping keeps the lock short and copies no pixels. A picture not yet taken by refresh
        // is replaced, so the main thread gets the newest one.
        picture_.swap(pixels);
        pictureWidth_ = width;
        pictureHeight_ = height;
    }
    // Released after the lock, when the picture and its size are complete.
    zqSemaphoreRelease(&pictureReady_);
}

void sysMoviePlayer::newFormat(std::int32_t width, std::int32_t height)
{
    if (texture_) {
        texture_->release();
        texture_ = nullptr;
    }
    // Set even when no texture can be made below; refresh tries again with a later picture because
    // texture_ is still null.
    videoWidth_ = width;
    videoHeight_ = height;
    videoFormat_ = pf::GpuFormatA8R8G8B8;
    std::int32_t tw = width, th = height;
    std::uint32_t format = videoFormat_;
    // May change the texture's size and format, so the picture can end up filling just a part of
    // the texture.
    if (!pf::gpuCheckTextureRequirements(&tw, &th, &format))
        return;
    pf::GpuTexture* texture = pf::GpuTexture::create(tw, th, format);
    if (!texture)
        return;
    if (texture->format() != videoFormat_) {
        texture->release();  // a texture of another format cannot take the pictures
        return;
    }
    texture_ = texture;
    // A 640 wide picture in a 1024 wide texture gives 639 / 1024, about 0.624. Ending one texel
    // short keeps filtering from blending in texels beside the picture.
    uvScale_[0] = tw == width ? 1.0f : static_cast<float>(width - 1) / static_cast<float>(tw);
    uvScale_[1] = th == height ? 1.0f : static_cast<float>(height - 1) / static_cast<float>(th);
}

void sysMoviePlayer::refresh()
{
    // A wait of 0 makes this a poll: without a new picture the call returns and the texture keeps
    // the old one.
    if (zqWaitHandle(&pictureReady_, 0) != zqWaitSatisfied)
        return;
    // Held through the copy, so the decode thread cannot swap picture_ away while its rows are
    // read.
    zqLockGuard guard(pictureLock_);
    if (picture_.empty())
        return;
    if (!texture_ || pictureWidth_ != videoWidth_ || pictureHeight_ != videoHeight_)
        newFormat(pictureWidth_, pictureHeight_);
    if (!texture_)
        return;
    std::uint8_t* bits = nullptr;
    std::uint32_t pitch = 0;
    if (!texture_->lock(&bits, &pitch))
        return;
    const std::uint32_t sourcePitch = static_cast<std::uint32_t>(pictureWidth_) * 4;
    // The texture's rows may be longer or shorter than the picture's, so rows are copied one by
    // one and cut to the shorter length.
    const std::uint32_t bytes = std::min(pitch, sourcePitch);
    const std::int32_t rows = std::min(pictureHeight_, texture_->height());
    for (std::int32_t y = 0; y < rows; ++y)
        std::memcpy(bits + static_cast<std::size_t>(y) * pitch,
                    picture_.data() + static_cast<std::size_t>(y) * sourcePitch, bytes);
    texture_->unlock();
    ++picturesShown_;
}

void sysMoviePlayer::update(float volume)
{
    if (volume != volume_)
        setVolume(volume);
    refresh();
    for (;;) {
        std::int32_t code = 0;
        {
            // The lock covers just the queue access. stopThread takes it again, and locking a
            // std::mutex twice on one thread is undefined.
            std::lock_guard<std::mutex> guard(eventLock_);
            if (events_.empty())
                break;
            code = events_.front();
            events_.pop_front();
        }
        if (code >= kSysMovieEventComplete && code <= kSysMovieEventErrorAbort) {
            // The thread is ended before the last refresh, so no picture can arrive after it. This
            // also empties the queue, and the loop ends with this event.
            stopThread();
            refresh();  // the last picture
            if (code == kSysMovieEventErrorAbort)
                failed_.store(true);
            state_.store(kSysMovieStateFinished);
            break;
        }
    }
}

bool sysMoviePlayer::waitForTexture(std::uint32_t ms)
{
    // Tries before it sleeps, so 0 means a single try and 3 means four tries with three sleeps of
    // 1 ms between them.
    for (std::uint32_t waited = 0;; ++waited) {
        refresh();
        if (texture_)
            return true;
        if (waited >= ms)
            return false;
        zqSleep(1);
    }
}

pf::GpuTexture* sysMoviePlayer::acquireTexture(float rect[4])
{
    if (rect) {
        // The rectangle is filled in even when no texture exists yet and null is answered.
        rect[0] = 0.0f;
        rect[1] = 0.0f;
        rect[2] = uvScale_[0];
        rect[3] = uvScale_[1];
    }
    if (!texture_)
        return nullptr;
    // The added reference belongs to the caller, who has to release it; it keeps the texture alive
    // when newFormat or close drops the player's own.
    texture_->addRef();
    return texture_;
}

/*
 * Drives the encoding libraries step by step: container and streams, opened encoders, file and
 * header, then the pictures with their sound, and last the flush and trailer. One ok flag gates
 * the stages, so a failure skips the later encoding but still reaches the common cleanup near the
 * end. Both encoders hand their packets to one shared drain step, which puts them on their
 * stream's clock and interleaves them into the file. The level helpers let a test work out the
 * colour it should read back from a given picture.
 */
#pragma once
// The movie writer of the movie tests: encodes small movies with the same
// libraries the game decodes with, for any test that needs a movie file.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace sysMovieTestWriter {

inline constexpr int kWidth = 64;
inline constexpr int kHeight = 48;
inline constexpr int kFps = 25;

// The grey level (video range) of picture i, and what it reads as in RGB.
inline int pictureLevel(int i) { return 40 + 30 * i; }
// Stretches video range 16 to 235 onto 0 to 255, rounding down. Picture 2 has level 100, so (100 -
// 16) * 255 / 219 gives 97. Levels stay inside video range up to picture 6, which is 220.
inline int pictureRgb(int i) { return (pictureLevel(i) - 16) * 255 / 219; }

// Encodes a small movie with the same libraries the game decodes with:
// `frames` flat grey pictures (picture i at pictureLevel(i)) at 25 per
// second, and, with `sound`, a 440 Hz tone in MPEG audio layer II.
// `container` is "mpeg" (MPEG-1 system stream) or "avi".
inline bool writeMovie(const std::string& path, const char* container, int frames, bool sound, int width = kWidth,
                       int height = kHeight)
{
    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, container, path.c_str()) < 0 || !out)
        return false;
    bool ok = true;
    const AVCodec* vcodec = avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO);
    AVCodecContext* v = vcodec ? avcodec_alloc_context3(vcodec) : nullptr;
    AVStream* vs = avformat_new_stream(out, nullptr);
    ok = ok && v && vs;
    if (ok) {
        v->width = width;
        v->height = height;
        v->time_base = AVRational{1, kFps};
        v->framerate = AVRational{kFps, 1};
        v->pix_fmt = AV_PIX_FMT_YUV420P;
        // A group of four puts an intra picture at least every fourth one. Without B-frames,
        // pictures leave the encoder in the order they went in.
        v->gop_size = 4;
        v->max_b_frames = 0;
        v->bit_rate = 400000;
        // Some containers keep codec headers in the file header instead of in the packets. The
        // encoder has to know this before it is opened.
        if (out->oformat->flags & AVFMT_GLOBALHEADER)
            v->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(v, vcodec, nullptr) >= 0 &&
             avcodec_parameters_from_context(vs->codecpar, v) >= 0;
        // This is only a request: writing the header may choose another time base for the stream,
        // which is why each packet is rescaled later.
        vs->time_base = v->time_base;
    }
    AVCodecContext* a = nullptr;
    AVStream* as = nullptr;
    if (ok && sound) {
        const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_MP2);
        a = acodec ? avcodec_alloc_context3(acodec) : nullptr;
        as = avformat_new_stream(out, nullptr);
        ok = a && as;
        if (ok) {
            a->sample_fmt = AV_SAMPLE_FMT_S16;
            a->sample_rate = 44100;
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            av_channel_layout_copy(&a->ch_layout, &stereo);
            a->bit_rate = 128000;
            a->time_base = AVRational{1, 44100};
            ok = avcodec_open2(a, acodec, nullptr) >= 0 &&
                 avcodec_parameters_from_context(as->codecpar, a) >= 0;
            as->time_base = a->time_base;
        }
    }
    // The file is opened only once all the streams are described, because the header written next
    // is built from their parameters.
    ok = ok && avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
    ok = ok && avformat_write_header(out, nullptr) >= 0;

    AVPacket* packet = av_packet_alloc();
    // Takes packets until the encoder wants more input or has been flushed. Writing hands over the
    // packet's data and leaves it blank, so the same packet can be used again. A failed write
    // clears the outer ok flag.
    auto drain = [&](AVCodecContext* c, AVStream* s) {
        while (avcodec_receive_packet(c, packet) == 0) {
            av_packet_rescale_ts(packet, c->time_base, s->time_base);
            packet->stream_index = s->index;
            if (av_interleaved_write_frame(out, packet) < 0)
                ok = false;
        }
    };
    AVFrame* picture = av_frame_alloc();
    AVFrame* samples = av_frame_alloc();
    std::int64_t samplesDone = 0;
    // 44100 / 25 is 1764 samples per picture, so 25 pictures ask for 44100.
    const std::int64_t samplesTotal = static_cast<std::int64_t>(frames) * 44100 / kFps;
    for (int i = 0; ok && i < frames; ++i) {
        // The unref after each send also resets format and size, so they are set again for every
        // picture before its buffer is allocated.
        picture->format = AV_PIX_FMT_YUV420P;
        picture->width = width;
        picture->height = height;
        ok = av_frame_get_buffer(picture, 0) >= 0;
        if (!ok)
            break;
        // Rows are filled one by one because linesize may be wider than the picture.
        for (int y = 0; y < height; ++y)
            std::memset(picture->data[0] + y * picture->linesize[0], pictureLevel(i), width);
        // In 4:2:0 the two chroma planes have half the width and height, and 128 is neutral, which
        // keeps the picture grey.
        for (int y = 0; y < height / 2; ++y) {
            std::memset(picture->data[1] + y * picture->linesize[1], 128, width / 2);
            std::memset(picture->data[2] + y * picture->linesize[2], 128, width / 2);
        }
        picture->pts = i;
        ok = avcodec_send_frame(v, picture) >= 0;
        av_frame_unref(picture);
        drain(v, vs);
        // Sound catches up with the end of the current picture in whole encoder blocks. With
        // blocks of 1152, picture 0 needs 1764 samples and gets two blocks (2304); picture 1 needs
        // 3528 and gets two more (4608); picture 2 needs 5292 and gets one. The track can
        // therefore run a little past samplesTotal.
        while (ok && a && samplesDone < samplesTotal * (i + 1) / frames) {
            samples->format = AV_SAMPLE_FMT_S16;
            samples->nb_samples = a->frame_size;
            av_channel_layout_copy(&samples->ch_layout, &a->ch_layout);
            samples->sample_rate = 44100;
            ok = av_frame_get_buffer(samples, 0) >= 0;
            if (!ok)
                break;
            auto* pcm = reinterpret_cast<std::int16_t*>(samples->data[0]);
            for (int s = 0; s < a->frame_size; ++s) {
                const auto value = static_cast<std::int16_t>(
                    8000.0 * std::sin(2.0 * M_PI * 440.0 * (samplesDone + s) / 44100.0));
                pcm[2 * s] = pcm[2 * s + 1] = value;
            }
            // The audio time base is one sample, so the running sample count serves directly as
            // the timestamp and also keeps the tone's phase continuous across blocks.
            samples->pts = samplesDone;
            samplesDone += a->frame_size;
            ok = avcodec_send_frame(a, samples) >= 0;
            av_frame_unref(samples);
            drain(a, as);
        }
    }
    if (ok) {
        // A null frame tells the encoder that input is over, so it releases the packets it still
        // holds. This must come before the trailer.
        avcodec_send_frame(v, nullptr);
        drain(v, vs);
        if (a) {
            avcodec_send_frame(a, nullptr);
            drain(a, as);
        }
        ok = av_write_trailer(out) >= 0;
    }
    // The free calls accept null, so this cleanup also serves a silent movie or a setup that
    // stopped halfway. The streams go with the container context.
    av_frame_free(&picture);
    av_frame_free(&samples);
    av_packet_free(&packet);
    avcodec_free_context(&v);
    avcodec_free_context(&a);
    if (out->pb)
        avio_closep(&out->pb);
    avformat_free_context(out);
    return ok;
}

}  // namespace sysMovieTestWriter

/*
 * Decides, once a frame, whether a scripted event falls due: askedFrame() reads the environment a
 * single time, and due() counts open-play frames against that number and latches when they meet.
 */
#include "prg/game/gameScriptedCue.h"

#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"

long gameScriptedCue::askedFrame()
{
    if (!read_) {
        read_ = true;
        const char* v = std::getenv(variable_);
        if (v != nullptr) {
            char* end = nullptr;
            const long n = std::strtol(v, &end, 10);
            asked_ = end != v && *end == '\0' && n >= 1 && n <= 1000000 ? n : 0L;
        }
    }
    return asked_;
}

bool gameScriptedCue::due(game::Manager* m)
{
    const long asked = askedFrame();
    if (asked == 0 || m == nullptr)
        return false;
    if (match_ != m) {
        match_ = m;
        started_ = done_ = false;
        openPlayFrames_ = 0;
    }
    if (done_ || m->topState != 2 || m->phase != 0 || m->ball == nullptr)
        return false;
    // Open play begins once the kick-off has moved the ball off the spot.
    const float bx = m->ball->pos[0], bz = m->ball->pos[2];
    if (!started_ && bx * bx + bz * bz <= 256.0f * 256.0f)
        return false;
    started_ = true;
    // Frames turned away by the checks above pause the count without resetting it: with 3 asked,
    // the third frame to get here answers true.
    if (++openPlayFrames_ < asked)
        return false;
    done_ = true;
    return true;
}

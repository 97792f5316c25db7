#include "prg/draw/st/stModelAnime.h"

#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/stUnbuilt.h"

stModelAnime::stModelAnime(zqModel* model) : holder(new dsAnimHolder(nullptr))
{
    setModel(model);
}

stModelAnime::~stModelAnime() { delete holder; }

void stModelAnime::setMotions(const anmMotion* const* list, std::uint32_t count)
{
    motions = list;
    motionCount = list != nullptr ? count : 0;
}

bool stModelAnime::finished() const { return holder->finished() && hold == 0; }

void stModelAnime::update()
{
    if (holder->finished())
        step = 0;
    if (step == 0) {
        if (motions != nullptr && motionIndex < motionCount && motions[motionIndex] != nullptr) {
            playing = motions[motionIndex];
            // From its start at a quarter speed; the playback value goes to
            // the player as the time already run, in steps of 1/60.
            holder->speed = kMotionSpeed;
            holder->player->play(playing, 0.0f, false, 0.0f, 0, playback * timeStep);
        }
        step = 1;
    } else {
        stRenderObjNodeUpdate(this, float(step - 1));
    }
    holder->setTime(timeValue);
    stRenderObjNodeUpdate(this, timeStep > 0.0f ? timeValue / timeStep : 0.0f);
    stRenderObj::update();
}

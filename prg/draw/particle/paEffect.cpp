/*
 * Plays effects on three levels: an effect takes one emitter per definition, an emitter bursts
 * particles from the shared pool, and a particle runs its definition's step lists and writes a
 * quad to its renderer. paEffect::update drives the emitters, while the particle container steps
 * the particles. The two meet in the dead flag: paParticle::step sets it, and collectDead later
 * returns the particle to the pool. A bursting particle sits in two lists at once, the pool's and
 * its emitter's, and must leave both when it is given back.
 */
#include "prg/draw/particle/paEffect.h"

#include <cmath>

#include "prg/draw/particle/paContainers.h"
#include "prg/draw/particle/paRandom.h"
#include "prg/draw/particle/paRenderBillboard.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Treats the point as a row vector, with the translation in row 3 and no divide by w. With an
// identity upper part and row 3 at (10, 0, 0), the point (1, 2, 3) becomes (11, 2, 3).
zqVec3 transformPoint(const zqVec3& p, const zqMatrix& m)
{
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

void addScaled(zqVec3* v, const zqVec3& d, float s)
{
    v->x += d.x * s;
    v->y += d.y * s;
    v->z += d.z * s;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

float clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

}  // namespace

// ---- particles -------------------------------------------------------------------------

void paParticle::init()
{
    // The id and the list links stay: the particle stays where it is.
    const std::uint32_t keep = id;
    // The assignment below resets the links too. Without these copies the neighbours in both lists
    // would still point at a particle that no longer points back.
    const paLink<paParticle> pool = poolLink, owner = ownerLink;
    *this = paParticle();
    id = keep;
    poolLink = pool;
    ownerLink = owner;
}

void paParticle::setCorners()
{
    const paEmitterRecord* r = definition != nullptr ? &definition->record : nullptr;
    float u = 0.0f, v = 0.0f, w = 1.0f, h = 1.0f;
    if (r != nullptr && r->frameCount != 0) {
        u = r->frames[frame][0];
        v = r->frames[frame][1];
        w = r->frameWidth;
        h = r->frameHeight;
    }
    const float corners[4][2] = {{u, v}, {u, v + h}, {u + w, v}, {u + w, v + h}};
    for (int i = 0; i < 4; ++i) {
        uv[i][0] = corners[i][0];
        uv[i][1] = corners[i][1];
    }
}

void paParticle::birth(const zqVec3& at, const paEmitterDef* d)
{
    // Nothing of the particle's last life stays; the steps a type skips
    // leave their fields at 0 (the colour at white).
    paRenderBillboard* r0 = renderer;
    // init also clears the renderer that the pool's take has just set, hence the copy around it.
    init();
    renderer = r0;
    position = at;
    definition = d;
    const paEmitterRecord& r = d->record;
    // The steps run in list order, and the order matters: step 4 reads the fadeIn that step 0
    // copies. Without step 0 the lifetime stays 0, and the first call to step marks the particle
    // dead.
    for (std::uint32_t i = 0; i < d->initCount; ++i) {
        switch (d->initSteps[i]) {
        case 0:
            lifetime = r.lifetime;
            fadeIn = r.fadeIn;
            fadeOut = r.fadeOut;
            phase1X = r.phase1X;
            phase3X = r.phase3X;
            phase1Y = r.phase1Y;
            phase3Y = r.phase3Y;
            colourMiddle = r.colourMiddle;
            break;
        case 1:
            frameClock = 0.0f;
            // Modes 0 and 4 pick one frame at random and hold it for the whole life; the other
            // modes start at frame 0 and animate if there is a frame table.
            if (r.frameCount != 0 && (r.frameMode == 0 || r.frameMode == 4)) {
                frame = paRandomMod(r.frameCount);
                animated = false;
            } else {
                frame = 0;
                animated = r.frameCount != 0;
            }
            setCorners();
            break;
        case 2:
            for (int k = 0; k < 3; ++k)
                for (int c = 0; c < 3; ++c)
                    colours[k][c] = float(r.colours[k][c]) / 255.0f;
            for (int c = 0; c < 3; ++c)
                colour[c] = colours[0][c];
            break;
        case 4:
            for (int k = 0; k < 3; ++k)
                alphaKeys[k] = r.alpha[k] / 255.0f;
            // Without a fade-in the particle starts at the middle key, because update step 21 then
            // skips its fade-in branch.
            alpha = fadeIn > 0.0f ? alphaKeys[0] : alphaKeys[1];
            break;
        case 5:
            sizeX = r.sizeX[0];
            // Rates are size change per time unit: growing from 10 to 20 over a phase of 4 gives
            // 2.5. A phase of 0 takes 1.0 instead of dividing by zero.
            rate1X = r.phase1X != 0.0f ? (r.sizeX[1] - r.sizeX[0]) / r.phase1X : 1.0f;
            rate3X = r.phase3X != 0.0f ? (r.sizeX[2] - r.sizeX[1]) / r.phase3X : 1.0f;
            if (r.uniformSize != 0) {
                sizeY = sizeX;
                rate1Y = rate1X;
                rate3Y = rate3X;
            } else {
                sizeY = r.sizeY[0];
                rate1Y = r.phase1Y != 0.0f ? (r.sizeY[1] - r.sizeY[0]) / r.phase1Y : 1.0f;
                rate3Y = r.phase3Y != 0.0f ? (r.sizeY[2] - r.sizeY[1]) / r.phase3Y : 1.0f;
            }
            break;
        case 6:
            // The random flag counts only when startAngleTest is more than 0.01 away from 0;
            // otherwise the particle gets the record's start angle.
            angle = r.randomStartAngle != 0 && std::fabs(r.startAngleTest) > 0.01f ? paRandomSymmetric(kTwoPi)
                                                                                  : r.startAngle;
            spin = r.randomSpin != 0 ? paRandomSymmetric(r.spin) : r.spin;
            spinChange = r.randomSpinChange != 0 ? paRandomSymmetric(r.spinChange) : r.spinChange;
            break;
        case 8: {
            zqVec3 dir;
            paRandomUnitVector(&dir);
            // The random direction is scaled per axis, X and Z sharing one factor, and added to
            // the base. A direction of (0, 1, 0) with base Y 2 and randomY 3 gives a Y velocity of
            // 5.
            velocity = {r.baseVelocity.x + dir.x * r.randomXZ, r.baseVelocity.y + dir.y * r.randomY,
                        r.baseVelocity.z + dir.z * r.randomXZ};
            break;
        }
        default:  // 3, 7: nothing; 28 ends the list
            break;
        }
        if (d->initSteps[i] == kPaStepEnd)
            break;
    }
}

void paParticle::step(float dt)
{
    // A dead particle no longer ages or draws while it waits for its emitter to collect it.
    if (dead || definition == nullptr)
        return;
    age += dt;
    const paEmitterDef* d = definition;
    const paEmitterRecord& r = d->record;
    for (std::uint32_t i = 0; i < d->updateCount && d->updateSteps[i] != kPaStepEnd; ++i) {
        switch (d->updateSteps[i]) {
        case 17:
            frameClock += dt;
            if (animated && r.frameCount != 0) {
                // Whole units of the clock, wrapped by the frame count: with 4 frames a clock of
                // 5.5 shows frame 1. Corners are recomputed only when the frame changes.
                const std::uint32_t f = std::uint32_t(frameClock / kPaFrameTime) % r.frameCount;
                if (f != frame) {
                    frame = f;
                    setCorners();
                }
            }
            break;
        case 18:
            // Blends from the first colour to the second up to colourMiddle, then to the third
            // until death. With lifetime 10 and middle 4, age 2 is halfway through the first blend
            // and age 7 halfway through the second. With a middle of 0 the first colour is
            // skipped.
            if (age < colourMiddle && colourMiddle > 0.0f) {
                const float t = clamp01(age / colourMiddle);
                for (int c = 0; c < 3; ++c)
                    colour[c] = lerp(colours[0][c], colours[1][c], t);
            } else {
                const float span = lifetime - colourMiddle;
                const float t = span > 0.0f ? clamp01((age - colourMiddle) / span) : 1.0f;
                for (int c = 0; c < 3; ++c)
                    colour[c] = lerp(colours[1][c], colours[2][c], t);
            }
            break;
        case 21:
            // With lifetime 10, fadeIn 2, fadeOut 4 and keys 0, 1, 0, alpha is 0.5 at age 1, 1 at
            // age 5 and 0.5 again at age 8. The division by fadeIn is reached only while age is
            // below it, so not when fadeIn is 0.
            if (age < fadeIn)
                alpha = alphaKeys[0] + (alphaKeys[1] - alphaKeys[0]) * age / fadeIn;
            else if (age < lifetime - fadeOut)
                alpha = alphaKeys[1];
            else
                alpha = fadeOut > 0.0f ? alphaKeys[2] + (alphaKeys[1] - alphaKeys[2]) * (lifetime - age) / fadeOut
                                       : alphaKeys[2];
            break;
        case 22:
            // Size is accumulated from the value set at birth, not recomputed from age. Between
            // the phases it holds still, and where the first and last phases overlap both rates
            // are added.
            if (age < phase1X) {
                sizeX += rate1X * dt;
                sizeY += rate1Y * dt;
            }
            if (age > lifetime - phase3X) {
                sizeX += rate3X * dt;
                sizeY += rate3Y * dt;
            }
            break;
        case 23:
            // The spin changes before it is applied. Both are spread over 30 time units: a steady
            // spin of 60 with dt 0.5 adds 1 to the angle.
            spin += spinChange * dt / 30.0f;
            angle = zqWrapAngle(angle + spin * dt / 30.0f);
            break;
        case 25:
            addScaled(&position, velocity, dt);
            if (r.drag != 0.0f) {
                const float keep = 1.0f - dt * r.drag;
                // Held at 0 so that strong drag stops the particle instead of reversing it: drag 3
                // with dt 0.5 would give a factor of -0.5.
                const float k = keep > 0.0f ? keep : 0.0f;
                velocity = {velocity.x * k, velocity.y * k, velocity.z * k};
            }
            addScaled(&velocity, acceleration, dt);
            break;
        default:  // 19, 20, 24, 26, 27: nothing
            break;
        }
    }
    // Zero alpha kills as well as age, even in mid-life. A fade-in that starts from 0 survives
    // because age has already advanced when step 21 runs. No quad is written on the update in
    // which the particle dies.
    if (std::fabs(alpha) < 0.00001f || age >= lifetime) {
        dead = true;
        return;
    }
    if (renderer != nullptr)
        renderer->write(position, sizeX, sizeY, angle, colour, alpha, uv);
}

// ---- emitters ---------------------------------------------------------------------------

void paEmitter::restart()
{
    const paEmitterRecord& r = definition->record;
    // Only the two points go through the placement. Velocity, acceleration and box are taken as
    // stored, so a rotated placement does not turn the emitter's motion.
    position = transformPoint(r.position, placement);
    second = transformPoint(r.second, placement);
    velocity = r.velocity;
    acceleration = r.acceleration;
    box = r.box;
    boxGrowth = r.boxGrowth;
    rotation = r.rotation;
}

void paEmitter::start(const paEmitterDef* d, const zqMatrix& m)
{
    definition = d;
    placement = m;
    time = 0.0f;
    nextBurst = d->record.firstBurst;
    state = kActive;
    live = 0;
    restart();
    // Lets go of the renderer from an earlier run before attaching to the new one, so attach and
    // detach stay paired.
    if (renderer != nullptr)
        renderer->detach();
    renderer = gPaRenderers != nullptr ? gPaRenderers->getOrCreate(d->record.rendererName, d->record.type) : nullptr;
    // The renderer is shared by name, so this sets the texture for every emitter using it; an
    // unknown texture name sets null.
    if (renderer != nullptr && gPaTextures != nullptr)
        renderer->texture = gPaTextures->find(d->record.textureName);
    while (paParticle* p = particles.popFront())
        if (gPaParticles != nullptr)
            gPaParticles->giveBack(p);
}

void paEmitter::collectDead()
{
    for (paParticle* p = particles.front(); p != nullptr;) {
        // Read before the unlink below, which takes the particle out of the list being walked.
        paParticle* next = paOwnedParticles::next(p);
        if (p->dead) {
            particles.unlink(p);
            if (live != 0)
                --live;
            if (gPaParticles != nullptr)
                gPaParticles->giveBack(p);
        }
        p = next;
    }
    // An active emitter between bursts also has no live particles, so it must not count as
    // finished.
    if (state != kActive && state != kFinished && live == 0)
        state = kFinished;
}

void paEmitter::update(float dt)
{
    if (state != kActive || definition == nullptr)
        return;
    const paEmitterRecord& r = definition->record;
    time += dt;
    // The emitter's own box: half its size on each axis at its position
    // (the record's rotation angles do not turn it).
    transform = {};
    // Built before the move below, so it describes the box where this step began, whereas
    // particles are born at the moved position.
    transform.m[0][0] = box.x * 0.5f;
    transform.m[1][1] = box.y * 0.5f;
    transform.m[2][2] = box.z * 0.5f;
    transform.m[3][0] = position.x;
    transform.m[3][1] = position.y;
    transform.m[3][2] = position.z;
    transform.m[3][3] = 1.0f;
    addScaled(&position, velocity, dt);
    addScaled(&second, velocity, dt);
    addScaled(&velocity, acceleration, dt);
    addScaled(&box, boxGrowth, dt);
    // At most one burst per update; if dt spans several intervals, later updates catch up. With
    // firstBurst 1, interval 2 and dt 0.5, bursts fall at times 1, 3 and 5 until the period ends.
    if (time >= nextBurst) {
        for (std::int32_t k = 0; k < r.perBurst; ++k) {
            paParticle* p = gPaParticles != nullptr ? gPaParticles->take(renderer) : nullptr;
            // When the pool runs dry the rest of this burst is dropped, not postponed, since
            // nextBurst moves on regardless.
            if (p == nullptr)
                break;
            p->birth(position, definition);
            particles.pushBack(p);
            ++live;
        }
        nextBurst += r.interval;
    }
    // The clock restarts at 0 without carrying over any excess, and the emitter jumps back to its
    // starting point. Particles already born carry on.
    if (time >= r.period) {
        time = 0.0f;
        nextBurst = r.firstBurst;
        restart();
    }
}

void paEmitter::end()
{
    while (paParticle* p = particles.popFront()) {
        p->dead = true;
        if (gPaParticles != nullptr)
            gPaParticles->giveBack(p);
    }
    live = 0;
    if (renderer != nullptr)
        renderer->detach();
    // Cleared so that a later start does not detach the same renderer a second time.
    renderer = nullptr;
    definition = nullptr;
    state = 0;
}

// ---- effects -----------------------------------------------------------------------------

paEffect::paEffect()
{
    zqMatrixIdentity(&placement);
    zqMatrixIdentity(&second);
}

// Expects an effect that holds no emitters, which is how release leaves it. With a null resource
// it still starts, but without emitters.
void paEffect::start(paResourceEffect* r, const zqMatrix& m)
{
    resource = r;
    placement = m;
    runningTime = 0.0f;
    timeLimit = 0.0f;
    speed = 1.0f;
    state = kStarting;
    emitterCount = 0;
    if (r == nullptr)
        return;
    for (std::uint32_t i = 0; i < r->emitterCount; ++i) {
        paEmitter* e = gPaEmitters != nullptr ? gPaEmitters->take() : nullptr;
        if (e == nullptr)
            break;
        e->start(&r->defs[i], m);
        emitters.pushBack(e);
        ++emitterCount;
    }
}

void paEffect::update(float dt)
{
    switch (state) {
    case kStarting:
        for (paEmitter* e = emitters.front(); e != nullptr; e = paOwnedEmitters::next(e))
            if (e->state == paEmitter::kActive)
                e->update(0.0f);
        state = kPlaying;
        return;
    case kPlaying:
        for (paEmitter* e = emitters.front(); e != nullptr; e = paOwnedEmitters::next(e)) {
            // Collecting comes first so that the particles just freed are available to this
            // update's bursts.
            e->collectDead();
            e->update(dt);
        }
        runningTime += dt;
        // The running time starts again; the emitters loop by their own
        // periods.
        if (resource != nullptr && runningTime >= resource->duration && runningTime > timeLimit)
            runningTime = 0.0f;
        return;
    case kFinished:
        for (paEmitter* e = emitters.front(); e != nullptr; e = paOwnedEmitters::next(e))
            e->collectDead();
        return;
    default: {
        // After stop the emitters no longer burst, so this waits for their remaining particles to
        // die. An effect without emitters finishes on its first update here.
        bool allFinished = true;
        for (paEmitter* e = emitters.front(); e != nullptr; e = paOwnedEmitters::next(e)) {
            e->collectDead();
            e->update(dt);
            allFinished = allFinished && e->state == paEmitter::kFinished;
        }
        if (allFinished)
            state = kFinished;
        return;
    }
    }
}

void paEffect::stop()
{
    for (paEmitter* e = emitters.front(); e != nullptr; e = paOwnedEmitters::next(e))
        if (e->state == paEmitter::kActive)
            e->state = paEmitter::kStopped;
    if (state != kFinished)
        state = kPlayOut;
}

// Each emitter leaves the effect's list and returns its own particles before it goes back to the
// pool. A second call finds the list empty.
void paEffect::end()
{
    while (paEmitter* e = emitters.popFront()) {
        e->end();
        if (gPaEmitters != nullptr)
            gPaEmitters->giveBack(e);
    }
    emitterCount = 0;
    resource = nullptr;
    state = kFinished;
}

// The default motion catalogue, loaded through the real archives: every id
// exists and is well formed, the named ids have what their family needs,
// the queries answer what the generator put in, the posed skeleton reaches
// the tracked points, and the output is the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmBodySkeleton.h"
#include "prg/draw/anm/anmHelpers.h"
#include "prg/draw/anm/anmMotionFormat.h"
#include "prg/draw/anm/anmMotionIds.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/main/mainFlow.h"
#include "prg/main/mainServices.h"
#include "test_anmCatalogueFixture.h"
#include "test_anmFixture.h"
#include "support/klvTestDefaultData.h"
#include "tools/datagen/datagenMotion.h"
#include "tools/lib/klvAfsSharedWriter.h"
#include "zq/zqAnimData.h"

using namespace anmids;

namespace {

const datagen::MotionCatalogue& catalogue() { return anmtest::generatedCatalogue(); }

std::int16_t s16(const std::uint8_t* p) { return std::int16_t(p[0] | (p[1] << 8)); }

// The motion's pose at stored frame f on the body skeleton; answers the
// world position of a bone (metres).
zqVec3 posedBone(anmSkeleton* s, const anmMotion* m, float f, std::uint32_t bone)
{
    s->resetToRest();
    const zqAnimData* d = m->keyFrames();
    for (const zqAnimChannel& c : d->tracks[0].channels) {
        zqAnimSample r;
        if (!zqAnimSampleChannel(c, f, std::int32_t(std::floor(f)), &r))
            continue;
        if (r.kind == zqAnimOutRotation)
            s->setLocalRotation(std::uint32_t(r.target), r.rotation);
        else if (r.kind == zqAnimOutTranslation)
            s->setLocalPosition(std::uint32_t(r.target), r.translation);
    }
    s->updateAll();
    const zqMatrix* w = s->worldMatrix(bone);
    return {w->m[3][0], w->m[3][1], w->m[3][2]};
}

// The generated files in "img/cv_0.img", the sets shared as the data
// builder shares them.
class Catalogue : public anmtest::CatalogueArchives {};

}  // namespace

TEST_F(Catalogue, EveryIdExistsOnceAndIsWellFormed)
{
    anmManager* m = anmManager::instance();
    std::set<std::uint16_t> seen;
    for (std::uint32_t slot = 0; slot < 5; ++slot)
        for (std::uint32_t i = 0; i < m->archive(slot)->count(); ++i) {
            const std::uint16_t id = m->archive(slot)->motion(i)->motionId();
            EXPECT_TRUE(seen.insert(id).second) << id;
        }
    EXPECT_EQ(seen.size(), 3419u);
    for (std::uint32_t id = 0; id < 3419; ++id) {
        SCOPED_TRACE(id);
        const anmMotion* r = m->motion(id);
        ASSERT_NE(r, nullptr);
        const std::int32_t n = m->frames(id);
        EXPECT_TRUE(r->isPlain());
        EXPECT_EQ(n % 2, 0);
        EXPECT_GE(n, 8);
        for (std::int32_t v : {r->keyFrame(), r->recoverFrame(), r->releaseFrame(), r->windowFirst(), r->windowLast(),
                               r->startFrame(), r->rangeEnd(), r->rangeLimit()}) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, n);
        }
        EXPECT_LE(r->windowFirst(), r->windowLast());
        EXPECT_GE(r->tableACount(), n / 2 + 1);
        const std::uint8_t* travel = m->frameTable(id);
        ASSERT_NE(travel, nullptr);
        EXPECT_GE(s16(travel), n / 2 + 1);
        if (r->effectCount() > 0) {
            const std::int32_t v = r->effectFrame(0, 0), rr = r->effectFrame(0, 1), o = r->effectFrame(0, 2),
                               u = r->effectFrame(0, 3);
            EXPECT_TRUE(v < rr && rr <= o && o < u) << v << " " << rr << " " << o << " " << u;
        }
        ASSERT_NE(r->keyFrames(), nullptr);
        EXPECT_EQ(r->keyFrames()->targetCount(), 21u);
        for (const zqAnimChannel& c : r->keyFrames()->tracks[0].channels) {
            ASSERT_GE(c.keyCount, 1);
            for (std::uint32_t k = 1; k < c.keyCount; ++k)
                EXPECT_LT(c.frameAt(k - 1), c.frameAt(k));
        }
        EXPECT_NE(m->motion(r->nextMotion()), nullptr);
        EXPECT_FALSE(std::isnan(m->contactWeight(id, float(r->keyFrame()) / 60.0f, 0)));
    }
    // Motions 0 and 447 stand still.
    for (std::uint32_t id : {0u, 447u}) {
        zqVec4 t;
        anmArcRootTravel(&t, id, 0, m->frames(id), 0, false);
        EXPECT_EQ(t.x, 0.0f);
        EXPECT_EQ(t.z, 0.0f);
        EXPECT_TRUE(m->motion(id)->isFlagged());
    }
}

TEST_F(Catalogue, NamedIdsHaveWhatTheirFamilyNeeds)
{
    anmManager* m = anmManager::instance();
    std::set<std::uint32_t> ids;
    for (const Named& n : kNamed)
        for (std::uint32_t id = n.first; id <= n.last; ++id)
            ids.insert(id);
    anmSkeleton* body = anmSkeleton::create(anmBodyBoneData());
    ASSERT_NE(body, nullptr);
    for (std::uint32_t id : ids) {
        SCOPED_TRACE(id);
        const Family f = familyOf(id);
        const anmMotion* r = m->motion(id);
        ASSERT_NE(r, nullptr);
        const std::int32_t n = m->frames(id), k = r->keyFrame();
        const std::uint8_t cls = r->classByte();
        switch (f) {
        case kStand:
        case kKeeperStance:
        case kGestureLoop:
        case kCutsceneLoop:
            EXPECT_TRUE(r->isFlagged());
            EXPECT_EQ(r->nextMotion(), id);
            break;
        case kKeeperSet:
            // Taken once: the keeper's code waits for it to end.
            EXPECT_FALSE(r->isFlagged());
            EXPECT_NE(r->nextMotion(), id);
            EXPECT_GT(n, 0);
            break;
        case kSetStance: {
            // A taker waits in it where the placement stood him: his run-up
            // is measured from there, so the stance must not carry him.
            EXPECT_FALSE(r->isFlagged());
            EXPECT_GT(n, 0);
            zqVec4 t;
            anmArcRootTravel(&t, id, 0, n, 0, false);
            EXPECT_EQ(t.x, 0.0f);
            EXPECT_EQ(t.z, 0.0f);
            break;
        }
        case kWalk:
        case kJog:
        case kRun:
        case kSprint:
        case kBackPedal:
        case kRefereeRun: {
            EXPECT_TRUE(r->isFlagged());
            EXPECT_EQ(r->nextMotion(), id);
            EXPECT_TRUE(cls == 0 || cls == 2 || cls == 13);
            EXPECT_TRUE(anmArcIsPhaseMotion(id));
            EXPECT_GE(n, 32);
            EXPECT_LE(n, 72);
            // One cycle travels the base speed every frame.
            zqVec4 t;
            anmArcRootTravel(&t, id, 0, n, 0, false);
            const float dist = std::sqrt(t.x * t.x + t.z * t.z);
            EXPECT_NEAR(dist, float(r->baseSpeed()) * float(n), 0.01f * float(r->baseSpeed()) * float(n));
            break;
        }
        case kRunTurn: {
            // Played once at a run: the code that starts it waits for its
            // end, and it carries the runner on at a running speed.
            EXPECT_FALSE(r->isFlagged());
            EXPECT_EQ(cls, anmfmt::kClassTurn);
            EXPECT_GT(n, 24);
            EXPECT_GE(r->baseSpeed(), 4352u);
            EXPECT_LE(r->baseSpeed(), 6400u);
            zqVec4 t;
            anmArcRootTravel(&t, id, 0, n, 0, false);
            const float dist = std::sqrt(t.x * t.x + t.z * t.z);
            EXPECT_NEAR(dist, float(r->baseSpeed()) * float(n), 0.02f * float(r->baseSpeed()) * float(n));
            break;
        }
        case kTurn:
        case kStop:
            EXPECT_EQ(cls, anmfmt::kClassTurn);
            EXPECT_GE(n, 12);
            if (f == kStop) {
                // Played once, and it brakes: a slow-down from the run's
                // speed to a stand carries the second half of the motion a
                // third as far as the first.
                EXPECT_FALSE(r->isFlagged());
                zqVec4 a, b;
                anmArcRootTravel(&a, id, 0, n / 2, 0, false);
                anmArcRootTravel(&b, id, n / 2, n, 0, false);
                EXPECT_GT(a.x, 0.0f);
                EXPECT_LT(b.x, 0.5f * a.x);
            }
            if (f == kTurn) {
                EXPECT_NE(r->turnDegrees(), 0);
                const std::int64_t whole = std::int64_t(r->turnDegrees()) * 65536 / 360;
                std::int64_t sum = 0;
                if (r->turnKind() == anmfmt::kTurnKeyed) {
                    // A turn by keys: one key inside the motion carries the
                    // whole turn, and its frames after the first (as a scene
                    // steps them) add up to it.
                    ASSERT_EQ(r->rangeCount(), 1);
                    const std::uint8_t* key = r->range(0);
                    const std::int32_t first = 2 * s16(key), last = 2 * s16(key + 2);
                    EXPECT_GE(first, 0);
                    EXPECT_GT(last, first);
                    EXPECT_LE(last, n);
                    EXPECT_EQ(s16(key + 4), r->turnDegrees());
                    for (std::int32_t fr = first + 1; fr <= last; ++fr)
                        sum += m->turnPerFrame(id, fr);
                } else {
                    // The turn adds up to the motion's turn over its frames.
                    for (std::int32_t fr = 0; fr < n; ++fr)
                        sum += m->turnPerFrame(id, fr);
                }
                EXPECT_LE(std::llabs(sum - whole), 200) << sum << " " << whole;
            }
            break;
        case kArrival: {
            // Played once, slowing to a stand, over most of its reach.
            EXPECT_FALSE(r->isFlagged());
            zqVec4 t;
            anmArcRootTravel(&t, id, 0, n, 0, false);
            // In run-speed units: 256 a unit of length.
            const float dist = std::sqrt(t.x * t.x + t.z * t.z) / 256.0f;
            EXPECT_GT(dist, 0.8f * float(arrivalReach(id)));
            EXPECT_LE(dist, float(arrivalReach(id)));
            break;
        }
        case kKick:
        case kSetPiece: {
            if (id == 378) {
                // The far dribble touch among the kicks' ids meets the ball
                // six frames in, as its selector times it.
                EXPECT_EQ(cls, 14);
                EXPECT_EQ(k, 6);
                EXPECT_GT(r->recoverFrame(), k);
                break;
            }
            EXPECT_TRUE(cls == 5 || cls == 6);
            EXPECT_GE(k, 10);
            EXPECT_LE(k, n - 8);
            EXPECT_LE(k, 120);
            EXPECT_GT(r->recoverFrame(), k);
            EXPECT_GE(r->releaseFrame(), k);
            // The foot swings through the contact point at the contact frame.
            const zqVec3 p = posedBone(body, r, float(k) / 2.0f, 70);
            EXPECT_NEAR(p.z, 0.35f, 0.05f);
            EXPECT_NEAR(p.y, 0.11f, 0.03f);
            EXPECT_LE(std::fabs(p.x), 0.15f);
            zqVec4 t;
            anmArcRootTravel(&t, id, 0, k, 0, false);
            EXPECT_GT(t.x, 0.0f);
            const zqVec3 before = posedBone(body, r, float(k) / 2.0f - 4.0f, 70);
            EXPECT_LT(before.z, 0.0f);  // swung back before it
            break;
        }
        case kTouch:
            EXPECT_TRUE(cls == 8 || cls == 9 || cls == 10 || cls == 14);
            EXPECT_GE(k, 6);
            EXPECT_LE(k, 20);
            break;
        case kHeaderStand:
        case kHeaderJump:
        case kHeaderDive: {
            EXPECT_EQ(r->trackedBone(), 16);
            const zqVec3 head = posedBone(body, r, float(k) / 2.0f, 16);
            if (f == kHeaderJump) {
                EXPECT_EQ(cls, anmfmt::kClassHeader);
                EXPECT_GT(head.y, 2.0f);
                EXPECT_GT(posedBone(body, r, float(k) / 2.0f, 7).y, 0.3f);  // off the ground
            } else if (f == kHeaderStand) {
                EXPECT_GT(head.y, 1.6f);
            } else {
                EXPECT_LT(head.y, 1.2f);
                EXPECT_GT(head.z, 0.5f);
            }
            break;
        }
        case kSlide:
            EXPECT_EQ(cls, anmfmt::kClassSlide);
            EXPECT_GT(r->windowLast(), r->windowFirst());
            EXPECT_GT(posedBone(body, r, float(k) / 2.0f, 70).z, 1.2f);
            break;
        case kKeeperDive: {
            // A dive leaves the ground and reaches out sideways.
            const float f2 = float(k) / 2.0f;
            EXPECT_GT(std::min(posedBone(body, r, f2, 21).y, posedBone(body, r, f2, 22).y), 0.1f);
            const zqVec3 hand = posedBone(body, r, f2, r->trackedBone());
            EXPECT_GT(std::fabs(hand.x), 0.8f);
            break;
        }
        case kKeeperCatch:
            EXPECT_GT(posedBone(body, r, float(k) / 2.0f, 20).z, 0.3f);
            break;
        case kKeeperLowCatch: {
            // A still ball on the grass, its centre 28 up (0.11 m), where
            // the plan aimed the hands at frame 12 (the point between the
            // palms, ahead of him): from frame 12 through the catch frames
            // 18 to 20 the hands stay within 16 of it, so the catch test
            // (within 192 in height, 56 to 64 across) holds at every catch
            // frame; and the choice by height, made at frame 0, already
            // sees them there.
            EXPECT_EQ(k, 18);
            EXPECT_EQ(r->trackedBone(), 20);
            EXPECT_EQ(r->windowFirst(), 18);
            EXPECT_GE(r->windowLast(), 20);
            const std::uint8_t* aim = r->tableA(6);
            ASSERT_NE(aim, nullptr);
            EXPECT_LE(std::abs(-s16(aim + 2) - 28), 2);
            EXPECT_LE(std::abs(s16(aim)), 2);
            EXPECT_GE(-s16(aim + 4), 77);   // 0.3 m ahead
            EXPECT_LE(-s16(aim + 4), 115);  // 0.45 m
            for (std::int32_t fr : {0, 12, 18, 19, 20}) {
                SCOPED_TRACE(fr);
                const std::uint8_t* hand = r->tableA(fr / 2);
                ASSERT_NE(hand, nullptr);
                const float dx = float(s16(hand) - s16(aim)), dy = float(s16(hand + 2) - s16(aim + 2)),
                            dz = float(s16(hand + 4) - s16(aim + 4));
                EXPECT_LE(std::sqrt(dx * dx + dy * dy + dz * dz), 16.0f);
            }
            // The posed body really gets there: both palms by the grass,
            // the feet on it.
            const float f2 = float(k) / 2.0f;
            EXPECT_LT(posedBone(body, r, f2, 19).y, 0.22f);
            EXPECT_LT(posedBone(body, r, f2, 20).y, 0.22f);
            EXPECT_NEAR(posedBone(body, r, f2, 7).y, 0.08f, 0.01f);
            EXPECT_NEAR(posedBone(body, r, f2, 8).y, 0.08f, 0.01f);
            EXPECT_GT(posedBone(body, r, 0.0f, 20).y, 0.7f);  // he starts upright
            zqVec4 t;
            anmArcRootTravel(&t, id, 0, 12, 0, false);
            EXPECT_GT(std::sqrt(t.x * t.x + t.z * t.z), 0.0f);
            break;
        }
        case kKeeperReach:
        case kKeeperTip: {
            // Arms up from the start, the top of the jump at K (frame 18,
            // where the keeper's save choice looks), off the ground.
            EXPECT_EQ(k, 18);
            const std::uint16_t bone = f == kKeeperTip ? 19 : 20;
            EXPECT_EQ(r->trackedBone(), bone);
            EXPECT_GT(posedBone(body, r, 0.0f, bone).y, 2.0f);
            const zqVec3 hand = posedBone(body, r, float(k) / 2.0f, bone);
            EXPECT_GT(hand.y, 2.5f);
            EXPECT_GT(std::min(posedBone(body, r, float(k) / 2.0f, 21).y, posedBone(body, r, float(k) / 2.0f, 22).y),
                      0.3f);
            if (f == kKeeperTip) {
                EXPECT_LT(hand.x, -0.4f);  // out to his left
            }
            // The finger tips: about 2.37 m up at the start, 2.7 m and more
            // at the top.
            const std::uint8_t* first = r->tableA(0);
            const std::uint8_t* top = r->tableA(k / 2);
            ASSERT_NE(first, nullptr);
            ASSERT_NE(top, nullptr);
            EXPECT_NEAR(-s16(first + 2), 607, 2);
            EXPECT_GT(-s16(top + 2), 700);
            if (f == kKeeperReach) {
                EXPECT_LE(std::abs(s16(top)), 2);  // between his hands
            }
            zqVec4 t;
            anmArcRootTravel(&t, id, 0, k, 0, false);
            EXPECT_GT(std::sqrt(t.x * t.x + t.z * t.z), 0.0f);
            break;
        }
        case kSideVolley:
        case kDivingHeader: {
            // The tracked mark stays put from the first frame to the strike
            // (frame 16 of a side volley, 10 to 13 of the dive): a foot
            // beside him at 0.8 m (271), 1.0 m (272) or 1.22 m (273), the
            // head 0.55 m up and 0.6 m in front. Units of 1/256 m, height
            // negative up, ahead negative.
            EXPECT_FALSE(r->isFlagged());
            EXPECT_EQ(r->trackedBone(), 0);
            const std::uint8_t* first = r->tableA(0);
            const std::uint8_t* strike = r->tableA(f == kSideVolley ? 8 : 6);
            ASSERT_NE(first, nullptr);
            ASSERT_NE(strike, nullptr);
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(s16(first + 2 * c), s16(strike + 2 * c));
            if (f == kSideVolley) {
                EXPECT_EQ(k, 30);
                EXPECT_EQ(r->recoverFrame(), 0);
                EXPECT_EQ(s16(first), 102);
                EXPECT_EQ(-s16(first + 2), id == 271 ? 205 : (id == 272 ? 256 : 312));
                EXPECT_EQ(-s16(first + 4), 64);
            } else {
                EXPECT_EQ(k, 16);
                EXPECT_EQ(r->recoverFrame(), 24);
                EXPECT_EQ(s16(first), 0);
                EXPECT_EQ(-s16(first + 2), 141);
                EXPECT_EQ(-s16(first + 4), 154);
            }
            break;
        }
        case kRunToStand: {
            // Played once and longer than the frame 80 its stand rule reads;
            // a run cycle loops up to the mark (the first range's end), the
            // runner is braked by the mark + 16 and stands still at its end.
            EXPECT_FALSE(r->isFlagged());
            EXPECT_NE(r->nextMotion(), id);
            EXPECT_TRUE(anmArcIsPhaseMotion(id));
            EXPECT_GT(n, 80);
            const std::int32_t mark = r->rangeEnd();
            EXPECT_EQ(r->startFrame(), 0);
            EXPECT_GE(mark, 32);
            EXPECT_LE(mark + 16, 80);
            zqVec4 run, brake, rest;
            anmArcRootTravel(&run, id, 0, mark, 0, false);
            anmArcRootTravel(&brake, id, mark, mark + 16, 0, false);
            anmArcRootTravel(&rest, id, mark + 16, n, 0, false);
            const float v = float(r->baseSpeed());
            EXPECT_NEAR(std::hypot(run.x, run.z), v * float(mark), 0.01f * v * float(mark));
            // (1 - t)^2 over 8 stored frames: shares 255, 195, 143, 100, 64,
            // 36, 16, 4 (each + 1, of 256), every one held for two frames,
            // the odd frame taking the mean with the next: 5.924 frames'
            // worth of the base speed.
            EXPECT_NEAR(std::hypot(brake.x, brake.z), v * 5.924f, 0.002f * v * 5.924f);
            EXPECT_LT(std::hypot(rest.x, rest.z), 0.01f * v);
            break;
        }
        case kKeeperThrow:
        case kThrowIn:
            EXPECT_GT(r->releaseFrame(), k);
            break;
        case kFall:
            EXPECT_TRUE(cls == 20 || cls == 21);
            EXPECT_GT(r->recoverFrame(), 0);
            EXPECT_LT(posedBone(body, r, float(n) / 2.0f, 0).y, 0.4f);
            break;
        default:
            break;
        }
        if (r->isFlagged()) {
            EXPECT_EQ(r->startFrame(), 0);
        }
    }
    for (const MinFrames& mf : kMinFrames) {
        EXPECT_GT(m->frames(mf.id), mf.frames) << mf.id;
    }
    anmSkeleton::destroy(body);
}

TEST_F(Catalogue, QueriesAnswerWhatTheGeneratorPutIn)
{
    anmManager* m = anmManager::instance();
    anmSkeleton* body = anmSkeleton::create(anmBodyBoneData());
    for (std::uint32_t id : {0u, 2u, 10u, 26u, 113u, 308u, 353u, 877u, 1935u, 2023u, 2300u, 3418u}) {
        SCOPED_TRACE(id);
        const datagen::MotionPlan p = datagen::motionPlan(id);
        const anmMotion* r = m->motion(id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(m->frames(id), p.frames);
        EXPECT_EQ(anmArcEntryFrames(id), p.frames);
        EXPECT_EQ(r->keyFrame(), p.key);
        EXPECT_EQ(r->recoverFrame(), p.recover);
        EXPECT_EQ(r->releaseFrame(), p.release);
        EXPECT_EQ(r->classByte(), p.classByte);
        EXPECT_EQ(r->isFlagged(), p.loop);
        EXPECT_EQ(r->baseSpeed(), p.baseSpeed);
        EXPECT_EQ(r->turnDegrees(), p.turnDegrees);
        EXPECT_EQ(r->turnKind(), p.turnKind);
        EXPECT_EQ(r->trackedBone(), p.trackedBone);
        // The tracked-point key at K is where the posed skeleton has it
        // (x 256, y and z negated), within a unit.
        std::uint16_t bone = 0;
        const std::uint8_t* key = anmPointData(id, p.key / 2, &bone);
        const std::int32_t first = r->windowFirst() / 2;
        const std::uint8_t* atK = r->tableA(p.key / 2);
        ASSERT_NE(atK, nullptr);
        EXPECT_NEAR(s16(atK) / 256.0f, p.contactPoint[0], 1.0f / 256);
        EXPECT_NEAR(-s16(atK + 2) / 256.0f, p.contactPoint[1], 1.0f / 256);
        EXPECT_NEAR(-s16(atK + 4) / 256.0f, p.contactPoint[2], 1.0f / 256);
        if (first == 0 && r->windowLast() == 0) {
            EXPECT_EQ(key, atK);
        }
        if (r->effectCount() > 0) {
            // The contact weight peaks at the contact frame.
            EXPECT_FLOAT_EQ(m->contactWeight(id, float(p.key) / 60.0f, 0), 1.0f);
            EXPECT_FLOAT_EQ(m->contactWeight(id, 0.0f, 0), 0.0f);
        }
        if (p.baseSpeed > 0 && p.key > 0 && !p.loop) {
            // Before the contact frame the body moves (the touch pickers
            // divide by it).
            EXPECT_GT(anmArcFrameSpeed(id, 0, float(p.baseSpeed)), 0.0f);
        }
        if (p.trackedBone == 70) {
            const zqVec3 c = posedBone(body, r, float(p.key) / 2.0f, 70);
            EXPECT_NEAR(c.x, p.contactPoint[0], 0.005f);
            EXPECT_NEAR(c.y, p.contactPoint[1], 0.005f);
            EXPECT_NEAR(c.z, p.contactPoint[2], 0.005f);
        }
    }
    anmSkeleton::destroy(body);
}

// A turn that starts a run is played at the run's wanted speed and the run
// is decided again at its end: it carries the player from half that speed
// up to all of it, so that he leaves it running. A turn on the spot (108)
// still brakes him to a stand.
TEST_F(Catalogue, TurnsThatStartARunBuildUpToTheRunsSpeed)
{
    anmManager* m = anmManager::instance();
    for (std::uint32_t id : kRunStartTurns) {
        SCOPED_TRACE(id);
        ASSERT_NE(m->motion(id), nullptr);
        EXPECT_EQ(familyOf(id), kTurn);
        const std::int32_t n = m->frames(id);
        ASSERT_GE(n, 12);
        EXPECT_NEAR(anmArcFrameSpeed(id, 0, 1.0f), 0.5f, 0.01f);
        EXPECT_GE(anmArcFrameSpeed(id, n - 2, 1.0f), 0.9f);
        for (std::int32_t f = 2; f < n; f += 2)
            EXPECT_GE(anmArcFrameSpeed(id, f, 1.0f), anmArcFrameSpeed(id, f - 2, 1.0f)) << f;
    }
    // 606 has no speed rule of its own: it plays at its base speed, the
    // sprint's.
    EXPECT_EQ(m->motion(606)->baseSpeed(), 6400u);
    const std::int32_t n = m->frames(108);
    EXPECT_NEAR(anmArcFrameSpeed(108, 0, 1.0f), 0.5f, 0.01f);
    EXPECT_LE(anmArcFrameSpeed(108, n - 2, 1.0f), 0.1f);
}

// The turns of the run after a pass turn him by their whole turn over the
// motion: about 135 degrees to the side of the run, 180 right round, as
// their starter chose them.
TEST_F(Catalogue, RunAfterPassTurnsTurnByTheTurnTheyWereChosenBy)
{
    anmManager* m = anmManager::instance();
    const std::pair<std::uint32_t, std::int16_t> turns[] = {{647, 135}, {648, 180}, {649, -135}};
    for (const auto& [id, deg] : turns) {
        SCOPED_TRACE(id);
        const anmMotion* r = m->motion(id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->classByte(), anmfmt::kClassTurn);
        EXPECT_EQ(r->turnKind(), anmfmt::kTurnWhole);
        EXPECT_EQ(r->turnDegrees(), deg);
    }
}

// The turning receptions turn before the ball is met (turn kind 3) by
// their turn: what the code aims them by.
TEST_F(Catalogue, TurningReceptionsTurnBeforeTheirKeyFrame)
{
    anmManager* m = anmManager::instance();
    const std::pair<std::uint32_t, std::int16_t> turns[] = {{534, 135}, {535, 135}, {536, 110}, {537, 135},
                                                            {987, 70},  {356, 90},  {986, 90},  {992, 90},
                                                            {994, 90},  {1028, -90}, {1031, -90}};
    for (const auto& [id, deg] : turns) {
        SCOPED_TRACE(id);
        const anmMotion* r = m->motion(id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->turnKind(), anmfmt::kTurnBeforeKey);
        EXPECT_EQ(r->turnDegrees(), deg);
        // Spread over the frames up to the key frame, none after it.
        EXPECT_NE(m->turnPerFrame(id, 0), 0);
        EXPECT_EQ(m->turnPerFrame(id, r->keyFrame() + 1), 0);
    }
}

// The box run's catches pick by the contact height at frame 0: for a ball
// on the grass (28 up) the low catches 785 and 787 win over their higher
// alternatives 439 and 977.
TEST_F(Catalogue, LowCatchesArePickedForABallOnTheGrass)
{
    auto height = [](std::uint32_t id) {
        const anmMotion* r = anmManager::instance()->motion(id);
        const std::uint8_t* p = r != nullptr ? r->tableA(0) : nullptr;
        return p != nullptr ? -s16(p + 2) : -1000;
    };
    EXPECT_LT(std::abs(height(785) - 28), std::abs(height(439) - 28));
    EXPECT_LT(std::abs(height(787) - 28), std::abs(height(977) - 28));
}

// The match tests a motion's kind (byte 2, through the fixed kind table)
// for what its class says: every class the table can give is given, so the
// slide tackles answer 19, the body-contact traps 8 to 10, the stumbles 20,
// the kicks 5, the runs 2, the walks 0; a class the table has no code for answers the
// table's default, 3.
TEST_F(Catalogue, EachMotionsKindIsItsClassWhereTheKindTableHasIt)
{
    anmManager* m = anmManager::instance();
    const std::set<std::uint8_t> given(std::begin(anmfmt::kKindMap), std::end(anmfmt::kKindMap));
    std::set<std::uint8_t> seen;
    for (std::uint32_t id = 0; id < anmfmt::kMotionTableSize; ++id) {
        const anmMotion* r = m->motion(id);
        if (r == nullptr)
            continue;
        const std::uint8_t cls = r->classByte();
        EXPECT_EQ(r->kind(), given.count(cls) ? cls : 3) << id << " class " << int(cls);
        seen.insert(r->kind());
    }
    for (std::uint8_t k : {0, 1, 2, 3, 5, 8, 9, 10, 11, 17, 18, 19, 20})
        EXPECT_TRUE(seen.count(k)) << "no motion of kind " << int(k);
    const std::pair<std::uint32_t, std::uint8_t> named[] = {{875, 19}};
    for (const auto& [id, kind] : named)
        EXPECT_EQ(m->motion(id)->kind(), kind) << id;
}

// An injured player on the grass. His lying motions (the injury scene's
// five, and 1449, 3187, 3192 and 1734 that he lies through) keep the pelvis
// and the chest a body's half thickness above the grass (between 3 and
// 16 cm) and level with each other over the frames where he lies: the loop
// the scene plays while he lies, or the whole motion when he lies to its
// end. One that gets him up is not a loop (the scene waits for its end),
// stands him up by its end without a foot going into the grass, and hands
// on to a motion that keeps him standing. The falls reach the grass at the
// lying points the scene waits for; the get-ups start on the grass and
// stand him up; the wait for help (1456) stays sitting on the grass.
TEST_F(Catalogue, AnInjuredPlayerLiesOnTheGrass)
{
    anmManager* m = anmManager::instance();
    anmSkeleton* body = anmSkeleton::create(anmBodyBoneData());
    ASSERT_NE(body, nullptr);
    const auto y = [&](const anmMotion* r, std::int32_t frame, std::uint32_t bone) {
        return posedBone(body, r, float(frame) / 2.0f, bone).y;
    };
    const auto lies = [&](const anmMotion* r, std::int32_t frame) {
        const float pelvis = y(r, frame, 0), chest = y(r, frame, 9);
        EXPECT_GE(pelvis, 0.03f) << frame;
        EXPECT_LE(pelvis, 0.16f) << frame;
        EXPECT_GE(chest, 0.03f) << frame;
        EXPECT_LE(chest, 0.16f) << frame;
        EXPECT_LE(std::fabs(pelvis - chest), 0.05f) << frame;
        EXPECT_LE(y(r, frame, 16), 0.35f) << frame;  // the head down too
    };
    const auto feetAbove = [&](const anmMotion* r, std::int32_t from, std::int32_t to) {
        for (std::int32_t f = from; f <= to; ++f)
            for (std::uint32_t toe : {21u, 22u})
                EXPECT_GE(y(r, f, toe), -0.01f) << f;
    };
    const auto stands = [&](const anmMotion* r, std::int32_t frame) { EXPECT_GE(y(r, frame, 0), 0.9f) << frame; };
    struct Lying {
        std::uint32_t id;
        bool getsUp;
    };
    for (const Lying& l : {Lying{1365, true}, Lying{1400, true}, Lying{1424, true}, Lying{1429, true},
                           Lying{1462, true}, Lying{1449, false}, Lying{3187, false}, Lying{3192, false},
                           Lying{1734, false}}) {
        SCOPED_TRACE(l.id);
        const anmMotion* r = m->motion(l.id);
        ASSERT_NE(r, nullptr);
        const std::int32_t n = m->frames(l.id), a = r->startFrame(), b = r->rangeEnd();
        const anmMotion* next = m->motion(r->nextMotion());
        ASSERT_NE(next, nullptr);
        const std::int32_t nextFrame = std::int32_t(anmArcFrameAt(r->nextMotion(), float(r->nextTime()) / 10000.0f, false));
        if (l.getsUp) {
            EXPECT_FALSE(r->isFlagged());
            ASSERT_GT(b, a) << "a loop to lie in";
            EXPECT_GE(b - a, 60);
            EXPECT_LT(b, n);
            for (std::int32_t f = a; f <= b; ++f)
                lies(r, f);
            feetAbove(r, b, n);
            stands(r, n);
            stands(next, nextFrame);
        } else {
            for (std::int32_t f = 0; f <= n; ++f)
                lies(r, f);
            lies(next, nextFrame);
        }
    }
    // The falls at their lying points.
    for (const auto& [id, frame] : {std::pair{571u, 96}, std::pair{746u, 45}, std::pair{298u, 66}, std::pair{365u, 60}}) {
        SCOPED_TRACE(id);
        const anmMotion* r = m->motion(id);
        ASSERT_NE(r, nullptr);
        ASSERT_GT(m->frames(id), frame);
        EXPECT_LE(y(r, frame, 0), 0.2f);
        EXPECT_LE(y(r, frame, 9), 0.2f);
        stands(r, 0);
    }
    // The get-ups, and the wait for help.
    for (std::uint32_t id : {1450u, 1454u, 3179u, 3184u, 1456u}) {
        SCOPED_TRACE(id);
        const anmMotion* r = m->motion(id);
        ASSERT_NE(r, nullptr);
        const std::int32_t n = m->frames(id);
        EXPECT_FALSE(r->isFlagged());
        lies(r, 0);
        feetAbove(r, 0, n);
        if (id == 1456) {
            for (std::int32_t f = n / 2; f <= n; ++f) {
                EXPECT_LE(y(r, f, 0), 0.16f) << f;
                EXPECT_GE(y(r, f, 9), 0.35f) << f;  // sitting up
            }
        } else {
            stands(r, n);
        }
        if (r->rangeEnd() > r->startFrame()) {
            // He waits in the loop, sitting or on his feet.
            for (std::int32_t f : {r->startFrame(), r->rangeEnd()})
                EXPECT_EQ(y(r, f, 0) > 0.9f, id != 1456) << f;
        }
    }
    anmSkeleton::destroy(body);
}

// The build's data builder and this program each ran the generator: the
// blocks it makes now for a spread of ids are the very bytes in the built
// archives, entry by entry (an archive's table: count, 8, then offset, size
// and name for each entry).
TEST(CatalogueOutput, IsTheSameOnEveryRun)
{
    struct Range {
        const datagen::MotionFileBytes* archive;
        std::uint32_t first, last;
    };
    const Range ranges[] = {{&catalogue().common.at(5), 0, 483},
                            {&catalogue().common.at(4), 484, 967},
                            {&catalogue().common.at(2), 968, 1451},
                            {&catalogue().common.at(1), 1452, 1933},
                            {&catalogue().sets, 1934, 3418}};
    auto u32 = [](const datagen::MotionFileBytes& b, std::size_t at) {
        return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
               std::uint32_t(b[at + 3]) << 24;
    };
    int compared = 0;
    for (const Range& r : ranges) {
        const datagen::MotionFileBytes& a = *r.archive;
        ASSERT_GE(a.size(), 8u);
        ASSERT_EQ(u32(a, 0), r.last - r.first + 1);
        for (std::uint32_t id = r.first; id <= r.last; id += 17) {
            SCOPED_TRACE(id);
            const std::size_t field = 8 + 12 * std::size_t(id - r.first);
            ASSERT_LE(field + 8, a.size());
            const std::size_t at = u32(a, field), size = u32(a, field + 4);
            ASSERT_LE(at + size, a.size());
            const datagen::MotionFileBytes now = datagen::motionBlockOf(id);
            EXPECT_TRUE(std::equal(now.begin(), now.end(), a.begin() + std::ptrdiff_t(at), a.begin() + std::ptrdiff_t(at + size)));
            ++compared;
        }
    }
    EXPECT_GT(compared, 150);
}

// The data set the build made loads as the game loads it, at the boot and
// match load step.
class DefaultData : public klvtest::ImgFolderTest {
protected:
    void TearDown() override
    {
        anmManagerDestroy();
        anmArcUsers = 0;
        ImgFolderTest::TearDown();
    }
};

TEST_F(DefaultData, LoadsAtTheMatchLoadStepWithoutFailures)
{
    std::ifstream in(klvtest::defaultImgFolder() + "/cv_0.img", std::ios::binary);
    ASSERT_TRUE(in);
    std::ofstream out("img/cv_0.img", std::ios::binary);
    out << in.rdbuf();
    out.close();
    sysFileStart(sysFileControlGet());
    anmFirstArchive();
    ASSERT_TRUE(anmManagerExists());
    mainFlowServices services;
    services.animationLoad();
    anmArcAddUser();
    ASSERT_TRUE(klvtest::eventually([] { return anmArcAllReady(); }));
    anmManager* m = anmManager::instance();
    for (std::uint32_t s = 0; s < 4; ++s)
        EXPECT_FALSE(m->archive(s)->failed);
    for (std::uint32_t s = 0; s < 3; ++s)
        EXPECT_FALSE(m->partArchive(s)->failed);
    EXPECT_EQ(m->frames(0), datagen::motionPlan(0).frames);
    // Every set number serves the match and scene motions.
    for (std::uint32_t set : {8u, 116u, 202u, 229u}) {
        ASSERT_TRUE(klvtest::eventually([&] { return anmArcRequire(6, set) && anmArcLoadedSet(6) == set; }));
        EXPECT_FALSE(m->archive(6)->failed);
        EXPECT_NE(m->motion(3418), nullptr);
    }
    EXPECT_TRUE(anmManagerReleaseLoaded());
}

// The two pokes at the ball holder's feet (366, then 912) are timed by the
// run speed they need to bring the foot onto the ball at the key frame:
// the distance from the contact point to the ball over the motion's own
// travel up to that frame. Both must carry the poker in, at four fifths of
// the motion's base speed every frame up to the key frame; a poke that does
// not move could never be timed and would never start.
TEST_F(Catalogue, BothHolderPokesCarryThePokerToTheirKeyFrame)
{
    anmManager* m = anmManager::instance();
    for (std::uint32_t id : {366u, 912u}) {
        SCOPED_TRACE(id);
        const anmMotion* r = m->motion(id);
        ASSERT_NE(r, nullptr);
        const std::int32_t k = r->keyFrame();
        ASSERT_GT(k, 0);
        ASSERT_GT(r->baseSpeed(), 0u);
        zqVec4 t;
        anmArcRootTravel(&t, id, 0, k, 0, false);
        const float dist = std::sqrt(t.x * t.x + t.z * t.z);
        const float expected = 0.8f * float(r->baseSpeed()) * float(k);
        EXPECT_NEAR(dist, expected, 0.05f * expected);
    }
}

// The low poke (895) is started at a ball off to the poker's side: his run
// is set to carry the contact point (the tracked point at frame 0, clamped
// into the contact window) onto the ball, and the motion to reach its key
// there, where the touch takes the ball within reach of the point at that
// frame. So it is a foot touch whose window opens at the key and whose
// point holds the contact (0.3 m ahead, at the ball's height) from its
// first frame, and it travels up to the key (the lunge divides by that
// travel). After the touch the poker plays the ball on from frame 22 and,
// holding it, aims at it over the last 14 frames: both come after the key.
TEST_F(Catalogue, TheLowPokeIsTimedFromItsContactAndTravelsToIt)
{
    anmManager* m = anmManager::instance();
    const anmMotion* r = m->motion(895);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->classByte(), anmfmt::kClassDribbleTouch);
    EXPECT_EQ(r->trackedBone(), 70u);
    const std::int32_t k = r->keyFrame();
    ASSERT_GT(k, 0);
    EXPECT_EQ(r->windowFirst(), k);
    EXPECT_LT(k, 22);
    EXPECT_GT(m->frames(895), 22);
    EXPECT_LE(k, m->frames(895) - 14);
    const std::uint8_t* first = r->tableA(0);
    const std::uint8_t* atK = r->tableA(k / 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(atK, nullptr);
    EXPECT_NEAR(-s16(atK + 4) / 256.0f, 0.30f, 0.03f);
    EXPECT_NEAR(-s16(atK + 2) / 256.0f, 0.11f, 0.03f);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(s16(first + 2 * c), s16(atK + 2 * c)) << c;
    ASSERT_GT(r->baseSpeed(), 0u);
    zqVec4 t;
    anmArcRootTravel(&t, 895, 0, k, 0, false);
    EXPECT_GT(std::sqrt(t.x * t.x + t.z * t.z), 0.0f);
}

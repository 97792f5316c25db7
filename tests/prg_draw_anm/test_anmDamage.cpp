// Damaged motion data: generated motions with bytes changed at random
// places are bound and read through every accessor; nothing may read
// outside the block (the reads stay in a buffer of exactly the archive's
// size, so a stray read shows under the address checker and as nonsense
// here).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "prg/draw/anm/anmMotion.h"
#include "prg/system/utility/sysRelocate.h"
#include "tools/datagen/datagenMotion.h"
#include "tools/lib/klvMotionWriter.h"
#include "zq/zqAnimData.h"

namespace {

// Every accessor of a bound motion, summed so that nothing is optimised out.
double readAll(const anmMotion& m)
{
    double s = m.isFlagged() + m.kind() + m.blendFrames() + m.supportDefault() + m.startFrame() + m.recoverFrame() +
               m.releaseFrame() + m.rangeEnd() + m.rangeLimit() + m.keyFrame() + m.classByte() + m.windowFirst() +
               m.windowLast() + m.baseSpeed() + m.turnKind() + m.turnDegrees() + m.nextMotion() + m.motionId() +
               m.trackedBone() + m.isPlain();
    for (std::int32_t a = -1; a < 4; ++a) {
        const std::uint8_t* e[] = {m.frameRange(a), m.range(a), m.contact(a), m.tableA(a), m.point(a), m.tableB(a)};
        for (const std::uint8_t* p : e)
            if (p)
                s += p[0];
        s += m.effectFloat(a, 0) == m.effectFloat(a, 0) ? 1 : 0;
        s += m.effectFrame(a, 3) + m.effectByte(a, 1) + m.effectByte22(a) + m.effectFlag(a);
        s += m.subRangeFirst(a) + m.subRangeSecond(a) + m.subRangeThird(a) + m.boneListValue(a);
    }
    if (const zqAnimData* d = m.keyFrames())
        for (const zqAnimTrack& t : d->tracks)
            for (const zqAnimChannel& c : t.channels)
                for (float x : {0.0f, 3.5f, 1000.0f}) {
                    zqAnimSample r;
                    if (zqAnimSampleChannel(c, x, std::int32_t(x), &r))
                        s += r.target;
                }
    return s;
}

}  // namespace

TEST(AnmDamage, ChangedBytesNeverLeadOutsideTheArchive)
{
    std::vector<std::optional<klvtools::MotionBytes>> entries;
    for (std::uint32_t id : {0u, 10u, 113u, 308u, 877u, 2300u})
        entries.push_back(datagen::motionBlockOf(id));
    const klvtools::MotionBytes good = klvtools::motionArchive(entries);
    std::vector<std::size_t> starts;
    {
        std::vector<std::uint8_t> copy = good;
        sysRelocateHolder h;
        ASSERT_TRUE(sysRelocateBlock(copy.data(), copy.size(), &h));
        for (std::uint32_t i = 0; i < sysRelocateCount(&h); ++i)
            starts.push_back(std::size_t(static_cast<std::uint8_t*>(sysRelocateItem(&h, i)) - copy.data()));
    }
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    int bound = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes = good;
        const int changes = 1 + int(next() % 8);
        for (int c = 0; c < changes; ++c) {
            // Mostly in the header and tables of a motion, where the offsets
            // and counts are.
            const std::size_t at = (next() & 1) ? next() % bytes.size()
                                                : (starts[next() % starts.size()] + next() % 700) % bytes.size();
            bytes[at] = std::uint8_t(next());
        }
        sysRelocateHolder h;
        if (!sysRelocateBlock(bytes.data(), bytes.size(), &h))
            continue;
        for (std::uint32_t i = 0; i < sysRelocateCount(&h); ++i) {
            auto* item = static_cast<std::uint8_t*>(sysRelocateItem(&h, i));
            if (!item)
                continue;
            const std::size_t avail = bytes.size() - std::size_t(item - bytes.data());
            anmMotion* m = anmMotion::create(item, avail);
            if (!m)
                continue;
            m->setData(item, avail);
            EXPECT_FALSE(std::isnan(readAll(*m)));
            ++bound;
            delete m;
        }
    }
    EXPECT_GT(bound, 100);
}

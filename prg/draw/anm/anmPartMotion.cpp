/*
 * Drives three part tracks, 0 to 2, beside a main track, following a binary timeline that a motion
 * carries. setPartMotions ties each record to a timeline section and picks the entries covering
 * the main track's frame; step changes entries as the main time moves; evaluatePart and
 * overlayBody turn the result into poses. Layer 0 of a record chooses the motion its part track
 * plays, and the layers above are blended over that pose by weight. Entries are read in place, so
 * the timeline bytes must outlive the binding.
 */
#include "prg/draw/anm/anmPartMotion.h"

#include <utility>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPoseSet.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/anm/anmTrack.h"

namespace {

std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t get32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

void put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

// Entries are rows of 16-bit fields. Type 1 holds start, end, number and fade. Types 2 and 3 begin
// with number, start, end, lead and cap; type 2 goes on with blend mode and fade, while type 3
// keeps a peak weight in field 6 (in 1/10000) and its fade-in and fade-out in fields 7 and 8.
// Times are frames at the owner's rate.
std::uint32_t entrySize(std::uint32_t type) { return type == 1 ? 8 : type == 2 ? 16 : 18; }

// The stored data names no entry type, so it follows from the version and the layer's place. A
// wrong answer here shifts every later layer in readSection.
std::uint32_t layerType(std::uint32_t version, std::uint32_t layer)
{
    return version == anmTimelineOld ? 1 : layer == 0 ? 2 : 3;
}

// One section of a timeline of `size` bytes: the first entry and count of
// each of its usable layers.
struct Section {
    const std::uint8_t* base = nullptr;
    std::uint32_t layers = 0;
    const std::uint8_t* entries[anmPartLayers] = {};
    std::int32_t counts[anmPartLayers] = {};
};

Section readSection(const std::uint8_t* timeline, std::size_t size, std::uint32_t k, std::uint32_t version)
{
    Section s;
    // The three section offsets are 16-bit values at bytes 12, 14 and 16, so 18 bytes is the least
    // that lets any of them be read.
    if (!timeline || size < 18 || k > 2)
        return s;
    const std::size_t at = get16(timeline + 12 + 2 * k);
    if (at == 0 || at + 4 > size)
        return s;
    const std::uint8_t* sec = timeline + at;
    const std::size_t avail = size - at;
    const std::size_t entriesAt = get16(sec);
    const std::uint32_t declared = get16(sec + 2);
    const std::uint32_t layers = std::min<std::uint32_t>(declared, anmPartLayers);
    if (4 + 2 * std::size_t(layers) > avail)
        return s;
    s.base = sec;
    // Layers lie back to back from the section's entry offset. In a new timeline with counts 2 and
    // 3, layer 0 takes 2 x 16 = 32 bytes and layer 1 starts 32 bytes further on, taking 3 x 18 =
    // 54.
    std::size_t offset = entriesAt;
    for (std::uint32_t l = 0; l < layers; ++l) {
        const std::uint32_t n = get16(sec + 4 + 2 * l);
        const std::size_t bytes = std::size_t(n) * entrySize(layerType(version, l));
        // The offset is tested first so that the unsigned subtraction cannot wrap. Layers already
        // accepted stay usable.
        if (offset > avail || bytes > avail - offset)
            break;  // a layer that runs off the timeline ends the section
        s.entries[l] = sec + offset;
        s.counts[l] = std::int32_t(n);
        s.layers = l + 1;
        offset += bytes;
    }
    return s;
}

bool knownVersion(std::uint32_t v) { return v == anmTimelineOld || v == anmTimelineNew; }

const anmMotion* partMotion(std::uint32_t set, std::int32_t index, const char* name)
{
    const anmManager* m = anmManager::peek();
    const anmPartArchive* a = m ? m->partArchive(set) : nullptr;
    if (!a || index < 0)
        return nullptr;
    const anmPartItem* item = a->find(std::uint32_t(index), name);
    return item ? item->motion : nullptr;
}

}  // namespace

bool anmPartSetsReady()
{
    const anmManager* m = anmManager::peek();
    if (!m)
        return false;
    for (std::uint32_t k = 0; k < 3; ++k) {
        const anmPartArchive* a = m->partArchive(k);
        if (!a || !a->loaded || a->failed)
            return false;
    }
    return true;
}

// Puts the entries of each layer in order of start frame and rewrites each end as the next entry's
// start, the last as 10000. Starts of 40, 0 and 15 become 0-15, 15-40 and 40-10000, so no frame
// between them is left uncovered. It changes the bytes in place, so it belongs before any layer is
// bound to them. Other versions are left as they are.
void anmSortTimeline(std::uint8_t* timeline, std::size_t size)
{
    if (!timeline || size < 18 || get32(timeline) != anmTimelineOld)
        return;
    for (std::uint32_t k = 0; k < 3; ++k) {
        const Section s = readSection(timeline, size, k, anmTimelineOld);
        for (std::uint32_t l = 0; l < s.layers; ++l) {
            const std::int32_t n = s.counts[l];
            if (n <= 0)
                continue;
            std::uint8_t* first = const_cast<std::uint8_t*>(s.entries[l]);
            std::vector<std::array<std::uint8_t, 8>> items(static_cast<std::size_t>(n));
            for (std::int32_t i = 0; i < n; ++i)
                std::copy_n(first + 8 * i, 8, items[std::size_t(i)].begin());
            // The sort is stable, so entries with equal starts keep their stored order; all but
            // the last of them end up with an empty range that no frame matches.
            std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
                return get16(a.data()) < get16(b.data());
            });
            for (std::int32_t i = 0; i < n; ++i) {
                auto& e = items[std::size_t(i)];
                put16(e.data() + 2, i + 1 < n ? get16(items[static_cast<std::size_t>(i) + 1].data()) : std::uint16_t(10000));
                std::copy_n(e.begin(), 8, first + 8 * i);
            }
        }
    }
}

// ---------------------------------------------------------------- layer

const std::uint8_t* anmPartLayer::entryAt(std::int32_t i) const
{
    return entries && i >= 0 && i < count ? entries + std::size_t(i) * entrySize(type) : nullptr;
}

std::uint16_t anmPartLayer::field(std::uint32_t k) const { return entry ? get16(entry + 2 * k) : 0; }
std::int32_t anmPartLayer::start() const { return field(type == 1 ? 0 : 1); }
std::int32_t anmPartLayer::end() const { return field(type == 1 ? 1 : 2); }
std::int32_t anmPartLayer::number() const { return field(type == 1 ? 2 : 0); }

// Leaves entries, count and type as they were. A layer that was only reset is kept out of use by
// the record's layerCount, not by its own fields.
void anmPartLayer::reset()
{
    entry = nullptr;
    index = -1;
    motion = nullptr;
    motionNumber = 0;
    mirrorToggle = 0;
    speed = 0.0f;
    weightLimit = 1.0f;
}

float anmPartLayer::leadTime() const
{
    const float e = 1.0f / owner->rate;
    return type == 1 || !entry ? 0.0f : float(field(3)) * e;
}

float anmPartLayer::capTime() const
{
    const float e = 1.0f / owner->rate;
    return type == 1 || !entry ? 9999.0f * e : float(field(4)) * e;
}

// Maps main time to time in the entry's motion: the entry's start frame lands on the lead, not on
// zero. With start 30, lead 6 and a rate of 30, a main time of 1.0 s gives 0.2 s. Only the upper
// end is limited here; stepRecord applies the lower one.
float anmPartLayer::motionTime(float t) const
{
    const float e = 1.0f / owner->rate;
    const float lead = type == 1 ? 0.0f : float(field(3));
    const float v = t - (float(start()) - lead) * e;
    return std::min(v, capTime());
}

float anmPartLayer::fadeTime() const
{
    if (!entry)
        return 1.0f / 3.0f;
    const float e = 1.0f / owner->rate;
    float f = 0.0f;
    if (type == 1)
        f = float(field(3)) * e;
    else if (type == 2)
        f = float(field(6)) * e;
    return std::max(f, 0.1f);
}

std::int16_t anmPartLayer::blendMode() const { return type == 2 && entry && field(5) == 1 ? 1 : 2; }

// The ramps begin one frame before the start and finish one frame after the end, so the weight is
// already above zero on the start frame itself. For an old entry from 10 to 20 the weight rises
// over frames 9 to 13 and falls over 17 to 21.
float anmPartLayer::weight(float t, bool capped) const
{
    if (!entry)
        return 0.0f;
    const float e = 1.0f / owner->rate;
    const float s = float(start() - 1) * e;
    const float E = float(end() + 1) * e;
    float fi, fo;
    if (owner->version() == anmTimelineOld) {
        fi = fo = 4.0f * e;
    } else if (type == 1) {
        fi = fo = float(field(3)) * e;
    } else if (type == 2) {
        fi = fo = float(field(6)) * e;
    } else {
        fi = float(field(7)) * e;
        fo = float(field(8)) * e;
    }
    // Fades longer than the entry are shrunk in proportion so that they meet instead of crossing.
    // An old entry from 10 to 12 spans frames 9 to 13, so its two 4-frame fades become 2 frames
    // each and meet at 11.
    if (fi + fo > E - s && fi + fo > 0.0f) {
        const float k = (E - s) / (fi + fo);
        fi *= k;
        fo *= k;
    }
    float r = 1.0f;
    if (t <= s + fi)
        r = fi > 0.0f ? (t - s) / fi : (t < s ? 0.0f : 1.0f);
    else if (t >= E - fo)
        r = fo > 0.0f ? (E - t) / fo : (t > E ? 0.0f : 1.0f);
    if (capped && r > weightLimit)
        r = weightLimit;
    // Written as a negated comparison so that a NaN weight also becomes 0.
    if (!(r > 0.0f))
        r = 0.0f;
    if (r > 1.0f)
        r = 1.0f;
    const float peak = type == 3 ? float(field(6)) / 10000.0f : 1.0f;
    return r * peak;
}

// Layer 0 and the layers above number their motions differently. In layer 0, 0 means none, 1 the
// timeline owner's own part motion, and n from 2 up archive item n - 2. Above it, 0 means the own
// motion and n archive item n - 1. Nothing is found, not even an own motion, unless all three
// archives exist.
const anmMotion* anmPartLayer::lookup(std::int32_t n, std::uint8_t* toggle) const
{
    const anmManager* m = anmManager::peek();
    if (!m || !m->partArchive(0) || !m->partArchive(1) || !m->partArchive(2))
        return nullptr;
    static const char* const names[3] = {"FAC", "HDL", "HDR"};
    const char* own = names[part];
    auto ownMotion = [&]() -> const anmMotion* {
        const anmMotion* t = owner->timelineOwner();
        const anmPartItem* item = t ? anmPartSetFind(t->timelineParts(), own) : nullptr;
        return item ? item->motion : nullptr;
    };
    if (level == 0) {
        if (n <= 0)
            return nullptr;
        if (n == 1)
            return ownMotion();
        if (part == 0) {
            // Part 0 falls back to the first archive item when the numbered one is absent.
            const anmMotion* r = partMotion(0, n - 2, "FAC");
            return r ? r : partMotion(0, 0, "FAC");
        }
        const anmMotion* r = partMotion(2, n - 2, own);
        if (r)
            return r;
        // Parts 1 and 2 can borrow each other's motion. The toggle is flipped only when the
        // borrowed one is found, and the caller then plays it mirrored.
        r = partMotion(2, n - 2, names[part == 1 ? 2 : 1]);
        if (r && toggle)
            *toggle ^= 1;
        return r;
    }
    if (n <= 0)
        return ownMotion();
    const std::uint32_t set = part == 0 ? 1 : 2;
    return partMotion(set, n == 1 ? 0 : n - 1, own);
}

void anmPartLayer::select(std::int32_t i)
{
    entry = entryAt(i);
    index = entry ? i : -1;
    mirrorToggle = 0;
    // A stored number of 0 gives way to the layer's default. The result can still be 0, which
    // lookup reads according to the layer's level.
    std::int32_t n = number();
    if (n == 0)
        n = std::max(defaultNumber, 0);
    motionNumber = n;
    motion = lookup(n, &mirrorToggle);
    speed = 1.0f;
    if (type == 1 && entry) {
        // A type 1 entry stretches its motion over its whole range: a 1 s motion in a 60-frame
        // entry at rate 30 runs at speed 0.5. The speed is applied where upper layers are
        // overlaid; the part track of layer 0 is started without it.
        const float span = float(end() - start()) / owner->rate;
        const float len = anmMotionLength(motion);
        speed = span > 0.0f && len > 0.0f ? len / span : 1.0f;
    }
}

void anmPartLayer::bind(const anmTrack& main, const std::uint8_t* list, std::int32_t n, std::uint32_t entryType)
{
    reset();
    entries = list;
    count = list ? n : 0;
    type = entryType;
    if (count <= 0)
        return;
    const float ft = main.time * owner->rate;
    // Converting a float outside the integer's range is undefined, so the frame is limited first,
    // and a non-finite time counts as frame 0.
    const std::int32_t f = std::isfinite(ft) ? std::int32_t(std::max(std::min(ft, 1.0e9f), -1.0e9f)) : 0;
    // When no entry covers the frame, the last one is used, so a bound layer with entries always
    // has a current entry.
    std::int32_t found = count - 1;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t* e = entryAt(i);
        const std::int32_t s = get16(e + (type == 1 ? 0 : 2)), en = get16(e + (type == 1 ? 2 : 4));
        if (s <= f && f < en) {
            found = i;
            break;
        }
    }
    // A fresh binding limits the weight to 0.3; advance raises the limit by 1 per 0.1 s, so full
    // weight is allowed after about 0.07 s. Only evaluatePart asks for this limit.
    weightLimit = 0.3f;
    select(found);
}

// Returns true only when the layer moved to another entry. The search starts beside the current
// entry in the direction of play and wraps round, testing the current one last. When no entry
// covers the frame, the current one stays selected.
bool anmPartLayer::advance(const anmTrack& main, float dt)
{
    weightLimit = std::min(weightLimit + std::fabs(dt) / 0.1f, 1.0f);
    if (count <= 0)
        return false;
    const float ft = main.time * owner->rate;
    const std::int32_t f = std::isfinite(ft) ? std::int32_t(std::max(std::min(ft, 1.0e9f), -1.0e9f)) : 0;
    const std::int32_t dir = dt < 0.0f ? -1 : 1;
    std::int32_t i = index;
    for (std::int32_t step = 0; step < count; ++step) {
        i += dir;
        if (i >= count)
            i = 0;
        if (i < 0)
            i = count - 1;
        const std::uint8_t* e = entryAt(i);
        const std::int32_t s = get16(e + (type == 1 ? 0 : 2)), en = get16(e + (type == 1 ? 2 : 4));
        if (s <= f && f < en) {
            if (i == index)
                return false;
            select(i);
            return true;
        }
    }
    return false;
}

// ----------------------------------------------------------------- info

anmPartInfo::anmPartInfo()
{
    for (std::uint32_t k = 0; k < 3; ++k) {
        for (std::uint32_t l = 0; l < anmPartLayers; ++l) {
            anmPartLayer& layer = records[k].layers[l];
            layer.owner = this;
            layer.part = k;
            layer.level = l;
        }
    }
}

// The records keep their layer counts and entry pointers. The null timeline_ is what stops step,
// overlayBody and evaluatePart from using them.
void anmPartInfo::clear()
{
    owner_ = nullptr;
    timeline_ = nullptr;
    size_ = 0;
    version_ = 0;
    for (anmPartRecord& r : records)
        r.section = nullptr;
    rate = 30.0f;
}

void anmPartInfo::startDefault(std::uint32_t k, anmTrack& part, const anmTrack& main, float blend)
{
    anmPartLayer& l0 = records[k].layers[0];
    std::uint8_t toggle = 0;
    const anmMotion* m = l0.lookup(l0.defaultNumber, &toggle);
    part.start(m, main.time, toggle != 0, blend, anmTrack::kBlendFrozen, false, 1.0f / 60.0f);
    part.flags |= anmTrack::kHold;
}

// Binds record k to section `from`, which differs from k when the main track is mirrored. The
// layers still look up motions for part k, so only the timing and numbers are exchanged.
void anmPartInfo::bindRecord(std::uint32_t k, std::uint32_t from, anmTrack& part, const anmTrack& main, bool keep)
{
    anmPartRecord& r = records[k];
    const Section s = readSection(timeline_, size_, from, version_);
    // This has to be compared before r.section is overwritten below. Two absent sections also
    // count as equal.
    if (keep && s.base == r.section)
        part.flags |= anmTrack::kUseSpare;
    r.section = s.base;
    r.layerCount = s.layers;
    for (std::uint32_t l = 0; l < anmPartLayers; ++l) {
        if (l < s.layers)
            r.layers[l].bind(main, s.entries[l], s.counts[l], layerType(version_, l));
        else
            r.layers[l].reset();
    }
    anmPartLayer& l0 = r.layers[0];
    if (r.layerCount > 0 && l0.motion) {
        // With `keep` the fade is cut to at most 0.1 s, and when the main track is not blending
        // the part switches at once.
        float blend = l0.fadeTime();
        if (keep && blend > 0.1f)
            blend = 0.1f;
        if (main.blendLeft <= 0)
            blend = 0.0f;
        part.start(l0.motion, l0.motionTime(main.time), l0.mirrorToggle != 0, blend, l0.blendMode(), false,
                   1.0f / 60.0f);
        if (version_ != anmTimelineOld)
            part.flags |= anmTrack::kHold;
        r.lastNumber = l0.motionNumber;
    } else {
        startDefault(k, part, main, 1.0f / 3.0f);
    }
}

// Does nothing until all three part archives are loaded, so the tracks and the earlier binding
// stay as they were and the caller has to call again later.
void anmPartInfo::setPartMotions(anmTrack* parts, const anmMotion* timelineOwner, const anmTrack& main, bool keep)
{
    if (!parts || !anmPartSetsReady())
        return;
    const std::uint8_t* t = timelineOwner ? timelineOwner->timeline() : nullptr;
    const std::size_t size = timelineOwner ? timelineOwner->timelineBytes() : 0;
    // A timeline of an unknown version is no timeline: its entries cannot be
    // told apart safely.
    if (!t || size < 18 || !knownVersion(get32(t))) {
        clear();
        for (std::uint32_t k = 0; k < 3; ++k)
            startDefault(k, parts[k], main, main.blendLeft > 0 ? 1.0f / 3.0f : 0.0f);
        return;
    }
    // These must be set before bindRecord, which reads the timeline through them and whose layers
    // ask the owner for its version and motions.
    owner_ = timelineOwner;
    timeline_ = t;
    size_ = size;
    version_ = get32(t);
    for (std::uint32_t k = 0; k < 3; ++k) {
        std::uint32_t from = k;
        if (main.mirrored() && k != 0)
            from = k == 1 ? 2 : 1;
        bindRecord(k, from, parts[k], main, keep);
        if (!parts[k].motion)
            startDefault(k, parts[k], main, main.blendLeft > 0 ? 1.0f / 3.0f : 0.0f);
    }
}

void anmPartInfo::stepRecord(std::uint32_t k, anmTrack& part, const anmTrack& main, float dt)
{
    anmPartRecord& r = records[k];
    anmPartLayer& l0 = r.layers[0];
    if (dt != 0.0f && r.layerCount > 0 && l0.advance(main, dt)) {
        part.start(l0.motion, l0.motionTime(main.time), l0.mirrorToggle != 0, l0.fadeTime(), l0.blendMode(), false,
                   1.0f / 60.0f);
        part.flags |= anmTrack::kUseSpare;
        if (version_ != anmTimelineOld)
            part.flags |= anmTrack::kHold;
        r.lastNumber = l0.motionNumber;
    }
    bool stayed = false;
    for (std::uint32_t l = 1; l < r.layerCount; ++l)
        if (!r.layers[l].advance(main, dt))
            stayed = true;
    // The flag outlasts a nonzero step only if at least one upper layer kept its entry. A record
    // with no upper layers counts as having none that stayed.
    if (!(dt == 0.0f || stayed))
        part.flags &= std::uint16_t(~anmTrack::kUseSpare);
    part.advance(dt, 0);
    // For a new timeline the part's own clock is overridden after its advance: the time is derived
    // afresh from the main track, so the part follows jumps and reversals of the main time. An old
    // timeline leaves the part running on its own clock.
    if (version_ != anmTimelineOld && r.layerCount > 0 && l0.entry) {
        float t = l0.motionTime(main.time);
        if (t < l0.leadTime()) {
            t = l0.leadTime();
            part.flags &= std::uint16_t(~anmTrack::kEnded);
        }
        // motionTime has already cut the time at the cap, so this applies only when the lead lies
        // beyond the cap; the cap then wins.
        if (t > l0.capTime()) {
            t = l0.capTime();
            part.flags &= std::uint16_t(~anmTrack::kEnded);
        }
        part.time = t;
    }
}

void anmPartInfo::step(anmTrack* parts, const anmTrack& main, float dt)
{
    if (!parts)
        return;
    // Without a timeline the parts simply run on by dt, independent of the main time.
    if (!timeline_) {
        for (std::uint32_t k = 0; k < 3; ++k)
            parts[k].advance(dt, 0);
        return;
    }
    for (std::uint32_t k = 3; k-- > 0;)
        stepRecord(k, parts[k], main, dt);
}

// Samples the part's motion at the main track's time, not at the part's own, and overlays the
// upper layers without the limit that follows a binding.
void anmPartInfo::overlayBody(std::uint32_t k, anmPoseSet& set, std::uint32_t slot, const anmTrack& part,
                              const anmTrack& main, const anmSkeleton* skeleton)
{
    if (k > 2)
        return;
    set.invalidate();
    set.sampleMotion(part.motion, slot, skeleton, part.mirrored(), main.time, nullptr);
    if (!timeline_)
        return;
    const anmPartRecord& r = records[k];
    for (std::uint32_t l = 1; l < r.layerCount; ++l) {
        const anmPartLayer& layer = r.layers[l];
        if (!layer.entry || !layer.motion)
            continue;
        set.overlayBuffer(slot, layer.motion, layer.motionTime(main.time) * layer.speed, layer.mirrorToggle != 0,
                          layer.weight(main.time, false), skeleton);
    }
}

// Builds the pose from the part track itself, including its blend, then adds the upper layers in
// slot 1, the slot the skeleton is posed from. With a subset skeleton the sampling is done on the
// subset; the pose is carried over through the map only when both map and subset are given.
void anmPartInfo::evaluatePart(std::uint32_t k, anmPoseSet& set, anmTrack& part, const anmTrack& main,
                               anmSkeleton* skeleton, anmSkeleton* subset, const std::int32_t* map,
                               std::uint32_t mapCount)
{
    if (k > 2 || !skeleton)
        return;
    anmSkeleton* sampling = subset ? subset : skeleton;
    set.invalidate();
    set.live = false;
    if (!set.evaluateTrack(part, skeleton, sampling, nullptr))
        return;
    if (timeline_) {
        set.copyBuffer(3, 1);
        const anmPartRecord& r = records[k];
        for (std::uint32_t l = 1; l < r.layerCount; ++l) {
            const anmPartLayer& layer = r.layers[l];
            if (!layer.entry || !layer.motion)
                continue;
            set.overlayBuffer(1, layer.motion, layer.motionTime(main.time) * layer.speed, layer.mirrorToggle != 0,
                              layer.weight(main.time, true), sampling);
        }
    }
    if (map && subset)
        skeleton->applyPoseRemapped(set.channelFlags(), std::as_const(set).poses(1), mapCount, map, subset, nullptr);
    else
        skeleton->applyPose(set.channelFlags(), std::as_const(set).poses(1), set.boneCount(), nullptr);
}

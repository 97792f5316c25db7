// The crowd's stands: the layout read through checked offsets, the seating
// groups with their three staggered lines a row, the runs of 2 m cells and
// the random spot query.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "prg/draw/st/stCrowd.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPackView.h"

// Turns the crowd layout into stands ready to draw. bind() checks the offsets and counts, and
// stAudiCrowd::build() relies on that when it reads a stand's records, makes a group of each and
// lets the group lay out its lines and runs. The groups then go into a quad tree, whose root and
// four children become the blocks that build their meshes from those lines. Spot queries draw from
// the one random state here, so the order of calls to it decides their results.
sysRandomState gStAudiRandom = sysRandomSeeded(5489u);

void stAudiRandomSeed(std::uint32_t stadiumNo) { sysRandomSeed(&gStAudiRandom, 5489u + stadiumNo); }

namespace {

zqVec3 add(const zqVec3& a, const zqVec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
zqVec3 sub(const zqVec3& a, const zqVec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
zqVec3 mul(const zqVec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float length(const zqVec3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
zqVec3 normalised(const zqVec3& a)
{
    // A vector without length gives zero and not a division by zero, so two equal points lead to a
    // zero direction.
    const float l = length(a);
    return l > 0.0f ? mul(a, 1.0f / l) : zqVec3{0.0f, 0.0f, 0.0f};
}

void writeLe16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = std::uint8_t(v & 0xFF);
    p[1] = std::uint8_t(v >> 8);
}

// Jitter j added to each channel of a colour (truncated first); the colour
// unchanged when any channel would leave 0..255.
zqVec3 jittered(const zqVec3& c, std::int32_t j)
{
    // With j = 4, (250, 100, 3) becomes (254, 104, 7). With j = -4 blue would be -1, so the whole
    // colour is returned as it came, which keeps the hue from shifting.
    const std::int32_t r = std::int32_t(c.x) + j, g = std::int32_t(c.y) + j, b = std::int32_t(c.z) + j;
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
        return c;
    return {float(r), float(g), float(b)};
}

}  // namespace

// ---- layout -------------------------------------------------------------------------------

bool stAudiLayout::bind(const std::uint8_t* data, std::size_t size)
{
    // Works on its own copy, so the caller's block need not outlive the call; null data gives an
    // empty copy, which the size check refuses.
    bytes.assign(data, data != nullptr ? data + size : data);
    // Entries from an earlier bind point into the old bytes and must go before any early return.
    for (auto& e : entry)
        e = nullptr;
    refused = 0;
    if (bytes.size() < kStAudiLayoutHeader) {
        std::fprintf(stderr, "crowd: the crowd data (%zu bytes) is shorter than its header\n", bytes.size());
        refused = kStAudiStands;
        return false;
    }
    for (std::uint32_t k = 0; k < kStAudiStands; ++k) {
        const std::uint32_t offset = stRead32(bytes.data() + 4 * k);
        // Offset 0 means the layout has no such stand; it isn't counted as refused.
        if (offset == 0)
            continue;
        // Summed in 64 bits: in 32 bits an offset near the top of the range would wrap to a small
        // number and pass. The group count is read only once the header is known to fit.
        const std::uint64_t end = std::uint64_t(offset) + kStAudiStandHeader;
        bool ok = end <= bytes.size();
        if (ok) {
            const std::uint32_t count = stRead32(bytes.data() + offset);
            ok = end + std::uint64_t(count) * kStAudiGroupBytes <= bytes.size();
        }
        if (!ok) {
            std::fprintf(stderr, "crowd: stand entry %u refused: its offset or group count runs past the block\n", k);
            ++refused;
            continue;
        }
        entry[k] = bytes.data() + offset;
    }
    return refused == 0;
}

// ---- runs and lines -----------------------------------------------------------------------

zqVec3 stAudiLineRun::cellCentre(std::int32_t i) const { return add(billboardOrigin, mul(direction, 2.0f * float(i))); }
zqVec3 stAudiLineRun::cellGround(std::int32_t i) const { return add(modelOrigin, mul(direction, 2.0f * float(i))); }
zqVec3 stAudiLineRun::cellColour(std::int32_t i) const
{
    // The step is i / cells, so the last cell stops short of the end colour: four cells take 0,
    // 0.25, 0.5 and 0.75 of the way.
    return cells > 0 ? add(startColour, mul(colourDelta, float(i) / float(cells))) : startColour;
}

void stAudiLine::randomPoint(zqVec3* position, std::uint8_t* colour) const
{
    // A line without runs leaves position and colour untouched.
    if (runs.empty())
        return;
    const stAudiLineRun& r = runs[sysRandomBelow(&gStAudiRandom, std::uint32_t(runs.size()))];
    const float t = sysRandomFloat(&gStAudiRandom);
    if (position != nullptr)
        *position = add(r.start, mul(r.direction, t));
    if (colour != nullptr) {
        const zqVec3 c = add(r.startColour, mul(r.colourDelta, t));
        colour[0] = std::uint8_t(std::int32_t(c.x));
        colour[1] = std::uint8_t(std::int32_t(c.y));
        colour[2] = std::uint8_t(std::int32_t(c.z));
        colour[3] = 255;
    }
}

// ---- groups -------------------------------------------------------------------------------

std::uint16_t stAudiGroup::spotFlags() const { return stRead16(record + 12); }
std::uint16_t stAudiGroup::spotUsed() const { return stRead16(record + 14); }
// The mark is written into the layout record itself, so the record must stay writable and outlive
// the group.
void stAudiGroup::setSpotUsed(std::uint16_t bits) { writeLe16(record + 14, bits); }

stAudiGroup* stAudiGroup::create(std::uint8_t* record, std::int32_t, std::int32_t groupIndex,
                                 const stAudiBuildParams& params)
{
    auto* g = new stAudiGroup();
    g->record = record;
    g->index = groupIndex;
    g->type = record[0];
    g->rows = record[1];
    g->basePercent = record[2];
    g->extraFill = record[3];
    g->facing[0] = stReadFloat(record + 4);
    g->facing[1] = stReadFloat(record + 8);
    for (int k = 0; k < 4; ++k) {
        g->corner[k] = {stReadFloat(record + 16 + 12 * k), stReadFloat(record + 20 + 12 * k),
                        stReadFloat(record + 24 + 12 * k)};
        std::memcpy(g->colour[k], record + 64 + 4 * k, 4);
        g->item.corners[k][0] = g->corner[k].x;
        g->item.corners[k][1] = g->corner[k].y;
        g->item.corners[k][2] = g->corner[k].z;
    }
    // The item lives inside the group and points back to it. The quad tree links these items, so a
    // group must not be deleted before the tree.
    g->item.group = g;
    zqVec3 sum{0.0f, 0.0f, 0.0f};
    for (const zqVec3& c : g->corner)
        sum = add(sum, c);
    g->centroid[0] = sum.x * 0.25f;
    g->centroid[1] = sum.y * 0.25f;
    g->centroid[2] = sum.z * 0.25f;
    g->centroid[3] = 1.0f;
    // Rounding can push the stored value slightly past 1, for which acos has no result. The angle
    // runs from 0 to pi, and the sign of the other component then chooses the side.
    const float fz = std::fmax(-1.0f, std::fmin(1.0f, g->facing[1]));
    g->facingAngle = std::acos(fz);
    if (g->facing[0] < 0.0f)
        g->facingAngle = -g->facingAngle;
    g->lineCapacity = std::uint16_t(g->rows * 3);
    // Room for three lines a row. buildLines() may skip some, so walks must stop at lineCount; the
    // entries behind it are empty.
    g->lines.assign(g->lineCapacity, stAudiLine{});
    g->buildLines(params);
    return g;
}

// Lays rows from the edge between corners 2 and 3 towards the one between 0 and 1. Each j gives at
// most one line, which keeps lineCount within lineCapacity.
void stAudiGroup::buildLines(const stAudiBuildParams& params)
{
    const zqVec3& p0 = corner[0];
    const zqVec3& p1 = corner[1];
    const zqVec3& p2 = corner[2];
    const zqVec3& p3 = corner[3];
    auto colourOf = [this](int k) { return zqVec3{float(colour[k][0]), float(colour[k][1]), float(colour[k][2])}; };
    const zqVec3 c0 = colourOf(0), c1 = colourOf(1), c2 = colourOf(2), c3 = colourOf(3);
    for (std::uint32_t j = 0; j < lineCapacity; ++j) {
        const std::uint32_t r = j / 3, s = j % 3;
        std::int32_t kind = params.baseKind;
        std::uint32_t fillIndex = 0;
        // With basePercent 70, draws 0 to 69 keep the base kind and 70 to 99 take the second kind
        // with its own fill. The draw comes before any skip, so it is made for each line.
        if (sysRandomBelow(params.random, 100) >= basePercent) {
            kind = params.baseKind + 2;
            fillIndex = 1;
        }
        const std::uint32_t fillPercent = params.fill[fillIndex];
        if (fillPercent == 0)
            continue;
        // Four rows give 0.001, 0.25, 0.5 and 0.75: the first is moved just off the edge, and the
        // far edge itself gets no row.
        float t = float(r) / float(rows);
        if (std::fabs(t) < 0.00001f)
            t = 0.001f;
        zqVec3 offA = mul(sub(p0, p2), t);
        const zqVec3 offB = mul(sub(p1, p3), t);
        const zqVec3 across = sub(offB, offA);
        // Between parallel sides the two offsets are equal and their difference has no direction,
        // so the edge from corner 2 to corner 3 is used.
        const zqVec3 d = across.x * across.x + across.y * across.y + across.z * across.z <= 0.1f
                             ? normalised(sub(p3, p2))
                             : normalised(across);
        // The three lines of a row start 0, 4/3 and 2/3 m along, a third of a cell apart, so their
        // people fill each other's gaps. The small shift against the facing gives each its own
        // depth. Only the start moves; the end stays.
        if (s == 1) {
            offA.x -= 0.02f * facing[0];
            offA.z -= 0.02f * facing[1];
            offA = add(offA, mul(d, 2.0f * 2.0f / 3.0f));
        } else if (s == 2) {
            offA.x -= 0.01f * facing[0];
            offA.z -= 0.01f * facing[1];
            offA = add(offA, mul(d, 1.0f * 2.0f / 3.0f));
        }
        const zqVec3 start = add(p2, offA), end = add(p3, offB);
        const zqVec3 cs = add(c2, mul(sub(c0, c2), t)), ce = add(c3, mul(sub(c1, c3), t));
        float f = 1.0f;
        // The group's extra closes part of what is left to full: 60 percent with an extra of 100
        // gives 0.6 + 0.1 * 0.4 = 0.64.
        if (fillPercent != 100)
            f = std::fmin(1.0f, float(fillPercent) * 0.01f +
                                    float(extraFill) * 0.001f * (1.0f - float(fillPercent) * 0.01f));
        const float len = length(sub(end, start));
        const float filled = len * f;
        // Too short for one person: the line is left out and takes no entry.
        if (filled < kStAudiCell)
            continue;
        buildLine(start, end, cs, ce, len, filled, kind, params.random);
    }
}

void stAudiGroup::buildLine(const zqVec3& s, const zqVec3& e, const zqVec3& cs, const zqVec3& ce, float len,
                            float filled, std::int32_t kind, sysRandomState* random)
{
    stAudiLine& line = lines[lineCount++];
    line.ribbonOnly = type == 2 ? 1 : 0;
    std::int32_t n = std::int32_t(filled / kStAudiCell);
    if (n < 1)
        n = 1;
    // The whole cells left over give the run room to slide. On 21 m with 13 m filled, n is 6 and
    // empty is 4, so the run starts 0, 2, 4, 6 or 8 m along, plus up to 0.4 m.
    std::int32_t empty = std::int32_t(len / kStAudiCell) - n;
    if (empty < 0)
        empty = 0;
    const zqVec3 dir = normalised(sub(e, s));
    const float v = sysRandomFloat(random);
    const float o = float(sysRandomBelow(random, std::uint32_t(empty) + 1u)) * kStAudiCell + 0.4f * v;
    const zqVec3 runStart = add(s, mul(dir, o));
    const zqVec3 runEnd = add(runStart, mul(dir, float(n) * kStAudiCell));
    const std::int32_t variant = std::int32_t(sysRandomBelow(random, 10000) & 7u);

    stAudiLineRun run;
    run.start = runStart;
    // Each end sinks by its own amount of up to half a metre, so the run may tilt; the direction
    // is taken afterwards to follow the lowered ends.
    run.start.y -= 0.5f * sysRandomFloat(random);
    run.end = runEnd;
    run.end.y -= 0.5f * sysRandomFloat(random);
    run.direction = normalised(sub(run.end, run.start));
    // Gives -3 to 4. Both ends use the same j, so the run gets lighter or darker as a whole.
    const std::int32_t j = 4 - std::int32_t(sysRandomNext(random) & 7u);
    run.startColour = jittered(cs, j);
    run.endColour = jittered(ce, j);
    run.colourDelta = sub(run.endColour, run.startColour);
    // The direction has length 1, half a cell, which puts cell 0 at the middle of its 2 m. The
    // billboard's centre is raised 1 m because it reaches 1 m up and down; models stand on the
    // ground point.
    run.billboardOrigin = add(add(run.start, run.direction), zqVec3{0.0f, 1.0f, 0.0f});
    run.modelOrigin = add(run.start, run.direction);
    run.cells = n;
    run.kind = kind;
    run.variant = variant;
    run.tall = kind >= 2 ? 1 : 0;
    line.cells = n;
    line.runCount = 1;
    line.runs.assign(1, run);
}

// ---- stands -------------------------------------------------------------------------------

std::int32_t stAudiCrowd::baseKindOf(std::int32_t stand) { return stand == 2 || stand == 6 ? 0 : 1; }

stAudiCrowd::~stAudiCrowd() { reset(); }

void stAudiCrowd::reset()
{
    // Blocks point to tree nodes and the tree links items inside the groups, so they go in this
    // order. The pointers are cleared, which lets reset() run again.
    for (stAudiBlock*& b : blocks) {
        delete b;
        b = nullptr;
    }
    stQuadTree::destroy(tree);
    tree = nullptr;
    for (stAudiGroup*& g : groups) {
        delete g;
        g = nullptr;
    }
    groupCount = 0;
    totalRows = 0;
    visibleBlocks = 0;
}

// Reads the group count at byte 0, the box's centre at 4 and its half size at 16, then the group
// records. Needs a block that bind() accepted and an empty stand, as it overwrites tree and blocks
// without deleting them.
void stAudiCrowd::build(std::uint8_t* block, std::int32_t stand, const stAudiBuildParams& given,
                        std::uint32_t options)
{
    float centre[3], half[3];
    for (int k = 0; k < 3; ++k) {
        centre[k] = stReadFloat(block + 4 + 4 * k);
        half[k] = stReadFloat(block + 16 + 4 * k);
    }
    tree = stQuadTree::create(centre, half, stand);
    stAudiBuildParams params = given;
    params.baseKind = baseKindOf(stand);
    const std::uint32_t count = stRead32(block);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t* record = block + kStAudiStandHeader + std::size_t(i) * kStAudiGroupBytes;
        // A group over the limits is passed over, not the end of the loop: a later one with fewer
        // rows may still fit. The group keeps its record number i, which can then differ from its
        // place in groups.
        if (groupCount >= std::int32_t(kStAudiMaxGroups) || totalRows + record[1] > kStAudiMaxRows)
            continue;
        groups[groupCount++] = stAudiGroup::create(record, stand, std::int32_t(i), params);
        totalRows += record[1];
    }
    // The items must be in the tree before the blocks are built, because build() takes its lines
    // from the items of its node.
    for (std::int32_t i = 0; i < groupCount; ++i)
        tree->insert(&groups[i]->item);
    standIndex = stand;
    const std::uint32_t bit = 1u << stand;
    blocks[0] = stAudiBlock::create(tree->root, bit, options);
    for (int c = 0; c < 4; ++c)
        blocks[1 + c] = stAudiBlock::create(tree->root->children[c], bit, options);
    for (stAudiBlock* b : blocks)
        b->build();
}

bool stAudiCrowd::pickSpot(std::int32_t mask, zqVec3* position, std::uint8_t* colour, float* facing, bool clearFirst)
{
    if (totalRows == 0)
        return false;
    std::int32_t candidates[kStAudiMaxGroups];
    std::uint32_t n = 0;
    // Mask -1 becomes 0xFFFF, so it clears or sets the whole word of marks.
    const std::uint16_t bits = std::uint16_t(mask);
    for (std::int32_t i = 0; i < groupCount; ++i) {
        stAudiGroup* g = groups[i];
        if (g->lineCount == 0)
            continue;
        if (clearFirst)
            g->setSpotUsed(std::uint16_t(g->spotUsed() & ~bits));
        const std::uint16_t flags = g->spotFlags();
        // Mask -1 takes any group with lines, mask 2 those whose lowest flag bit is clear, and
        // another mask those sharing a bit with it: mask 4 takes flags 6 but not 3.
        const bool take = mask == -1 ? true : mask == 2 ? (flags & 1u) == 0 : (flags & bits) != 0;
        if (take && n < kStAudiMaxGroups)
            candidates[n++] = i;
    }
    if (n == 0)
        return false;
    stAudiGroup* g = groups[candidates[sysRandomBelow(&gStAudiRandom, n)]];
    g->setSpotUsed(std::uint16_t(g->spotUsed() | bits));
    const stAudiLine& line = g->lines[sysRandomBelow(&gStAudiRandom, g->lineCount)];
    line.randomPoint(position, colour);
    if (facing != nullptr) {
        facing[0] = g->facing[0];
        facing[1] = g->facing[1];
    }
    return true;
}

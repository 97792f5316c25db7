#pragma once
// The surfaces around the pitch that a ball leaving it bounces off: the four
// pitch-side boundaries (the boards) and the stadium's own surfaces (the
// fronts of the stands), kept as lists of quads in metres with the height
// upward. The built stadium makes one set from its data and installs it as
// the current one; until a stadium has installed one (a headless match, the
// tests) and after it is released, the default stadium's set answers:
// boards on the rectangle of the default half sizes and tall stand fronts
// behind them.
#include <cstddef>
#include <cstdint>
#include <vector>

// One quad: four corners and the face normal. Its triangles are corners
// (0, 1, 2) and (3, 1, 2).
struct stQuad {
    float corner[4][3] = {};
    float normal[3] = {};
};

class stCollisionSet {
public:
    // Lists 0 to 3: stadium surfaces (0 at negative x, 1 positive z,
    // 2 negative z, 3 positive x); lists 4 to 7: pitch-side boundaries
    // (4 at x = -halfLength, 5 at z = +halfWidth, 6 at z = -halfWidth,
    // 7 at x = +halfLength).
    static constexpr int kLists = 8;
    // The default stadium's half sizes and its boards and stand fronts.
    static constexpr float kHalfLength = 57.0f;
    static constexpr float kHalfWidth = 38.0f;
    static constexpr float kBoardHeight = 1.0f;
    static constexpr float kStandGap = 5.0f;      // from the boards to the stand fronts
    static constexpr float kStandHeight = 60.0f;  // higher than any kick carries
    // The ball's radius: quads grow by it so that its centre is tested as
    // a point.
    static constexpr float kBallRadius = 0.109375f;

    // Stores a list (inflated once); an empty list clears it.
    void setList(int index, std::vector<stQuad> quads);
    // A boundary list given around the origin, moved to its side of the
    // pitch by the half sizes (lists 4 to 7), then stored.
    void setBoundary(int index, std::vector<stQuad> quads, float halfLength, float halfWidth);
    const std::vector<stQuad>& list(int index) const { return lists_[index]; }

    // Whether the movement from the position meets a quad: 1 a boundary,
    // 2 a stadium surface, 0 none. On a hit the hit point and the unit
    // direction reflected at the surface are written out.
    std::int32_t collide(const float movement[3], const float position[3], float hitOut[3], float reflectedOut[3]);

    // The set the stadium installed (null for none) and the default
    // stadium's set.
    static stCollisionSet* current();
    static void install(stCollisionSet* set);
    static stCollisionSet& fallback();
    static void buildDefault(stCollisionSet* set, float halfLength, float halfWidth);

    // Pushes every corner out by the ball radius along the quad's sides and
    // its normal.
    static void inflate(std::vector<stQuad>& quads);

    // The work fields of the last test.
    float position[3] = {};
    float movement[3] = {};
    float direction[3] = {};
    float hitPoint[3] = {};
    float reflected[3] = {};

private:
    bool hitList(const std::vector<stQuad>& quads);
    bool hitTriangle(const float* a, const float* b, const float* c);
    std::vector<stQuad> lists_[kLists];
};

// A quad list of the stadium data: u32 count, then `count` quads of 60
// bytes (four corners, then the face normal, each three little-endian
// floats). False (and nothing read) when the count runs past the block or a
// value is not a finite number.
constexpr std::uint32_t kStQuadSize = 60;
bool stQuadListRead(const std::uint8_t* block, std::size_t size, std::vector<stQuad>* out);

#pragma once
// Debug shape units: actors that mark a line, a sphere or a cylinder in the
// scene. Nothing is put on the screen: each lives until its first draw,
// which ends it (the task tree then removes and destroys it). The cylinder
// still works out its outline at that draw.
#include <cstdint>
#include <string>
#include <vector>

#include "prg/system/task/sysActor.h"
#include "zq/zqMath.h"

// The draw of every unit: ends the actor unless it asks before ending and
// holds its messages or refuses the end request.
void debugShapeUnitEnd(sysActor* unit);

class lineUnit : public sysActor {
public:
    lineUnit(const zqVec4& start, const zqVec4& end, std::uint8_t flag);
    void update() override {}
    void draw() override { debugShapeUnitEnd(this); }

    std::string name;
    zqVec4 start;
    zqVec4 end;
    std::uint32_t colour = 0xFFFF0000u;
    std::uint8_t flag = 0;
};

class sphereUnit : public sysActor {
public:
    sphereUnit(const zqVec4& centre, float radius, std::uint8_t flag);
    void update() override {}
    void draw() override { debugShapeUnitEnd(this); }

    std::string name;
    zqVec4 centre;
    float radius = 0.0f;
    std::uint32_t colour = 0xFFFF0000u;
    std::int32_t slices = 9;
    std::int32_t stacks = 10;
    std::uint8_t flag = 0;
};

class cylinderUnit : public sysActor {
public:
    cylinderUnit(const zqMatrix& matrix, float radius, float halfLength, std::uint32_t value,
                 float topScale);
    void update() override {}
    void draw() override;
    // The outline: for each segment k = n-1 down to 0 the bottom ring points
    // at its two angles, then the top ring points, through the matrix; the
    // axis is local x.
    void outline(std::vector<zqVec4>* points) const;

    std::string name;
    zqMatrix matrix;
    float radius = 0.0f;
    float halfLength = 0.0f;
    std::uint32_t colour = 0xFFFF0000u;
    std::int32_t segments = 8;
    std::uint32_t value = 0;
    float topScale = 1.0f;
};

/*
 * Draws the offside line as a flat strip just above the pitch. Requests only change fields of the
 * single instance; beginFrame turns those fields into vertices and a colour, and draw submits
 * them. A request made while no line exists is dropped.
 */
#include "prg/draw/st/object/stObjOffsideLine.h"

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/stUnbuilt.h"
#include "prg/draw/st/stDrawStates.h"
#include "zq/zqGpuRenderState.h"

stObjOffsideLine* stObjOffsideLine::instance = nullptr;

stObjOffsideLine::stObjOffsideLine() : stObj(kStObjOffsideLine) {}

stObjOffsideLine::~stObjOffsideLine()
{
    if (instance == this)
        instance = nullptr;
    delete band;
}

stObjOffsideLine* stObjOffsideLine::create()
{
    if (instance != nullptr)
        return instance;
    return stObjCreate(instance, [](stObjOffsideLine* o) {
        // Position only, two triangles as a strip, drawn untextured and
        // see-through once coloured.
        o->band = new dsPrimBatch(0, kDsBatchTriangleStrip, 2);
        o->band->states.textureOn = 0;
        dsSceneObjAddToMainScene(o, 1);
        o->layer = 1;
        o->setOrderByte(0x80);
        return true;
    });
}

void stObjOffsideLine::dispose()
{
    delete band;
    // Cleared so that the destructor's delete finds null and does not free the batch twice.
    band = nullptr;
    stObj::dispose();
}

void stObjOffsideLine::buildBand()
{
    const float x = position, l = halfLength;
    // Corners go in strip order, both at -l and then both at +l. At position 12 the band spans x
    // 11.944 to 12.056 and z -34 to 34, raised 0.05 to stay above y = 0.
    const float v[4][3] = {{x + 0.056f, 0.05f, -l}, {x - 0.056f, 0.05f, -l}, {x + 0.056f, 0.05f, l},
                           {x - 0.056f, 0.05f, l}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            vertices[i][k] = v[i][k];
}

void stObjOffsideLine::beginFrame()
{
    if (enabled == 0)
        return;
    buildBand();
    band->reset();
    band->append(vertices, 4);
    band->colour = argb();
}

void stObjOffsideLine::draw()
{
    if (enabled == 0)
        return;
    zqGpuResetRenderState(&zqGpuRenderState);
    band->draw();
    stDrawStatesRestore();
}

std::uint32_t stObjOffsideLine::setColour(std::uint32_t packed)
{
    // The byte order is the reverse of argb(): 0x0000C8FF gives red 255, green 200, blue 0, and
    // argb() then answers 0x78FFC800.
    red = std::uint8_t(packed);
    green = std::uint8_t(packed >> 8);
    blue = std::uint8_t(packed >> 16);
    alpha = 120;
    return 120;
}

void stObjOffsideLineRequest(stObjEntry*, std::uint8_t flags, std::uint32_t colour, float position)
{
    stObjOffsideLine* line = stObjOffsideLine::instance;
    if (line == nullptr)
        return;
    if (flags & 1)
        line->setEnabled(1);
    // Tested after bit 0, so a request with both bits leaves the line off.
    if (flags & 2)
        line->setEnabled(0);
    if (flags & 4)
        line->setColour(colour);
    if (flags & 8)
        line->setPosition(position);
}

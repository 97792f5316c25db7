#include "tools/lib/klvMenuModelWriter.h"

#include <cstring>

namespace klvtools {

ModelDesc menuPanelModel(const MenuPanelDesc& p)
{
    ModelDesc d;
    d.bones.resize(3);
    // Bind positions: root at the origin, the pair at (-w, 0, 0) and (w, 0, 0).
    const float xs[3] = {0.0f, -p.halfWidth, p.halfWidth};
    for (int b = 0; b < 3; ++b) {
        d.bones[b].local[12] = xs[b];
        d.bones[b].inverseBind[12] = -xs[b];
        d.bones[b].parent = b == 0 ? 0xFFFF : 0;
    }
    // Four corners facing +z, counter-clockwise seen from the front; u runs
    // right, v down the picture.
    const float w = p.halfWidth, h = p.halfHeight;
    const float corners[4][5] = {{-w, -h, 0, 0, 1}, {w, -h, 0, 1, 1}, {w, h, 0, 1, 0}, {-w, h, 0, 0, 0}};
    ModelStream s;
    s.vertexCount = 4;
    s.stride = 32;
    s.elements = {{0, 0, 2, 16}, {0, 12, 2, 18}, {0, 24, 1, 22}};
    s.data.assign(4 * 32, 0);
    for (int i = 0; i < 4; ++i) {
        const float f[8] = {corners[i][0], corners[i][1], corners[i][2], 0.0f, 0.0f, 1.0f, corners[i][3], corners[i][4]};
        std::memcpy(s.data.data() + 32 * i, f, 32);
    }
    ModelMesh m;
    m.primitive = 1;
    m.streams.push_back(s);
    m.indices = {0, 1, 2, 0, 2, 3};
    m.bones = {0};
    m.stages = {{0, 0, 0}};
    d.meshes.push_back(m);
    d.visibilityCount = 1;
    ModelShading look;
    look.code = 0x212;  // a lit, textured object
    look.specularPower = 16.0f;
    d.shading.push_back(look);
    ModelGroup g;
    g.min[0] = -w, g.min[1] = -h, g.min[2] = 0.0f;
    g.max[0] = w, g.max[1] = h, g.max[2] = 0.0f;
    d.groups.push_back(g);
    ModelMaterial layer;
    layer.kind = 0;
    layer.slot = 0;
    layer.sampler[0] = layer.sampler[1] = 1;                      // wrap
    layer.sampler[2] = layer.sampler[3] = layer.sampler[4] = 2;  // linear filters
    d.materials = {layer};
    d.textureNames = {p.textureName};
    d.textureKeys = {p.textureKey};
    return d;
}

std::vector<std::uint8_t> displayObjectFile(const DisplayObjectFileDesc& d)
{
    return stadiumPack({{modelObjectDesc(d.lights), 0},
                        {{}, 0},
                        {d.model, 0},
                        {d.motion, 0},
                        {d.uvAnime, 0},
                        {d.image, 0}});
}

}  // namespace klvtools

/*
 * Turns a scene description into a script, wraps it as the single entry of a texture pack and
 * deflates that pack, each step calling the one before. Scene ids and their commands sit in
 * separate range lists that must change together.
 */
#include "tools/lib/klvDemoSceneWriter.h"

#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvTexturePackWriter.h"

namespace klvtools {

std::vector<std::uint8_t> demoSceneScript(const DemoSceneDesc& d)
{
    PackScript s;
    s.op(264).b(-1).b(-1).b(1);
    s.op(264).b(0).b(-1).b(27);
    for (const auto& [code, arg] : d.commands)
        s.op(8).w(code).w(arg);
    s.op(8).w(0x600002D).w(0);
    s.op(5).op(7);
    s.op(3).f(0.0f);
    s.op(263).b(-1);
    // With the defaults the eye ends 2 m up at z = -10 m, looking level at a point 5 m ahead.
    for (float v : d.from)
        s.f(v);
    for (float v : d.to)
        s.f(v);
    s.f(0.0f).f(0.0f).f(d.length);
    s.op(0);
    return s.bytes();
}

std::vector<std::uint8_t> demoScenePackage(const DemoSceneDesc& d)
{
    return writeTexturePack({{"script", demoSceneScript(d), true}});
}

std::vector<std::uint8_t> demoScenePackageFile(const DemoSceneDesc& d)
{
    return compressedBlockDeflate(demoScenePackage(d));
}

std::vector<std::uint32_t> demoSceneIds()
{
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 232; i <= 269; ++i)
        ids.push_back(i);
    for (std::uint32_t i = 289; i <= 415; ++i)
        ids.push_back(i);
    for (std::uint32_t i = 475; i <= 530; ++i)
        ids.push_back(i);
    return ids;
}

DemoSceneDesc demoSceneForId(std::uint32_t id)
{
    DemoSceneDesc d;
    if ((id >= 232 && id <= 269) || (id >= 364 && id <= 415)) {
        d.commands = {{0x6000010, 11}, {0x6000007, 11}, {0x600000F, 0}, {0x600000F, 16}, {0x6000003, 0}};
    } else if (id >= 289 && id <= 363) {
        d.commands = {{0x600001E, 0}, {0x6000007, 11}, {0x6000010, 5}, {0x600000C, 11}};
    } else if (id >= 475 && id <= 530) {
        d.commands = {{0x6000007, 1}};
        // 180 / 60 = 3 seconds, against 2 for the other kinds.
        d.length = 180.0f;
    }
    // An id outside the ranges above gets no commands and the default length.
    return d;
}

}  // namespace klvtools

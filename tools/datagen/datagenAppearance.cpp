#include "tools/datagen/datagenAppearance.h"

#include <cmath>
#include <set>

#include "prg/demo/mem_change/demoMemChangeBoard.h"
#include "prg/draw/pm/mdlPropKitFiles.h"
#include "prg/draw/pm/plData.h"
#include "prg/draw/pm/plUniform.h"
#include "prg/system/file/sysFileIds.h"
#include "tools/lib/klvAppearanceWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvFontImageWriter.h"
#include "tools/lib/klvModelWriter.h"
#include "tools/lib/klvMotionWriter.h"
#include "tools/lib/klvSevenSegment.h"
#include "tools/lib/klvTextureWriter.h"

namespace datagen {

namespace {

using Bytes = std::vector<std::uint8_t>;
using klvtools::appearanceImage;
using klvtools::appearancePack;
using klvtools::writeModel;

std::uint32_t idx(sysFileId id) { return sysFileIdIndex(id); }
sysFileId cv0(std::uint32_t index) { return sysFileIdMake(sysFileKindCv0, index); }

// Draw ids of the appearance textures: 0x6000 + a running number.
std::uint16_t g_nextTexture = 0x6000;
std::uint16_t texId() { return g_nextTexture++; }

Bytes block(const Bytes& content) { return klvtools::compressedBlockDeflate(content); }

// The substitution board's digit atlas: 128 x 128 texels of a dark plate,
// its cells 17 texels across and 52 down (the texture offsets the board's
// slots step by), the digits lit in amber. 1-6 fill row 0 from column 0;
// 7, 8 and 9 are columns 1-3 of row 1 and 0 its column 4; the blank is
// column 0 of row 1, and the cells no digit uses stay plain.
Bytes boardAtlas(std::uint16_t id)
{
    constexpr int kSide = 128, kCellW = 17, kCellH = 52;
    Bytes px(std::size_t(kSide) * kSide * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = px[i + 1] = px[i + 2] = 28;
        px[i + 3] = 255;
    }
    static const std::uint8_t amber[4] = {250, 200, 40, 255};
    static const int kCell[10][2] = {{4, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {1, 1}, {2, 1}, {3, 1}};
    for (int d = 0; d < 10; ++d) {
        const int x = kCell[d][0] * kCellW, y = kCell[d][1] * kCellH;
        klvtools::drawSevenSegmentDigit(px, kSide, {x + 3, y + 6, x + 14, y + 46, y + 26, 3}, d, amber);
    }
    return klvtools::writeImageRecord(id, 32, kSide, kSide, {}, px);
}

// Skin tones of the body textures, hair colours, overlay tints and costume
// colours (r, g, b).
constexpr std::uint8_t kSkin[4][3] = {{236, 196, 168}, {200, 150, 110}, {150, 100, 70}, {96, 64, 44}};
constexpr float kHair[5][3] = {{0.15f, 0.1f, 0.05f}, {0.4f, 0.25f, 0.1f}, {0.05f, 0.05f, 0.05f},
                               {0.75f, 0.6f, 0.3f}, {0.5f, 0.2f, 0.1f}};
constexpr std::uint8_t kCostume[4][3] = {{24, 24, 32}, {32, 48, 120}, {230, 210, 30}, {235, 235, 235}};

// The part-built face files by variant 0..5: head files and overlaid
// textures.
constexpr std::uint32_t kFaceHeadFiles[6] = {7091, 7092, 7090, 7089, 7088, 7087};
constexpr std::uint32_t kFaceOverFiles[6] = {5741, 5742, 5740, 5739, 5738, 5737};
// Ready-made faces authored (faceId 0 and 1), and the name and number font
// kinds and font numbers authored (0..2 each).
constexpr std::uint32_t kReadyMadeFaces = 2;
constexpr std::uint32_t kKitFontChoices = 3;

Bytes bodyPack(float girth)
{
    const Bytes body = writeModel(klvtools::appearanceBodyModel(girth));
    // Entries 0-2: the body at its distance levels; 3-5 the hand-held props.
    return appearancePack({body, body, body, writeModel(klvtools::propModel(0)), writeModel(klvtools::propModel(1)),
                           writeModel(klvtools::propModel(2))});
}

}  // namespace

void addAppearanceFiles(const AppearanceFileSink& add, const AppearanceShareSink& share)
{
    g_nextTexture = 0x6000;
    const auto file = [&add](std::uint32_t index, const std::string& name, const Bytes& content) {
        add(cv0(index), "pl/" + name, block(content));
    };
    const auto alias = [&share](std::uint32_t index, const std::string& name, std::uint32_t same) {
        share(cv0(index), "pl/" + name, cv0(same));
    };

    // Shared loads of the player-model manager.
    const Bytes table = klvtools::proportionTableBytes(klvtools::ProportionTable());
    file(idx(sysFileIdPlProportions), "proportions.bin", appearancePack({table}));
    file(idx(sysFileIdPlProportions2), "proportions2.bin", appearancePack({table}));
    // The manager's model list, pack by pack: 0-1 bare hands (left, right:
    // outfield players), 2-3 and 4-5 gloved hands (goalkeepers, the second
    // pair with the hand variant); 6-7 the light models (the light pass,
    // its hidden copy and the ground quads' data); 8 a kit part; 9 the shared skeleton (a body with the 71
    // bones). The human figures other than goalkeepers take 2-3 too: those
    // gloves are dark, as an official's.
    file(idx(sysFileIdPlModels0), "hands.bin",
         appearancePack({writeModel(klvtools::handModel(false, true)), writeModel(klvtools::handModel(false, false)),
                         writeModel(klvtools::handModel(true, true, true)),
                         writeModel(klvtools::handModel(true, false, true)),
                         writeModel(klvtools::handModel(true, true)), writeModel(klvtools::handModel(true, false))}));
    file(idx(sysFileIdPlModels1), "quads.bin",
         appearancePack({writeModel(klvtools::lightPassModel()), writeModel(klvtools::lightPassModel())}));
    file(idx(sysFileIdPlModels2), "parts.bin",
         appearancePack({writeModel(klvtools::kitPartModel(0)), writeModel(klvtools::appearanceBodyModel(1.0f))}));
    // Ready textures 0-23: 0-3 the overlay palettes, the rest small pictures
    // the models borrow by index. 1-3 are also the ground shadows under the
    // figures (texture 1 + the stadium's shadow kind): soft black blobs, so
    // their palettes darken an overlay by its index.
    {
        std::vector<Bytes> textures;
        for (int i = 0; i < 24; ++i)
            textures.push_back(i >= 1 && i <= 3 ? klvtools::blobShadowImage(texId(), 32)
                                                : appearanceImage(texId(), 16, 16, std::uint8_t(120 + 5 * i),
                                                                  std::uint8_t(200 - 6 * i), std::uint8_t(60 + 7 * i)));
        file(idx(sysFileIdPlTextures0), "shared0.bin", appearancePack(textures));
    }
    file(idx(sysFileIdPlTextures1), "shared1.bin", appearancePack({appearanceImage(texId(), 16, 16, 128, 128, 128)}));
    alias(idx(sysFileIdPlTextures1Low), "shared1low.bin", idx(sysFileIdPlTextures1));
    const std::uint32_t singles[] = {idx(sysFileIdPlTextures2), idx(sysFileIdPlTextures3), idx(sysFileIdPlTextures4),
                                     idx(sysFileIdPlTextures5), idx(sysFileIdPlTextures6), idx(sysFileIdPlTextures7)};
    for (std::uint32_t f : singles)
        file(f, "shared" + std::to_string(f) + ".bin", appearancePack({appearanceImage(texId(), 8, 8, 90, 90, 90)}));
    alias(idx(sysFileIdPlTextures7Low), "shared8037.bin", idx(sysFileIdPlTextures7));
    // Images: 4 the colour texture's base (128 x 128), 5 its palette, 6-45
    // the column strips (16 or 32 wide, 128 high).
    {
        std::vector<Bytes> images;
        for (int i = 0; i < 4; ++i)
            images.push_back(appearanceImage(texId(), 16, 16, 128, 128, 128));
        images.push_back(appearanceImage(texId(), 128, 128, 200, 200, 200));
        images.push_back(appearanceImage(texId(), 16, 16, 255, 255, 255, 0));
        for (int i = 6; i < 46; ++i)
            images.push_back(appearanceImage(texId(), i >= 38 ? 32 : 16, 128, std::uint8_t(40 * (i % 7)),
                                             std::uint8_t(30 * (i % 9)), std::uint8_t(50 * (i % 5)), std::uint8_t(i * 4)));
        file(idx(sysFileIdPlImages0), "images0.bin", appearancePack(images));
    }
    file(idx(sysFileIdPlImages1), "images1.bin", appearancePack({appearanceImage(texId(), 8, 8, 64, 64, 64)}));
    file(idx(sysFileIdPlImages2), "images2.bin", appearancePack({appearanceImage(texId(), 8, 8, 64, 64, 64)}));

    // Body model packs: three builds, every model number 0..191 aliased.
    const std::uint32_t body = idx(sysFileIdPlBodyModelBase);
    const float girth[3] = {0.9f, 1.0f, 1.15f};
    for (std::uint32_t n = 0; n < 192; ++n) {
        const std::string name = "body" + std::to_string(n) + ".bin";
        if (n < 3)
            file(body + n, name, bodyPack(girth[n]));
        else
            alias(body + n, name, body + n % 3);
    }
    // Body textures: four skin tones over the 18 ids.
    const std::uint32_t skin = idx(sysFileIdPlBodyTextureBase);
    for (std::uint32_t i = 0; i < 18; ++i) {
        const std::string name = "skin" + std::to_string(i) + ".bin";
        if (i < 4)
            file(skin + i, name, appearancePack({appearanceImage(texId(), 32, 32, kSkin[i][0], kSkin[i][1], kSkin[i][2])}));
        else
            alias(skin + i, name, skin + i % 4);
    }
    // Overlays (paletted; their palettes are replaced when built): six
    // payloads over the nine ids of auxValue 0..32.
    const std::uint32_t overlay = idx(sysFileIdPlOverlayBase);
    for (std::uint32_t i = 0; i <= (kOverlayValues + 2) / 4; ++i) {
        const std::string name = "overlay" + std::to_string(i) + ".bin";
        if (i < 6)
            file(overlay + i, name, appearancePack({appearanceImage(texId(), 32, 32, 255, 255, 255, std::uint8_t(i * 30))}));
        else
            alias(overlay + i, name, overlay + i % 6);
    }
    // Hair: five styles (stored under the second base, the lower ids: an
    // alias serves an earlier file); the first base and the default
    // record's style 11 serve them too.
    const std::uint32_t hair = idx(sysFileIdPlHairBase), hairAlt = idx(sysFileIdPlHairAltBase);
    for (std::uint32_t s = 0; s < kHairStyles; ++s)
        file(hairAlt + s, "hairb" + std::to_string(s) + ".bin",
             appearancePack({writeModel(klvtools::hairModel(int(s), kHair[s][0], kHair[s][1], kHair[s][2])),
                             appearanceImage(texId(), 16, 16, 90, 60, 30), appearanceImage(texId(), 16, 16, 60, 60, 60)}));
    alias(hairAlt + 11, "hairb11.bin", hairAlt + 1);
    for (std::uint32_t s = 0; s < kHairStyles; ++s)
        alias(hair + s, "hair" + std::to_string(s) + ".bin", hairAlt + s);
    alias(hair + 11, "hair11.bin", hairAlt + 1);
    // Kit parts: three payloads over the nine ids.
    const std::uint32_t kit = idx(sysFileIdPlKitPartBase);
    for (std::uint32_t i = 0; i < kKitModelSelects; ++i) {
        const std::string name = "kitpart" + std::to_string(i) + ".bin";
        if (i < 3)
            file(kit + i, name,
                 appearancePack({writeModel(klvtools::kitPartModel(int(i))), appearanceImage(texId(), 16, 16, 250, 250, 250),
                                 appearanceImage(texId(), 16, 16, 200, 200, 200), appearanceImage(texId(), 16, 16, 150, 150, 150)}));
        else
            alias(kit + i, name, kit + i % 3);
    }
    // Kits. Composed kits: part 0 (the base, tinted on palette entries 1..60
    // by the first three part colours, with two overlays for the collar
    // area) and one payload per part kind serving every part value, each
    // tinted on entries 1..20 (part 10 on 1..4). Ready-made kits: one file
    // with its two textures serves every kit file index.
    {
        const auto paletted = [](std::uint16_t w, std::uint16_t h, const auto& indexAt) {
            Bytes palette(1024, 0);
            for (int e = 1; e < 256; ++e) {
                const std::uint8_t v = std::uint8_t(e <= 60 ? 235 - (e - 1) % 20 * 4 : 128);
                palette[e * 4] = palette[e * 4 + 1] = palette[e * 4 + 2] = v;
                palette[e * 4 + 3] = 255;
            }
            Bytes pixels(std::size_t(w) * h);
            for (std::uint32_t y = 0; y < h; ++y)
                for (std::uint32_t x = 0; x < w; ++x)
                    pixels[std::size_t(y) * w + x] = indexAt(x, y);
            return klvtools::writeImageRecord(texId(), 8, w, h, palette, pixels);
        };
        // Part 0: shirt (entries 1..20), shorts band (21..40), socks corner
        // (41..60); its overlays: transparent with a collar line.
        const auto base = [](std::uint32_t x, std::uint32_t y) -> std::uint8_t {
            if (y >= 180 && y < 321)
                return std::uint8_t(21 + x % 20);
            if (x >= 389 && y >= 321)
                return std::uint8_t(41 + y % 20);
            return std::uint8_t(1 + y % 20);
        };
        const auto collar = [](std::uint32_t, std::uint32_t y) -> std::uint8_t { return y < 4 ? 3 : 0; };
        const auto collarV = [](std::uint32_t x, std::uint32_t y) -> std::uint8_t { return y < 8 && x % 16 < 8 ? 3 : 0; };
        file(kPlKitPartFileBase[0], "kitpart0.bin",
             appearancePack({paletted(512, 512, base), paletted(512, 180, collar), paletted(512, 180, collarV)}));
        // Part kinds 1..4: stripes of a width by kind on entries 1..20, 0
        // (transparent) between them.
        for (std::uint32_t kind = 1; kind <= 4; ++kind) {
            const std::uint32_t first = kPlKitPartFileBase[kind];
            const auto stripes = [kind](std::uint32_t x, std::uint32_t) -> std::uint8_t {
                return x / (8 * kind) % 2 ? std::uint8_t(1 + kind) : 1;
            };
            file(first, "kitparts" + std::to_string(kind) + ".bin", appearancePack({paletted(512, 512, stripes)}));
            for (std::int32_t v = 2; v <= kPlKitPartValueLimit[kind]; ++v)
                alias(first + std::uint32_t(v) - 1, "kitparts" + std::to_string(first + v - 1) + ".bin", first);
        }
        const auto plain = [](std::uint8_t e) { return [e](std::uint32_t, std::uint32_t y) { return std::uint8_t(e + y % 20); }; };
        file(kPlKitFile, "kit0.bin", appearancePack({paletted(512, 512, plain(1)), paletted(512, 512, plain(41))}));
        for (std::int32_t i = 1; i < kPlKitFileCount; ++i)
            alias(kPlKitFile + std::uint32_t(i), "kit" + std::to_string(i) + ".bin", kPlKitFile);
    }
    // Part-built faces (the two-file path: no file 7486). The head files
    // A2[v] + 6 x (5 x part 2 + part 3) hold the head model, its
    // deformation table and the face texture; the files A[v] + 6 x (15 x
    // part 0 + part 1) the texture laid over it. Parts 0, 1 and 3 take 0 or
    // 1, part 2 is 0: two payloads each over the six variants.
    {
        const Bytes head[2] = {
            appearancePack({writeModel(klvtools::headModel()), klvtools::faceDeformationTable(),
                            klvtools::appearanceImage32(texId(), 64, 64, 220, 170, 140, 255)}),
            appearancePack({writeModel(klvtools::headModel()), klvtools::faceDeformationTable(),
                            klvtools::appearanceImage32(texId(), 64, 64, 170, 120, 90, 255)})};
        for (std::uint32_t p3 = 0; p3 < 2; ++p3) {
            const std::uint32_t first = kFaceHeadFiles[5] + 6 * p3;  // the lowest of the six
            file(first, "face" + std::to_string(first) + ".bin", head[p3]);
            for (std::uint32_t v = 0; v < 6; ++v)
                if (kFaceHeadFiles[v] + 6 * p3 != first)
                    alias(kFaceHeadFiles[v] + 6 * p3, "face" + std::to_string(kFaceHeadFiles[v] + 6 * p3) + ".bin", first);
        }
        const Bytes over[2] = {appearancePack({klvtools::appearanceImage32(texId(), 64, 64, 60, 40, 30, 96)}),
                               appearancePack({klvtools::appearanceImage32(texId(), 64, 64, 30, 20, 20, 128)})};
        for (std::uint32_t p0 = 0; p0 < 2; ++p0)
            for (std::uint32_t p1 = 0; p1 < 2; ++p1) {
                const std::uint32_t offset = 6 * (15 * p0 + p1), lowest = kFaceOverFiles[5] + offset;
                const std::uint32_t payload = kFaceOverFiles[5] + 6 * p1;
                if (lowest == payload)
                    file(lowest, "faceover" + std::to_string(lowest) + ".bin", over[p1]);
                for (std::uint32_t v = 0; v < 6; ++v) {
                    const std::uint32_t id = kFaceOverFiles[v] + offset;
                    if (id != payload)
                        alias(id, "faceover" + std::to_string(id) + ".bin", payload);
                }
            }
    }
    // Ready-made faces 1408 + faceId (faceId 0 and 1): the head model and
    // the face texture.
    for (std::uint32_t f = 0; f < kReadyMadeFaces; ++f)
        file(idx(sysFileIdPlFaceBase) + f, "faceready" + std::to_string(f) + ".bin",
             appearancePack({writeModel(klvtools::headModel()),
                             klvtools::appearanceImage32(texId(), 64, 64, f ? 160 : 225, f ? 110 : 175, f ? 80 : 145, 255)}));
    // Kit fonts: the name font (one image) of every name font kind and font
    // number of the small set, and the number fonts (image 0, image 1 and
    // the images 2 and 3 that the second region choice picks).
    {
        const Bytes name = appearancePack({klvtools::kitFontImage(texId(), 128, 128, false)});
        const Bytes number = appearancePack({klvtools::kitFontImage(texId(), 128, 128, true),
                                             klvtools::kitFontImage(texId(), 64, 64, true),
                                             klvtools::kitFontImage(texId(), 64, 64, true),
                                             klvtools::kitFontImage(texId(), 64, 64, true)});
        const std::uint32_t nameKind = idx(sysFileIdPlNameFontBase), nameAlt = idx(sysFileIdPlNameFontAltBase);
        const std::uint32_t numKind = idx(sysFileIdPlNumberFontBase), numAlt = idx(sysFileIdPlNumberFontAltBase);
        // Aliases point back to the lowest id of each family.
        file(nameKind, "fontname" + std::to_string(nameKind) + ".bin", name);
        file(numKind + 1, "fontnum" + std::to_string(numKind + 1) + ".bin", number);
        for (std::uint32_t k = 0; k < kKitFontChoices; ++k) {
            if (k != 0)
                alias(nameKind + k, "fontname" + std::to_string(nameKind + k) + ".bin", nameKind);
            alias(nameAlt + k, "fontname" + std::to_string(nameAlt + k) + ".bin", nameKind);
            // Number font kind 0 reads the font number's file (2376 itself
            // is a body texture).
            if (k > 1)
                alias(numKind + k, "fontnum" + std::to_string(numKind + k) + ".bin", numKind + 1);
            alias(numAlt + k, "fontnum" + std::to_string(numAlt + k) + ".bin", numKind + 1);
        }
    }
    // Costume texture sets (nine textures each): formal suit, coach,
    // referee and stretcher bearers, aliased over 434..462.
    const std::uint32_t first = idx(sysFileIdPlCostumeFirst), last = idx(sysFileIdPlCostumeLast);
    const std::uint32_t payload[4] = {434, 437, 448, 459};
    for (int c = 0; c < 4; ++c) {
        std::vector<Bytes> set;
        for (int e = 0; e < 9; ++e)
            set.push_back(appearanceImage(texId(), 32, 32, kCostume[c][0], kCostume[c][1], kCostume[c][2],
                                          std::uint8_t(e * 20)));
        file(payload[c], "costume" + std::to_string(payload[c]) + ".bin", appearancePack(set));
    }
    for (std::uint32_t i = first; i <= last; ++i) {
        if (i == 434 || i == 437 || i == 448 || i == 459)
            continue;
        const std::uint32_t same = i < 437 ? 434 : i < 448 ? 437 : i < 459 ? 448 : 459;
        alias(i, "costume" + std::to_string(i) + ".bin", same);
    }
    // The kit-coloured prop: its animation (a slow sway of the root over
    // one second), two model files of two sub-models each with their
    // textures, and four costume texture files.
    {
        klvtools::KeyChannel sway;
        sway.format = 1;
        sway.target = 0;
        sway.frames = {0, 15, 30};
        klvtools::putQuaternionKey(sway.keys, 0.0f, 0.0f, 0.0f, 1.0f);
        klvtools::putQuaternionKey(sway.keys, 0.0f, 0.0998f, 0.0f, 0.995f);
        klvtools::putQuaternionKey(sway.keys, 0.0f, 0.0f, 0.0f, 1.0f);
        file(idx(sysFileIdPropKitAnim), "propkitanim.bin", klvtools::keyFrameBlock(30, {sway}));
        const auto modelFile = [](int a, int b) {
            return appearancePack({appearancePack({writeModel(klvtools::propModel(a)), writeModel(klvtools::propModel(b))}),
                                   appearancePack({appearanceImage(texId(), 16, 16, 230, 230, 230)})});
        };
        file(idx(sysFileIdPropKitModel0), "propkit0.bin", modelFile(1, 2));
        file(idx(sysFileIdPropKitModel1), "propkit1.bin", modelFile(2, 1));
        // The celebration props: one simple model each.
        // The warm-up ball: one small model, and a bounce of its root for
        // each of the three ball exercises (a keepy-up, a juggle to the
        // side and a roll under the sole), one to two seconds long.
        file(idx(sysFileIdWarmUpBall), "warmupball535.bin",
             appearancePack({appearancePack({writeModel(klvtools::propModel(0))}),
                             appearancePack({appearanceImage(texId(), 16, 16, 245, 245, 245)})}));
        for (std::uint32_t k = 0; k < 3; ++k) {
            klvtools::KeyChannel bounce;
            bounce.format = 1;
            bounce.target = 0;
            const std::uint16_t length = std::uint16_t(30 + 15 * k);
            bounce.frames = {0, std::uint16_t(length / 2), length};
            klvtools::putQuaternionKey(bounce.keys, 0.0f, 0.0f, 0.0f, 1.0f);
            const float half = 0.1f * float(k + 1) / 3.0f;
            klvtools::putQuaternionKey(bounce.keys, std::sin(half), 0.0f, 0.0f, std::cos(half));
            klvtools::putQuaternionKey(bounce.keys, 0.0f, 0.0f, 0.0f, 1.0f);
            file(idx(sysFileIdWarmUpBallAnim0) + k, "warmupball" + std::to_string(536 + k) + ".bin",
                 klvtools::keyFrameBlock(length, {bounce}));
        }
        file(idx(sysFileIdCelebrationProp0), "celebrationprop426.bin",
             appearancePack({appearancePack({writeModel(klvtools::propModel(0))}),
                             appearancePack({appearanceImage(texId(), 16, 16, 240, 200, 40)})}));
        // The substitution board: a dark plate of 50 x 40 cm with a lit bar
        // across it, and four texture slots that take the cells of its
        // 128 x 128 digit atlas (two rows of cells 17 x 52 texels), the
        // atlas beside it. The board follows the fourth official's place
        // and facing: the plate stands where he holds it up, above his head
        // (its centre 2.05 m up), facing along his facing.
        {
            const std::uint16_t atlas = texId();
            const klvtools::ModelDesc board = klvtools::substitutionBoardModel(kDemoMemChangeBoardHeight, atlas);
            file(idx(sysFileIdSubstitutionBoard), "substitutionboard279.bin",
                 appearancePack({appearancePack({writeModel(board)}), appearancePack({boardAtlas(atlas)})}));
        }
        // The injury scenes' staff characters and their stretcher.
        file(idx(sysFileIdInjuryStaffA), "injurystaff416.bin",
             appearancePack({appearancePack({writeModel(klvtools::propModel(2))}),
                             appearancePack({appearanceImage(texId(), 16, 16, 240, 240, 240)})}));
        file(idx(sysFileIdInjuryStaffB), "injurystaff417.bin",
             appearancePack({appearancePack({writeModel(klvtools::propModel(2))}),
                             appearancePack({appearanceImage(texId(), 16, 16, 40, 120, 220)})}));
        file(idx(sysFileIdInjuryStretcher), "injurystretcher419.bin",
             appearancePack({appearancePack({writeModel(klvtools::propModel(0))}),
                             appearancePack({appearanceImage(texId(), 16, 16, 200, 60, 60)})}));
        file(idx(sysFileIdCelebrationProp1), "celebrationprop423.bin",
             appearancePack({appearancePack({writeModel(klvtools::propModel(1))}),
                             appearancePack({appearanceImage(texId(), 16, 16, 230, 230, 230)})}));
        file(idx(sysFileIdCelebrationProp2), "celebrationprop424.bin",
             appearancePack({appearancePack({writeModel(klvtools::propModel(2))}),
                             appearancePack({appearanceImage(texId(), 16, 16, 200, 40, 40)})}));
        // The restart scenes' set-piece character: one simple model.
        file(idx(sysFileIdSetPieceCharacter), "setpiececharacter532.bin",
             appearancePack({appearancePack({writeModel(klvtools::propModel(0))}),
                             appearancePack({appearanceImage(texId(), 16, 16, 180, 180, 180)})}));
        for (std::uint32_t f = idx(sysFileIdPropKitCostumeFirst); f <= idx(sysFileIdPropKitCostumeLast); ++f) {
            const std::uint8_t shade = std::uint8_t(100 + 30 * (f - idx(sysFileIdPropKitCostumeFirst)));
            file(f, "propkitcostume" + std::to_string(f) + ".bin",
                 appearancePack({appearanceImage(texId(), 16, 16, shade, shade, shade)}));
        }
    }
}

void appearanceFor(std::uint32_t id, std::uint8_t* a)
{
    plData d;
    plData::unpack(a, d);
    std::uint32_t h = id * 2654435761u;
    const auto next = [&h](std::uint32_t n) {
        h ^= h >> 13;
        h *= 0x5BD1E995u;
        h ^= h >> 15;
        return h % n;
    };
    d.faceKind = 0;
    d.faceVariant = std::uint8_t(next(kFaceVariants));
    d.faceParts[0] = std::uint8_t(next(2));
    d.faceParts[1] = std::uint8_t(next(2));
    d.faceParts[2] = 0;
    d.faceParts[3] = std::uint8_t(next(2));
    d.bodyType = std::uint8_t(next(kBodyTypes));
    d.bodyVariant = std::uint8_t(next(4));
    d.extraFlag = 0;
    d.auxId = std::uint16_t(next(kHairStyles));
    d.auxValue = std::uint8_t(next(3) == 0 ? next(kOverlayValues) : 0);
    d.kitModelSelect = std::uint8_t(next(kKitModelSelects));
    for (int i = 0; i < 9; ++i)
        d.levels[i] = std::uint8_t(next(64));
    plData::pack(d, a);
}

std::vector<std::uint32_t> appearanceFilesReached(const std::vector<std::vector<std::uint8_t>>& records)
{
    std::set<std::uint32_t> files;
    for (const auto& r : records) {
        if (r.size() < kPlPackedSize)
            continue;
        plData d;
        plData::unpack(r.data(), d);
        files.insert(plBodyTextureFile(d));
        files.insert(plKitPartFile(d.kitModelSelect));
        files.insert(idx(d.extraFlag ? sysFileIdPlHairAltBase : sysFileIdPlHairBase) + d.auxId);
        files.insert(idx(sysFileIdPlOverlayBase) + (d.auxValue + 3u) / 4u);
        // The face: kind 1 a ready-made file; kinds 0 and 3 the two part
        // files of the variant (a variant past the tables reads variant
        // 0's); kind 2 is edited in memory.
        if (d.faceKind == 1) {
            files.insert(d.faceId + idx(sysFileIdPlFaceBase));
        } else if (d.faceKind != 2) {
            const std::uint32_t v = d.faceVariant < 6 ? d.faceVariant : 0;
            files.insert(kFaceHeadFiles[v] + 6u * (5u * d.faceParts[2] + d.faceParts[3]));
            files.insert(kFaceOverFiles[v] + 6u * (15u * d.faceParts[0] + d.faceParts[1]));
        }
    }
    // Kits: every kit file index and every part value the uniform builder
    // can yield (the kit textures read nothing outside these ranges).
    for (std::int32_t i = 0; i < kPlKitFileCount; ++i)
        files.insert(plKitFileOf(i));
    for (std::uint32_t part = 0; part <= 10; ++part)
        for (std::int32_t v = 1; v <= kPlKitPartValueLimit[kPlKitPartKind[part]]; ++v)
            files.insert(plKitPartFileOf(part, v));
    // Every body model number has a file (numbers past 191 load nothing).
    for (std::uint32_t n = 0; n < 192; ++n)
        files.insert(idx(sysFileIdPlBodyModelBase) + n);
    // The nine kit parts the manager preloads and its shared loads.
    for (std::uint32_t i = 0; i < 9; ++i)
        files.insert(plKitPartFile(std::uint8_t(i)));
    for (sysFileId id : {sysFileIdPlProportions, sysFileIdPlProportions2, sysFileIdPlModels0, sysFileIdPlModels1,
                         sysFileIdPlTextures0, sysFileIdPlModels2, sysFileIdPlTextures1, sysFileIdPlTextures1Low,
                         sysFileIdPlTextures2, sysFileIdPlTextures3, sysFileIdPlTextures4, sysFileIdPlTextures5,
                         sysFileIdPlTextures6, sysFileIdPlTextures7, sysFileIdPlTextures7Low, sysFileIdPlImages0,
                         sysFileIdPlImages1, sysFileIdPlImages2})
        files.insert(idx(id));
    for (std::uint32_t i = idx(sysFileIdPlCostumeFirst); i <= idx(sysFileIdPlCostumeLast); ++i)
        files.insert(i);
    // The kit-coloured prop: its animation, both model files and every
    // costume texture its kinds name.
    files.insert(idx(sysFileIdPropKitAnim));
    for (sysFileId id : {sysFileIdCelebrationProp0, sysFileIdCelebrationProp1, sysFileIdCelebrationProp2,
                         sysFileIdSetPieceCharacter, sysFileIdSubstitutionBoard, sysFileIdInjuryStaffA,
                         sysFileIdInjuryStaffB, sysFileIdInjuryStretcher})
        files.insert(idx(id));
    for (sysFileId id : {sysFileIdWarmUpBall, sysFileIdWarmUpBallAnim0, sysFileIdWarmUpBallAnim1, sysFileIdWarmUpBallAnim2})
        files.insert(idx(id));
    for (std::uint8_t variant = 0; variant < 2; ++variant)
        files.insert(propKitModelFile(variant));
    for (std::uint8_t kind = 0; kind < 6; ++kind)
        for (std::uint32_t f : propKitCostumeFiles(kind))
            if (f != 0)
                files.insert(f);
    return {files.begin(), files.end()};
}

}  // namespace datagen

// The default stadiums. Choices the data makes (the code reads them so):
// - Every stadium file is a stadium pack (tools/lib/klvStadiumWriter.h);
//   tables inside a file are packs of their own, texture items carry their
//   texture id and model items their part attribute in the entry's value.
// - The description (0x4000027) holds seven entries: 0 models, 1 textures,
//   2 the 104-byte entries (one per file-set index, 16 x 6), 3 to 5 the
//   texture tables chosen by the parameters and the crowd colour, 6 the
//   per-stadium table (32 bytes a stadium, byte 0 the crowd colour).
// - Stadium parameters the code does not read are 0; every stadium has
//   model number 0 (the model object 615), so that its lighting set is the
//   default holder's.
// - A file set's file 6 holds the stadium pieces (table 0), seven set-up
//   blocks (table 1: object-set data, placement tables, pair tables (the
//   two benches' reference points), the shade block, the surface layout
//   block (the stands' collision quads, lists A to D), two further
//   blocks), four model tables (2-5) and four texture tables (6-9) by
//   model-set index.
// - The variant file's third table holds the four boundary quad lists
//   (x = -halfLength, z = +halfWidth, z = -halfWidth, x = +halfLength),
//   given around the origin: the faces of the drawn boards (stadium 1) or
//   fences (stadium 0) that look at the pitch.
// - The ground light map of a stadium is its shade block (the 900-cell
//   main map): file 6, table 1, entry 3.
// - Boards are render objects of part kind 1 or 2 whose second value is 17
//   (an attribute word with bit 0x20000; the board kind is the object's
//   kind bit); their models wear texture 11210 through its numeric key.
// - The banner input (0x40002C9, entry 2) holds one 116-byte club record
//   per club, by team id (the home team's is used); the banner pack
//   (0x4000026) holds the images of banner ids 100 to 115 in that order.
// - Team bytes the stadium reads from the team list: byte 3 the staff kit
//   kind, byte 5 the crowd kit index, byte 0 the crowd team type; a team's
//   fourth colour is its first colour word again.
// - The staff file and the staff placement tables: datagenStaff.cpp.
// - Model objects of places: entry 0 the 280-byte description, entry 1 an
//   optional image record; the stadium's is 615.
#include "tools/datagen/datagenStadium.h"
#include "tools/datagen/datagenCrowd.h"
#include "tools/datagen/datagenNets.h"
#include "tools/datagen/datagenObjects.h"
#include "tools/datagen/datagenPitch.h"
#include "tools/datagen/datagenScreen.h"
#include "tools/datagen/datagenStaff.h"

#include <array>
#include <cmath>

#include "prg/system/file/sysFileIds.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "tools/lib/klvStadiumWriter.h"
#include "tools/lib/klvTextureWriter.h"

namespace datagen {

namespace {

using Bytes = std::vector<std::uint8_t>;
using klvtools::StadiumPackItem;
using klvtools::stadiumPack;

// A small RGBA texture of one colour.
Bytes plainTexture(std::uint16_t id, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint16_t w = 4,
                   std::uint16_t h = 4)
{
    Bytes px(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    return klvtools::writeImageRecord(id, 32, w, h, {}, px);
}

Bytes textureTable(std::initializer_list<std::uint16_t> ids)
{
    std::vector<StadiumPackItem> items;
    for (std::uint16_t id : ids) {
        Bytes drawn = stadiumObjectTexture(id);
        items.push_back({drawn.empty() ? plainTexture(id, std::uint8_t(id * 37), std::uint8_t(id * 11),
                                                      std::uint8_t(id * 5))
                                       : std::move(drawn),
                         id});
    }
    return stadiumPack(items);
}

Bytes boxes(std::vector<klvtools::ModelBox> b, float r, float g, float bl)
{
    return klvtools::writeModel(klvtools::defaultBoxesModel(b, r, g, bl));
}

// Boards wear the banner texture the set-up composes (texture 11210, bound
// to its numeric key): each face shows the whole strip of banners.
Bytes boardBoxes(std::vector<klvtools::ModelBox> b)
{
    klvtools::ModelDesc d = klvtools::defaultBoxesModel(b, 1.0f, 1.0f, 1.0f);
    d.textureNames = {"boards"};
    d.textureKeys = {{{0u, 0u, 11210u, 0u}}};
    return klvtools::writeModel(d);
}

// A paletted image: pixel (x, y) takes index f(x, y); the palette runs
// through grey with full alpha, entry 0 transparent.
template <class F>
Bytes palettedImage(std::uint16_t w, std::uint16_t h, F f)
{
    Bytes palette(1024), pixels(std::size_t(w) * h);
    for (int e = 0; e < 256; ++e) {
        palette[4 * e] = palette[4 * e + 1] = palette[4 * e + 2] = std::uint8_t(e);
        palette[4 * e + 3] = e == 0 ? 0 : 255;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[std::size_t(y) * w + x] = f(x, y);
    return klvtools::writeImageRecord(0, 8, w, h, palette, pixels);
}

Bytes description()
{
    std::vector<StadiumPackItem> items;
    items.push_back({stadiumPack({}), 0});
    // No 15010 here: the smoke bombs' "SMOKE00" (15010) comes with the
    // particle pack, whose textures join a later texture list.
    items.push_back({textureTable({15000, 15001, 15002, 15003, 15004, 15009, 15011, 15012}), 0});
    Bytes entries;
    for (std::uint32_t s = 0; s < 16; ++s)
        for (std::uint32_t k = 0; k < 6; ++k) {
            klvtools::StadiumDescEntry e;
            e.halfLength = s == 0 ? 56.0f : 57.0f;
            e.halfWidth = s == 0 ? 37.0f : 38.0f;
            stadiumWeather(s, k, &e.rainSwitch, &e.four[2]);
            e.kind19Switch = 0;
            e.sevenA = {0, 0, 0, 0, 0, 230, 140};
            e.five = {0, 0, 0, 1, 0};
            e.sevenB = {0, 2, 5, 8, 0, 255, 255};  // the bench figures 2, 5 and 8 wear 12172
            const Bytes b = klvtools::stadiumDescEntry(e);
            entries.insert(entries.end(), b.begin(), b.end());
        }
    items.push_back({entries, 0});
    items.push_back({textureTable({12157}), 0});
    items.push_back({textureTable({12158, 12159}), 0});
    items.push_back({textureTable({12160, 12161, 12162}), 0});
    Bytes perStadium(16 * klvtools::kStadiumTableEntrySize, 0);
    for (std::uint32_t s = 0; s < 16; ++s)
        perStadium[s * klvtools::kStadiumTableEntrySize] = std::uint8_t(s % 3);
    items.push_back({perStadium, 0});
    return stadiumPack(items);
}

Bytes goalModel(float x)
{
    const float side = x < 0.0f ? -1.0f : 1.0f;
    return boxes({{{x, 1.25f, -3.72f}, {0.06f, 1.25f, 0.06f}},
                  {{x, 1.25f, 3.72f}, {0.06f, 1.25f, 0.06f}},
                  {{x, 2.5f, 0.0f}, {0.06f, 0.06f, 3.66f}},
                  {{x + side * 1.0f, 0.05f, 0.0f}, {1.0f, 0.05f, 3.66f}}},
                 1.0f, 1.0f, 1.0f);
}

Bytes furniture()
{
    std::vector<StadiumPackItem> items;
    items.push_back({stadiumPack({{goalModel(-52.5f), klvtools::stadiumPartAttribute(6, 0, 1)},
                                  {goalModel(52.5f), klvtools::stadiumPartAttribute(6, 0, 1)}}),
                     0});
    items.push_back({textureTable({16000, 11250, 11251}), 0});
    items.push_back({goalnetModelTable(), 0});
    items.push_back({textureTable({12163}), 0});
    items.push_back({goalnetClothTable(), 0});
    return stadiumPack(items);
}

// How far from the halfway line's axis (z = 0) the emblem banners hang.
constexpr float kEmblemBannerDistance = 72.0f;

using Quads = std::vector<klvtools::StadiumQuad>;
using klvtools::stadiumRectangle;

// The boundary lists 4 to 7 around the origin: the set-up moves them out by
// the stadium's half sizes (56 x 37 for stadium 0, 57 x 38 otherwise).
std::array<Quads, 4> boundaryLists(bool trainingGround)
{
    if (trainingGround) {
        // The fences at z = +-40, 1.2 high, from x = -58 to 58.
        return {Quads{},
                Quads{stadiumRectangle({-58.0f, 0.0f, 3.0f}, {0.0f, 1.2f, 0.0f}, {116.0f, 0.0f, 0.0f},
                                       {0.0f, 0.0f, -1.0f})},
                Quads{stadiumRectangle({-58.0f, 0.0f, -3.0f}, {0.0f, 1.2f, 0.0f}, {116.0f, 0.0f, 0.0f},
                                       {0.0f, 0.0f, 1.0f})},
                Quads{}};
    }
    // The boards: 0.9 high, at x = +-57 from z = -30 to 30 and at z = +-37
    // from x = -50 to 50 (the faces of the drawn boards, stadiumPieces).
    return {Quads{stadiumRectangle({0.0f, 0.0f, -30.0f}, {0.0f, 0.9f, 0.0f}, {0.0f, 0.0f, 60.0f}, {1.0f, 0.0f, 0.0f})},
            Quads{stadiumRectangle({-50.0f, 0.0f, -1.0f}, {0.0f, 0.9f, 0.0f}, {100.0f, 0.0f, 0.0f},
                                   {0.0f, 0.0f, -1.0f})},
            Quads{stadiumRectangle({-50.0f, 0.0f, 1.0f}, {0.0f, 0.9f, 0.0f}, {100.0f, 0.0f, 0.0f},
                                   {0.0f, 0.0f, 1.0f})},
            Quads{stadiumRectangle({0.0f, 0.0f, -30.0f}, {0.0f, 0.9f, 0.0f}, {0.0f, 0.0f, 60.0f},
                                   {-1.0f, 0.0f, 0.0f})}};
}

// The surface lists A to D (negative x, positive z, negative z, positive
// x): the fronts and tops of the stands' steps that face the pitch.
Bytes surfaceBlock(bool trainingGround)
{
    if (trainingGround)
        return klvtools::stadiumSurfaceBlock(
            {}, {},
            {stadiumRectangle({-20.0f, 0.0f, -42.0f}, {0.0f, 2.0f, 0.0f}, {40.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f})},
            {});
    Quads a, b, c, d;
    for (int step = 0; step < 3; ++step) {
        const float h = 1.5f + 2.0f * float(step), front = 40.5f + 3.0f * float(step);
        const float xFront = 60.5f + 3.0f * float(step);
        c.push_back(stadiumRectangle({-60.0f, 0.0f, -front}, {0.0f, h, 0.0f}, {120.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
        c.push_back(stadiumRectangle({-60.0f, h, -front}, {120.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -3.0f}, {0.0f, 1.0f, 0.0f}));
        b.push_back(stadiumRectangle({-60.0f, 0.0f, front}, {0.0f, h, 0.0f}, {120.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}));
        b.push_back(stadiumRectangle({-60.0f, h, front}, {120.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 3.0f}, {0.0f, 1.0f, 0.0f}));
        a.push_back(
            stadiumRectangle({-xFront, 0.0f, -40.0f}, {0.0f, h, 0.0f}, {0.0f, 0.0f, 80.0f}, {1.0f, 0.0f, 0.0f}));
        a.push_back(stadiumRectangle({-xFront, h, -40.0f}, {0.0f, 0.0f, 80.0f}, {-3.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}));
        d.push_back(
            stadiumRectangle({xFront, 0.0f, -40.0f}, {0.0f, h, 0.0f}, {0.0f, 0.0f, 80.0f}, {-1.0f, 0.0f, 0.0f}));
        d.push_back(stadiumRectangle({xFront, h, -40.0f}, {0.0f, 0.0f, 80.0f}, {3.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}));
    }
    return klvtools::stadiumSurfaceBlock(a, b, c, d);
}

// The benches of side 0 (negative x) and side 1 beside the halfway line,
// between the boards and the stand: the origin and five seats.
Bytes benchPoints()
{
    klvtools::StadiumPointTable side[2];
    for (int s = 0; s < 2; ++s) {
        const float x = s == 0 ? -8.0f : 8.0f;
        side[s].origin = {x, 0.0f, -37.5f};
        for (int k = -2; k <= 2; ++k)
            side[s].points.push_back({x + float(k), 0.0f, -37.5f});
    }
    return klvtools::stadiumPairTables(side[0], side[1]);
}

// The variant pack (files 0 and 1): textures, the pitch and its
// surroundings, the boards, the four boundary quad lists.
Bytes variantPack(bool trainingGround)
{
    std::vector<StadiumPackItem> models;
    // The pitch with its lines on the grass round it, a piece of kind 7
    // (draw priority 153): drawn before the overlays of order 0x80 that lie
    // on it (the offside line, which writes no depth), never over them.
    models.push_back({klvtools::writeModel(pitchModel()), klvtools::stadiumPartAttribute(7, 0, 1)});
    if (!trainingGround) {
        // Boards along both touch lines and behind both goals. They stand
        // behind the pitch-side cameras (the low ones and the rails, at
        // z = +-36 and x = +-55.5), more than a near plane away from
        // them, and below the sight of the eye-height cameras
        // farther out, so that no camera sees the pitch through a board.
        models.push_back({boardBoxes({{{0.0f, 0.45f, -37.0f}, {50.0f, 0.45f, 0.1f}},
                                      {{0.0f, 0.45f, 37.0f}, {50.0f, 0.45f, 0.1f}}}),
                          klvtools::stadiumPartAttribute(1, 17, 1)});
        models.push_back({boardBoxes({{{-57.0f, 0.45f, 0.0f}, {0.1f, 0.45f, 30.0f}},
                                      {{57.0f, 0.45f, 0.0f}, {0.1f, 0.45f, 30.0f}}}),
                          klvtools::stadiumPartAttribute(2, 17, 1)});
        models.push_back(screenPiece());
    } else {
        models.push_back({boxes({{{0.0f, 0.6f, -40.0f}, {58.0f, 0.6f, 0.05f}},
                                 {{0.0f, 0.6f, 40.0f}, {58.0f, 0.6f, 0.05f}}},
                                0.35f, 0.35f, 0.30f),
                          klvtools::stadiumPartAttribute(6, 0, 1)});
    }
    std::vector<StadiumPackItem> lists;
    for (const auto& quads : boundaryLists(trainingGround))
        lists.push_back({klvtools::stadiumQuadList(quads), 0});
    return stadiumPack({{textureTable({12164}), 0}, {stadiumPack(models), 0}, {stadiumPack(lists), 0}});
}

Bytes stadiumPieces(bool trainingGround)
{
    std::vector<StadiumPackItem> pieces;
    if (trainingGround) {
        pieces.push_back({boxes({{{0.0f, 1.0f, -44.0f}, {20.0f, 1.0f, 2.0f}}}, 0.45f, 0.40f, 0.35f),
                          klvtools::stadiumPartAttribute(6, 0, 1)});
        return stadiumPack(pieces);
    }
    // Four stands rising away from the pitch, and roofs over the long ones.
    for (int step = 0; step < 3; ++step) {
        const float h = 1.5f + 2.0f * float(step), d = 3.0f * float(step);
        pieces.push_back({boxes({{{0.0f, h * 0.5f, -(42.0f + d)}, {60.0f, h * 0.5f, 1.5f}},
                                 {{0.0f, h * 0.5f, 42.0f + d}, {60.0f, h * 0.5f, 1.5f}},
                                 {{-(62.0f + d), h * 0.5f, 0.0f}, {1.5f, h * 0.5f, 40.0f}},
                                 {{62.0f + d, h * 0.5f, 0.0f}, {1.5f, h * 0.5f, 40.0f}}},
                                0.55f - 0.1f * float(step), 0.55f - 0.1f * float(step), 0.62f),
                          klvtools::stadiumPartAttribute(6, 0, 1)});
    }
    // The two teams' emblems on long banners high behind the far stand,
    // the home team's below the away team's: the symbols the set-up makes
    // as textures 11260 and 11261, bound to their numeric keys. They hang
    // on the side away from the broadcast camera (-z), behind the raised
    // camera there (65 m out), where no camera looks through them at the
    // pitch.
    for (int side = 0; side < 2; ++side) {
        klvtools::ModelDesc d = klvtools::defaultBoxesModel(
            {{{0.0f, side == 0 ? 15.0f : 19.5f, -kEmblemBannerDistance}, {90.0f, 2.0f, 0.05f}}}, 1.0f, 1.0f, 1.0f);
        d.textureNames = {side == 0 ? "emblem home" : "emblem away"};
        d.textureKeys = {{{0u, 0u, side == 0 ? 11260u : 11261u, 0u}}};
        pieces.push_back({klvtools::writeModel(d), klvtools::stadiumPartAttribute(6, 0, 1)});
    }
    // A roof over the far stand's steps, 22 m up: above every line from
    // the raised camera on that side (20 m up, 65 m out) down to the
    // pitch. The broadcast side has none: its cameras look down over that
    // stand from heights a roof there would cut.
    pieces.push_back({boxes({{{0.0f, 22.0f, -44.5f}, {62.0f, 0.25f, 3.5f}}},
                            0.75f, 0.75f, 0.78f),
                      klvtools::stadiumPartAttribute(10, 0, 1)});
    return stadiumPack(pieces);
}

Bytes setupBlocks(bool trainingGround)
{
    return stadiumPack({{stadiumObjectData(trainingGround), 0},
                        {staffPlacementTables(), 0},
                        {benchPoints(), 0},
                        {klvtools::stadiumLightMap(1.0f), 0},
                        {surfaceBlock(trainingGround), 0},
                        {Bytes(4, 0), 0},
                        {Bytes(4, 0), 0}});
}

Bytes file6(bool trainingGround)
{
    std::vector<StadiumPackItem> tables{{stadiumPieces(trainingGround), 0}, {setupBlocks(trainingGround), 0}};
    for (int k = 0; k < 4; ++k)
        tables.push_back({stadiumPack({}), 0});
    for (int k = 0; k < 4; ++k)
        tables.push_back({textureTable({std::uint16_t(12165 + k)}), 0});
    return stadiumPack(tables);
}

Bytes smallModelPack(int count)
{
    std::vector<StadiumPackItem> models;
    for (int i = 0; i < count; ++i)
        models.push_back({boxes({{{0.0f, 1.0f + float(i), 0.0f}, {0.5f, 0.5f, 0.5f}}}, 0.8f, 0.2f, 0.2f), 0});
    return stadiumPack(models);
}

Bytes teamTextures()
{
    std::vector<Bytes> records;
    Bytes all;
    for (int club = 0; club < 219; ++club) {
        std::array<std::int16_t, 32> banners{};
        for (int j = 0; j < 32; ++j)
            banners[std::size_t(j)] = std::int16_t(100 + (j + club) % 16);
        std::array<std::uint8_t, 47> cells{};
        for (int i = 0; i < 47; ++i)
            cells[std::size_t(i)] = std::uint8_t(i % 32);
        const Bytes r = klvtools::clubRecord(2, banners, cells);
        all.insert(all.end(), r.begin(), r.end());
    }
    Bytes lookup(64, 0);
    for (int i = 0; i < 64; ++i)
        lookup[std::size_t(i)] = std::uint8_t(i * 4);
    return stadiumPack({{textureTable({12170}), 0}, {lookup, 0}, {all, 0}});
}

// Sixteen banners of 256 x 64: stripes in a colour of their own.
Bytes boardBanners()
{
    std::vector<StadiumPackItem> items;
    for (int i = 0; i < 16; ++i) {
        Bytes px(256 * 64 * 4);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 256; ++x) {
                const bool band = ((x / 32) + i) % 2 == 0;
                std::uint8_t* p = &px[std::size_t(y * 256 + x) * 4];
                p[0] = std::uint8_t(band ? 40 + 13 * i : 250);
                p[1] = std::uint8_t(band ? 200 - 11 * i : 250);
                p[2] = std::uint8_t(band ? 90 + 9 * i : 250);
                p[3] = 255;
            }
        items.push_back({klvtools::writeImageRecord(std::uint16_t(100 + i), 32, 256, 64, {}, px), 0});
    }
    return stadiumPack(items);
}

Bytes crowdBase()
{
    std::vector<StadiumPackItem> items(30);
    const int real[] = {0, 1, 2, 3, 13, 23, 24, 25};
    for (int e : real)
        items[std::size_t(e)] = {palettedImage(512, 256, [e](int x, int y) {
                                     // Rows of heads and shoulders.
                                     const int cx = x % 16, cy = y % 16;
                                     return std::uint8_t(cx > 3 && cx < 12 && cy > 2 ? 40 + (e * 7 + x / 16) % 200 : 0);
                                 }),
                                 0};
    return stadiumPack(items);
}

Bytes crowdData()
{
    std::vector<StadiumPackItem> tables;
    tables.push_back({staffTextureTable(), 0});
    tables.push_back(benchFigureRow(0));
    tables.push_back(benchFigureRow(1));
    for (int k = 0; k < 10; ++k)
        tables.push_back({textureTable({std::uint16_t(12173 + k % 8), std::uint16_t(12182 + k)}), 0});
    appendCrowdTables(&tables);
    return stadiumPack(tables);
}

Bytes symbolArchive(int count, int seed)
{
    std::vector<Bytes> pictures;
    for (int i = 0; i < count; ++i) {
        // A round emblem: a ring in one colour, a field in another, a band
        // that leans by the index.
        Bytes px(64 * 64 * 4, 0);
        const std::uint8_t r = std::uint8_t(60 + (i * 53 + seed) % 190), g = std::uint8_t(60 + (i * 97) % 190),
                           b = std::uint8_t(60 + (i * 31 + 7 * seed) % 190);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float dx = float(x) - 31.5f, dy = float(y) - 31.5f, d = std::sqrt(dx * dx + dy * dy);
                if (d > 30.0f)
                    continue;
                std::uint8_t* p = &px[std::size_t(y * 64 + x) * 4];
                const bool ring = d > 26.0f;
                const bool band = std::fabs(dx * float(i % 5 - 2) * 0.3f - dy) < 6.0f;
                p[0] = ring ? 250 : band ? std::uint8_t(255 - r) : r;
                p[1] = ring ? 220 : band ? std::uint8_t(255 - g) : g;
                p[2] = ring ? 60 : band ? std::uint8_t(255 - b) : b;
                p[3] = 255;
            }
        pictures.push_back(klvtools::compressedBlockDeflate(klvtools::writeImageRecord(0, 32, 64, 64, {}, px)));
    }
    return klvtools::symbolArchive(pictures);
}

}  // namespace

void addStadiumFiles(const StadiumFileSink& add, const StadiumAliasSink& alias)
{
    const auto packed = [&add](sysFileId id, const std::string& name, const Bytes& b) {
        add(id, name, klvtools::compressedBlockDeflate(b));
    };
    packed(sysFileIdStadiumDescription, "stadium/description.bin", description());
    packed(sysFileIdStadiumFurniture, "stadium/furniture.bin", furniture());
    packed(sysFileIdStadiumTeamTextures, "stadium/teamtex.bin", teamTextures());
    packed(sysFileIdStadiumBoards, "stadium/boards.bin", boardBanners());
    packed(sysFileIdStadiumStaff, "stadium/staff.bin", staffFileData());
    alias(sysFileIdStadiumStaffAlt, "stadium/staff2.bin", sysFileIdStadiumStaff);
    packed(sysFileIdStadiumCrowdBase, "stadium/crowdbase.bin", crowdBase());
    // (A shared entry follows its file in the archive.)
    packed(sysFileIdStadiumCrowdRain, "stadium/crowdrain.bin", crowdData());
    alias(sysFileIdStadiumCrowdDry, "stadium/crowd.bin", sysFileIdStadiumCrowdRain);
    alias(sysFileIdStadiumCrowdAlt, "stadium/crowd2.bin", sysFileIdStadiumCrowdRain);

    // Stadiums 0 and 1 have files of their own: every variant of a stadium
    // shares its first variant's seven; stadiums 2 to 15 share stadium 1's.
    for (std::uint32_t s = 0; s < 16; ++s)
        for (std::uint32_t v = 0; v < 6; ++v) {
            const sysFileId base = sysFileIdStadiumSetFirst + 7u * (6u * s + v);
            const sysFileId source = sysFileIdStadiumSetFirst + 7u * (6u * (s == 0 ? 0u : 1u));
            const std::string prefix = "stadium/s" + std::to_string(s) + "v" + std::to_string(v) + "f";
            if (base == source) {
                const bool training = s == 0;
                packed(base + 0, prefix + "0.bin", variantPack(training));
                alias(base + 1, prefix + "1.bin", base + 0);
                packed(base + 2, prefix + "2.bin", stadiumPack({{textureTable({12184}), 0}}));
                packed(base + 3, prefix + "3.bin", smallModelPack(2));
                packed(base + 4, prefix + "4.bin", stadiumPack({{textureTable({10460, 10500, 12185}), 0}}));
                packed(base + 5, prefix + "5.bin", stadiumPack({{textureTable({10563, 12186}), 0}}));
                packed(base + 6, prefix + "6.bin", file6(training));
            } else {
                for (std::uint32_t k = 0; k < 7; ++k)
                    alias(base + k, prefix + std::to_string(k) + ".bin", k == 1 ? source : source + k);
            }
        }

    packed(sysFileIdStadiumDemoParts, "stadium/demoparts.bin", smallModelPack(6));
    packed(sysFileIdStadiumDemoModels2, "stadium/demomodels2.bin", smallModelPack(6));
    for (sysFileId id = sysFileIdStadiumDemoModels3First; id <= sysFileIdStadiumDemoModels3Last; ++id)
        packed(id, "stadium/demomodels3_" + std::to_string(id - sysFileIdStadiumDemoModels3First) + ".bin",
               smallModelPack(4));

    // Model objects of places: two parallel lights and one tracking point.
    // Daylight. The key light is the sun: it stands where the sun object
    // draws it, (101.52, 173.52, 162.72) from the eye, about 42 degrees up
    // on the side of the broadcast camera (+z), so the players' sides that
    // face the camera are lit; warm white, with a highlight of about half
    // its strength. In the shade of the stands (blend 1) only skylight is
    // left of it. The fill light is the sky and the stands on the far side:
    // a weak cool light from -x, -z, about 27 degrees up, so the sides the
    // sun misses are not black (the player shaders take no ambient term).
    klvtools::ModelObjectDesc d;
    const klvtools::LightState sun{{100, 97, 90}, {55, 55, 50}, {10152, 17352, 16272}};
    const klvtools::LightState sunInShade{{40, 42, 50}, {0, 0, 0}, {10152, 17352, 16272}};
    const klvtools::LightState fill{{45, 48, 55}, {0, 0, 0}, {-5000, 4500, -7500}};
    d.parts[0].kind = 3;
    d.parts[0].payload = klvtools::lightRecordPayload(sun, sunInShade);
    d.parts[1].kind = 3;
    d.parts[1].payload = klvtools::lightRecordPayload(fill, fill);
    d.colour = {255, 250, 240};
    d.scalar1 = 0.6f;
    d.scalar2 = 1;
    d.points[0] = {2, 0, 30, 0};
    d.after0 = 0.5f;
    d.after1 = 0.8f;
    packed(sysFileIdModelObjectStadium, "model/place615.bin", klvtools::modelObjectFile(d));
    packed(sysFileIdModelObjectMenu, "model/place590.bin", klvtools::modelObjectFile(d));
    packed(sysFileIdModelObjectDemoTexture, "model/place725.bin",
           stadiumPack({{plainTexture(725, 200, 200, 255, 8, 8), 0}}));

    // Team symbols: category 0 set 0 (8092) holds an emblem for each of the
    // 219 clubs; the other sets a few each.
    packed(sysFileIdSymbols4, "symbol/8092.bin", symbolArchive(219, 0));
    packed(sysFileIdSymbols5, "symbol/8093.bin", symbolArchive(219, 1));
    packed(sysFileIdSymbols0, "symbol/8088.bin", symbolArchive(8, 2));
    packed(sysFileIdSymbols1, "symbol/8089.bin", symbolArchive(8, 3));
    packed(sysFileIdSymbols2, "symbol/8090.bin", symbolArchive(8, 4));
    packed(sysFileIdSymbols3, "symbol/8091.bin", symbolArchive(8, 5));
}

}  // namespace datagen

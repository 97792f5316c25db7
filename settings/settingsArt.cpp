/*
 * Draws the pad picture, the part overlays and the button icons into 8-bit palette images. Each
 * image is saved as bitmap file bytes, kept in static storage and registered under its resource
 * id. The index of an action ties everything together: kParts gives the shape and size of its
 * part, actionTable its position and ids. settingsArtRegister drives the drawing and has to run
 * before the resources are looked up.
 */
#include "settings/settingsArt.h"

#include <cmath>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "settings/qul/graphic/image.h"
#include "settings/settingsButtonModel.h"
#include "zq/zqResource.h"

namespace settingsTool {

namespace {

using qul::graphic::colour;
using qul::graphic::image_dib;

// Palette of the pictures.
enum Ink : int {
    // The values are palette indices, so the order here must match the list in setInks.
    kInkKey = 0,      // pure green: left out when an overlay is drawn
    kInkPaper = 1,    // picture background
    kInkBody = 2,
    kInkShade = 3,
    kInkDark = 4,
    kInkLight = 5,    // lit part
    kInkEdge = 6,
    kInkY = 7,
    kInkB = 8,
    kInkA = 9,
    kInkX = 10,
    kInkIcon = 11,    // icon background
};

// Has to run on each new image after create, since the drawing functions write bare indices and
// the colours come from this palette.
void setInks(image_dib& img)
{
    const colour inks[] = {
        {0, 255, 0, 0},     {236, 232, 228, 0}, {178, 172, 168, 0}, {140, 134, 130, 0},
        {60, 56, 52, 0},    {0, 150, 255, 0},   {20, 60, 120, 0},   {40, 200, 230, 0},
        {40, 40, 210, 0},   {60, 180, 60, 0},   {210, 120, 40, 0},  {220, 220, 220, 0},
    };
    for (int i = 0; i < static_cast<int>(std::size(inks)); ++i)
        img.set_palette(i, inks[i]);
}

void fillRect(image_dib& img, int x0, int y0, int w, int h, int ink)
{
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            img.set_index(x, y, ink);
}

// Tests pixel centres over a box one pixel wider than needed. For a 16 x 16 disk the scan runs
// from -1 to 17, but x = -1 gives dx = -8.5 / 8, outside the ellipse, so nothing is written beyond
// the box.
void fillEllipse(image_dib& img, double cx, double cy, double rx, double ry, int ink)
{
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                img.set_index(x, y, ink);
        }
}

// A triangle pointing up (0), right (1), down (2) or left (3) in a w x h box.
void fillArrow(image_dib& img, int x0, int y0, int w, int h, int dir, int ink)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // In a 12 x 12 box pointing up, row 0 stays empty (u = 0.04, nearest v = 0.08), row 1
            // gets the two middle pixels and row 11 all twelve.
            double u = 0, v = 0;  // u along the arrow (0 tip, 1 base), v across (-1..1)
            const double fx = (x + 0.5) / w, fy = (y + 0.5) / h;
            switch (dir) {
            case 0: u = fy; v = fx * 2 - 1; break;
            case 1: u = 1 - fx; v = fy * 2 - 1; break;
            case 2: u = 1 - fy; v = fx * 2 - 1; break;
            default: u = fx; v = fy * 2 - 1; break;
            }
            if (std::fabs(v) <= u)
                img.set_index(x0 + x, y0 + y, ink);
        }
}

enum Shape { kDisk, kWide, kThin, kSmall, kRing, kArrowUp, kArrowRight, kArrowDown, kArrowLeft };

// Shape and pixel size of one part. The size also serves the hit test and the drawing on the page,
// through the overlay made from it.
struct PartArt {
    Shape shape;
    int w;
    int h;
};

// The overlay of each action, by index.
const PartArt kParts[kActionCount] = {
    {kDisk, 16, 16},      {kDisk, 16, 16},        {kDisk, 16, 16},       {kDisk, 16, 16},
    {kWide, 26, 14},      {kWide, 26, 14},        {kThin, 30, 10},       {kThin, 30, 10},
    {kSmall, 14, 10},     {kSmall, 14, 10},       {kRing, 32, 32},       {kRing, 32, 32},
    {kArrowUp, 12, 12},   {kArrowRight, 12, 12},  {kArrowDown, 12, 12},  {kArrowLeft, 12, 12},
    {kArrowUp, 12, 12},   {kArrowDown, 12, 12},   {kArrowLeft, 12, 12},  {kArrowRight, 12, 12},
    {kArrowUp, 12, 12},   {kArrowDown, 12, 12},   {kArrowLeft, 12, 12},  {kArrowRight, 12, 12},
};

void drawPart(image_dib& img, const PartArt& p, int x, int y, int w, int h, int ink)
{
    switch (p.shape) {
    case kDisk: fillEllipse(img, x + w / 2.0, y + h / 2.0, w / 2.0, h / 2.0, ink); break;
    case kWide:
    case kThin:
    case kSmall: fillRect(img, x, y, w, h, ink); break;
    case kRing:
        fillEllipse(img, x + w / 2.0, y + h / 2.0, w / 2.0, h / 2.0, ink);
        // Punches the hole by painting the key ink over the inner ellipse: a 32 x 32 ring gets
        // radii 16 and 12. Callers that don't want key pixels in the result must replace them, as
        // makeIcon does.
        fillEllipse(img, x + w / 2.0, y + h / 2.0, w / 2.0 - 4, h / 2.0 - 4, kInkKey);
        break;
    case kArrowUp: fillArrow(img, x, y, w, h, 0, ink); break;
    case kArrowRight: fillArrow(img, x, y, w, h, 1, ink); break;
    case kArrowDown: fillArrow(img, x, y, w, h, 2, ink); break;
    case kArrowLeft: fillArrow(img, x, y, w, h, 3, ink); break;
    }
}

// Everything outside the part, and a ring's hole, keeps the key ink, so drawOverlay leaves the
// picture below visible there.
void makeOverlay(int index, image_dib& img)
{
    const PartArt& p = kParts[index];
    img.create(p.w, p.h, 8);
    setInks(img);
    fillRect(img, 0, 0, p.w, p.h, kInkKey);
    drawPart(img, p, 0, 0, p.w, p.h, kInkLight);
}

void makeIcon(int index, image_dib& img)
{
    const PartArt& p = kParts[index];
    img.create(20, 20, 8);
    setInks(img);
    fillRect(img, 0, 0, 20, 20, kInkIcon);
    // The part, fitted into the icon with its shape kept.
    const double scale = std::min(16.0 / p.w, 16.0 / p.h);
    // The smaller of the two ratios is used, so both sides fit in 16 pixels. A 30 x 10 part is
    // scaled by 16 / 30: its height becomes 5 and it starts at row (20 - 5) / 2 = 7.
    const int w = std::max(4, static_cast<int>(p.w * scale));
    const int h = std::max(4, static_cast<int>(p.h * scale));
    int ink = kInkDark;
    // The first four actions take their own colours, which works only while kInkY to kInkX are
    // consecutive and in the order of the first four rows of the action table.
    if (index <= 3)
        ink = kInkY + index;
    drawPart(img, p, (20 - w) / 2, (20 - h) / 2, w, h, ink);
    // The ring's hole shows the icon's background, not the key colour.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (img.get_index(x, y) == kInkKey)
                img.set_index(x, y, kInkIcon);
}

// Later shapes overwrite earlier ones, so the body must be drawn before the sticks, pad and
// buttons on it. Parts sit at the action table's positions, where the overlays are drawn as well;
// moving one here alone would make its lit part miss it.
void makePicture(image_dib& img)
{
    img.create(256, 256, 8);
    setInks(img);
    fillRect(img, 0, 0, 256, 256, kInkPaper);
    // Shoulders and triggers behind the body.
    const auto& actions = actionTable();
    for (int i : {4, 5, 6, 7})
        drawPart(img, kParts[i], actions[i].x, actions[i].y, kParts[i].w, kParts[i].h, kInkShade);
    // Body and grips.
    fillEllipse(img, 128, 128, 112, 52, kInkBody);
    fillEllipse(img, 58, 170, 40, 52, kInkBody);
    fillEllipse(img, 198, 170, 40, 52, kInkBody);
    // Sticks, direction pad, face, start and back buttons.
    fillEllipse(img, 53, 125, 17, 17, kInkDark);
    fillEllipse(img, 53, 125, 11, 11, kInkShade);
    fillEllipse(img, 160, 159, 17, 17, kInkDark);
    fillEllipse(img, 160, 159, 11, 11, kInkShade);
    // The two bars form a cross whose ends match the 12 x 12 arrow overlays: the vertical one
    // spans rows 137 to 178, and the overlays of actions 12 and 14 start at rows 137 and 167.
    fillRect(img, 84, 137, 12, 42, kInkDark);
    fillRect(img, 69, 152, 42, 12, kInkDark);
    for (int i = 0; i < 4; ++i)
        drawPart(img, kParts[i], actions[i].x, actions[i].y, kParts[i].w, kParts[i].h, kInkY + i);
    for (int i : {8, 9})
        drawPart(img, kParts[i], actions[i].x, actions[i].y, kParts[i].w, kParts[i].h, kInkDark);
}

// Turns the image into bitmap file bytes and returns a pointer to the stored block. The block
// belongs to the store and must not be changed or freed by the caller.
std::vector<unsigned char>* keep(const image_dib& img)
{
    std::ostringstream out;
    img.save(out);
    const std::string bytes = out.str();
    // Registered resources stay for the whole run; a deque never moves the
    // blocks it already holds.
    static std::deque<std::vector<unsigned char>> store;
    return &store.emplace_back(bytes.begin(), bytes.end());
}

// The image itself is temporary; only the saved bytes outlive this call, and their address is what
// gets registered.
template <typename Draw>
void publish(int id, Draw draw)
{
    image_dib img;
    draw(img);
    const std::vector<unsigned char>* bytes = keep(img);
    zqRegisterResource(static_cast<std::uint32_t>(id), bytes->data(), bytes->size());
}

}  // namespace

void settingsArtRegister()
{
    // The initialiser of a local static runs once, even with several threads calling. The drawing
    // code must not load these pictures through loadImage, which calls this function and would
    // enter the unfinished initialiser again.
    static const bool done = [] {
        publish(kPictureId, [](image_dib& img) { makePicture(img); });
        const auto& actions = actionTable();
        for (int i = 0; i < kActionCount; ++i) {
            publish(actions[static_cast<std::size_t>(i)].overlayId, [i](image_dib& img) { makeOverlay(i, img); });
            publish(actions[static_cast<std::size_t>(i)].iconId, [i](image_dib& img) { makeIcon(i, img); });
        }
        return true;
    }();
    (void)done;
}

}  // namespace settingsTool

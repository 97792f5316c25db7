// Menu drawing on the GL backend (Mesa's software renderer on an X server
// of the test's own): a page of a stretched frame and wrapped text drawn
// through display scene 1 and read back where the layout puts them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/pfGpuGl.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "platform/test_pfGpuGlReadback.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnControl.h"
#include "prg/mn/mnDs.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/mnWidget.h"
#include "prg/system/env/sysEnv.h"
#include "prg/mn/mnFlex.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnFontCharTex.h"
#include "prg/mn/mnTextNode.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestImgFolder.h"
#include "tools/lib/klvMenuWriter.h"
#include "zq/gpuPrim.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"

// The desktop message bus library keeps one buffer for the whole run once the
// display libraries have started it; that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus\n"; }

namespace {

// Layout pixels are display pixels on a wide 1280 x 720 display.
constexpr std::uint32_t kWidth = 1280, kHeight = 720;
constexpr std::uint32_t kClear = 0x282828u;

bool bringUp(pf::GpuBackend* backend)
{
    zqGpuResetRecordForTests();
    zqGpuDisplaySettings.renderWidth = zqGpuDisplaySettings.backBufferWidth = kWidth;
    zqGpuDisplaySettings.renderHeight = zqGpuDisplaySettings.backBufferHeight = kHeight;
    pf::setGpuBackend(backend);
    if (zqGpuInit(pf::kNoWindow) != 0 || zqGpuCreateDevice() != 0)
        return false;
    zqGpuRestoreDefaultState();
    gpuPrimManagerCreate();
    return true;
}

void bringDown()
{
    for (int i = 0; i < 16 && (gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2)); ++i)
        gpuTexJobPump();
    gpuTexJobQueueDestroy();
    gpuPrimManagerDestroy();
    dsDrawObjectsRelease();
    zqGpuShutdown();
    pf::setGpuBackend(nullptr);
    zqGpuResetRecordForTests();
}

}  // namespace

class GlMenu : public klvtest::ImgFolderTest {
protected:
    void SetUp() override
    {
        if (!klvtest::GlDisplay::up())
            GTEST_SKIP() << "no X server for GL (Xvfb missing)";
        if (!gl.open(pf::kNoWindow))
            GTEST_SKIP() << "no OpenGL 3.3 context: " << gl.error();
        ImgFolderTest::SetUp();
        opened = true;
        env = sysEnv::get();
        savedBack = env->backBuffer;
        env->backBuffer = {std::int32_t(kWidth), std::int32_t(kHeight), 0};
        savedWide = env->wideSetting;
        env->wideSetting = 1;
    }
    void TearDown() override
    {
        if (!opened)
            return;
        menuDown();
        env->wideSetting = savedWide;
        env->backBuffer = savedBack;
        ImgFolderTest::TearDown();
    }
    std::vector<std::uint32_t> frame() { return klvtest::backBufferPixels(gl); }

    // The device, scene 1 cleared to kClear and the menu's objects in it.
    void menuUp()
    {
        ASSERT_TRUE(bringUp(&gl)) << gl.error();
        dsSceneManagerCreate();
        mnEnvGet();
        mnRenderListsGet();
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        dsScene* one = dsDisplayFrameStart();
        ASSERT_NE(one, nullptr);
        dsSceneSetClear(&one->effects, float((kClear >> 16) & 255) / 255.0f, float((kClear >> 8) & 255) / 255.0f,
                        float(kClear & 255) / 255.0f, 1.0f);
        ASSERT_TRUE(mnSceneObjectsAdd());
        up = true;
    }
    void menuDown()
    {
        if (!up)
            return;
        mnFontCharTexManagerDestroy();
        mnFontDataManagerDestroy();
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnSceneObjectsRemove();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        dsSceneManagerDestroy();
        dsShadowProjectorDestroy();
        bringDown();
        up = false;
    }
    // Binds a font of the default data set into a slot.
    void font(std::uint32_t slot, sysFileId file)
    {
        const std::vector<std::uint8_t> b = klvtest::defaultFile(file);
        mnFontDataManager* fonts = mnFontDataManagerGet();
        auto* f = new mnFontData(fonts->names[slot].file, 0, 1);
        ASSERT_TRUE(f->bind(b.data(), b.size())) << slot;
        f->refCount = 1;
        fonts->slots[slot].font = f;
    }
    std::vector<std::uint32_t> draw(int frames)
    {
        std::vector<std::uint32_t> f;
        for (int i = 0; i < frames; ++i) {
            dsSceneManagerGet()->beginFrame();
            dsSceneManagerGet()->drawFrame(false);
            dsSceneManagerGet()->updatedThisFrame = 0;
            // The game's loop pumps the texture jobs (character textures
            // reach the device through them).
            for (int k = 0; k < 4; ++k)
                gpuTexJobPump();
        }
        f = frame();
        if (const char* keep = std::getenv("KLV_KEEP_FRAME")) {
            std::ofstream out(keep, std::ios::binary);
            out << "P6 " << kWidth << " " << kHeight << " 255\n";
            for (std::uint32_t v : f) {
                const char rgb[3] = {char((v >> 16) & 255), char((v >> 8) & 255), char(v & 255)};
                out.write(rgb, 3);
            }
        }
        return f;
    }

    klvtest::NotedGl gl;
    bool up = false;
    std::int32_t savedWide = 0;
    bool opened = false;
    sysEnv* env = nullptr;
    sysEnvBufferSize savedBack;
};

namespace {

using Pt = std::array<float, 2>;

klvtools::MenuLayoutPart framePart(const std::vector<Pt>& pts, std::array<std::uint8_t, 4> rgba)
{
    klvtools::MenuLayoutPart p;
    p.rgba = rgba;
    for (const Pt& q : pts) {
        p.positions.push_back({std::int16_t(q[0] * 16), std::int16_t(q[1] * 16), 0});
        p.uvs.push_back({0, 0});
    }
    return p;
}

// A strip of three quads between rows y0 and y1, columns 0, 16, 48, 64.
std::vector<Pt> strip(float y0, float y1)
{
    return {{0, y0}, {0, y1}, {16, y0}, {16, y1}, {48, y0}, {48, y1}, {64, y0}, {64, y1}};
}

bool yellowInk(std::uint32_t c) { return ((c >> 16) & 255) > 200 && ((c >> 8) & 255) > 200 && (c & 255) < 60; }
bool whiteInk(std::uint32_t c) { return ((c >> 16) & 255) > 200 && ((c >> 8) & 255) > 200 && (c & 255) > 200; }

}  // namespace

TEST_F(GlMenu, ATestPageShowsAStretchedFrameAndWrappedTextInBothFonts)
{
    menuUp();
    ASSERT_TRUE(up);
    // The text font and the font its icons come from.
    font(0, sysFileIdMenuFontWkm);
    font(1, sysFileIdMenuFontWkb);
    mnFontDataManagerGet()->slots[0].alternative = 1;
    mnFontCharTexSetup(50, true);
    mnFontData* wkm = mnFontDataManagerGet()->slots[0].font;
    mnFontData* wkb = mnFontDataManagerGet()->slots[1].font;
    const mnGlyph* m = wkm->lookup('M');
    const mnGlyph* space = wkm->lookup(' ');
    const mnGlyph* icon = wkb->lookup(0xEE8080);  // U+E000
    ASSERT_NE(m, nullptr);
    ASSERT_NE(space, nullptr);
    ASSERT_NE(icon, nullptr);

    // Key 0: a nine-piece frame designed 64 x 48 with 16-pixel borders, its
    // rows blue, green and red; key 1: a text box at (-400, 100).
    const float boxX = -400.0f, boxY = 100.0f;
    const int boxWidth = 4 * m->advance + space->advance + icon->advance / 2;
    klvtools::MenuLayout l;
    l.name = "page";
    l.fonts = {"wkm"};
    klvtools::MenuLayoutKey frameKey;
    frameKey.parts = {framePart(strip(48, 32), {255, 0, 0, 255}), framePart(strip(32, 16), {0, 255, 0, 255}),
                      framePart(strip(16, 0), {0, 0, 255, 255})};
    klvtools::MenuLayoutKey textKey;
    klvtools::MenuLayoutText t;
    t.x = std::int16_t(boxX * 16);
    t.y = std::int16_t(boxY * 16);
    t.width = std::int16_t(boxWidth * 16);
    t.height = std::int16_t(200 * 16);
    textKey.texts = {t};
    l.keys = {frameKey, textKey};
    klvtools::MenuLayoutNode frameNode, textNode;
    frameNode.keys = {{0, 0}};
    textNode.keys = {{1, 0}};
    l.nodes = {frameNode, textNode};
    const std::vector<std::uint8_t> bytes = klvtools::menuLayoutFile(l);
    mnOpd* layout = mnDataLoad("page", bytes.data(), bytes.size());
    ASSERT_NE(layout, nullptr);

    // The frame stretched to 400 x 200 with its origin 500 left of and 300
    // above the centre: screen columns 140..539, rows 60..259.
    mnFlex* frameObj = mnFlexCreate(nullptr, layout, 0, 0xFFFF);
    ASSERT_NE(frameObj, nullptr);
    frameObj->setWidth(400.0f);
    frameObj->setHeight(200.0f);
    frameObj->setOffset(-500.0f, -300.0f, 0.0f, 0.0f);
    mnNode* textOwner = mnNodeCreateNoId(nullptr, layout, 1);
    ASSERT_NE(textOwner, nullptr);
    ASSERT_EQ(textOwner->widgets[3].size(), 1u);
    auto* text = dynamic_cast<mnTextNode*>(textOwner->widgets[3][0]);
    ASSERT_NE(text, nullptr);
    const std::uint8_t yellow[4] = {255, 255, 0, 255};
    text->setColor(yellow);
    // "MMMM", a space and the icon do not fit the box: the icon goes to the
    // second line.
    text->str.setString("MMMM \xEE\x80\x80");

    const std::vector<std::uint32_t> f = draw(3);
    ASSERT_EQ(f.size(), std::size_t(kWidth) * kHeight);
    auto at = [&f](int x, int y) { return f[std::size_t(y) * kWidth + std::size_t(x)]; };

    // The frame: each row band along the whole stretched width, the borders
    // keeping their 16 pixels, nothing outside.
    const struct {
        int x, y;
        std::uint32_t colour;
    } frameCases[] = {
        {140, 60, 0x0000FF},  {150, 68, 0x0000FF},  {340, 68, 0x0000FF},  {539, 75, 0x0000FF},
        {140, 76, 0x00FF00},  {145, 150, 0x00FF00}, {340, 150, 0x00FF00}, {539, 243, 0x00FF00},
        {140, 244, 0xFF0000}, {340, 252, 0xFF0000}, {539, 259, 0xFF0000}, {139, 150, kClear},
        {540, 150, kClear},   {340, 59, kClear},    {340, 260, kClear},   {640, 360, kClear},
    };
    for (const auto& c : frameCases)
        EXPECT_EQ(at(c.x, c.y), c.colour) << c.x << ", " << c.y;

    // The text: "MMMM" in the text font on the first line (yellow), the
    // icon of the other font (white) at the start of the second; nothing
    // right of the box or below the second line.
    const int x0 = int(640 + boxX), y0 = int(360 + boxY), line = wkm->lineHeight;
    ASSERT_GT(line, 0);
    auto count = [&](int left, int top, int right, int bottom, bool (*ink)(std::uint32_t)) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += ink(at(x, y)) ? 1 : 0;
        return n;
    };
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(count(x0 + i * m->advance, y0, x0 + (i + 1) * m->advance, y0 + line, yellowInk), 10) << i;
    // Glyph shapes, not boxes: an "M" covers well under its bitmap.
    const int inked = count(x0, y0, x0 + 4 * m->advance, y0 + line, yellowInk);
    EXPECT_LT(inked, 4 * m->width * m->height * 7 / 10);
    EXPECT_EQ(count(x0 - 20, y0 - 20, x0 + boxWidth + 40, y0 + line, whiteInk), 0);
    EXPECT_GT(count(x0, y0 + line, x0 + icon->advance, y0 + 3 * line, whiteInk), 20);
    // The icon's inner disc is white at 4/15 alpha: 0x28 + (255 - 0x28) x 68 /
    // 255 = 97 in each channel.
    EXPECT_GT(count(x0, y0 + line, x0 + icon->advance, y0 + 3 * line,
                    [](std::uint32_t c) {
                        for (int k = 0; k < 3; ++k)
                            if (int((c >> (8 * k)) & 255) < 95 || int((c >> (8 * k)) & 255) > 100)
                                return false;
                        return true;
                    }),
              40);
    EXPECT_EQ(count(x0 - 20, y0 + line, x0 + boxWidth + 40, y0 + 3 * line, yellowInk), 0);
    EXPECT_EQ(count(x0 + icon->advance + 2, y0 + line, x0 + boxWidth + 40, y0 + 3 * line, whiteInk), 0);
    EXPECT_EQ(count(x0 - 20, y0 + 3 * line, x0 + boxWidth + 40, y0 + 5 * line, whiteInk) +
                  count(x0 - 20, y0 + 3 * line, x0 + boxWidth + 40, y0 + 5 * line, yellowInk),
              0);

    delete textOwner;
    delete frameObj;
    mnDataRelease(layout);
}

namespace {

// The arrow keys as the controller-port tests would report them: the key
// held this frame answers the repeat and press tests of its direction.
std::int32_t gArrowKey = -1;
bool arrowKeys(std::int32_t mode, std::int32_t, std::int32_t button)
{
    return (mode == 0 || mode == 1) && button == gArrowKey;
}
constexpr std::int32_t kKeyUp = 0, kKeyDown = 1;

// "cmn_cursor" with an opaque yellow main node 400 x 40 around its origin
// (the edges and third piece without shape); "page": a group holding one
// list of five 400 x 40 rows whose cursor cell is the row.
const char* kCursorPage = R"(layout cmn_cursor
version 0x1001
key 0 0 0
part 0 255 255 0 255 0 0 0
v -200 -20 0 0 0
v 200 -20 0 0 0
v -200 20 0 0 0
v 200 20 0 0 0
slot 0 0 -200 -20 0 400 40
slot 0 0 -196 -18 0 392 36
key 0 0 0
node 0 0
at 0 0
anim 5 0 0
anim 6 0 0
node 0 0
at 1 0
node 0 0
at 1 0
node 0 0
at 1 0

layout page
version 0x1001
key 0 0 0
key 0 0 0
slot 4 0 0 0 0 400 40 param 0 copy 1
slot 0 0 0 0 0 400 40 grid 1 5
key 0 0 0
node 2 0
at 0 0
child 1 65535
node 3 0
at 1 0
child 2 1
node 4 0
at 2 0
)";

}  // namespace

TEST_F(GlMenu, TheArrowKeysMoveTheCursorOfAWidgetPage)
{
    menuUp();
    ASSERT_TRUE(up);
    std::vector<klvtools::MenuLayout> layouts;
    std::string why;
    ASSERT_TRUE(klvtools::menuLayoutParse(kCursorPage, &layouts, &why)) << why;
    std::vector<std::vector<std::uint8_t>> files;
    std::vector<mnOpd*> loaded;
    for (const klvtools::MenuLayout& l : layouts) {
        files.push_back(klvtools::menuLayoutFile(l));
        loaded.push_back(mnDataLoad(l.name.c_str(), files.back().data(), files.back().size()));
        ASSERT_NE(loaded.back(), nullptr) << l.name;
    }
    mnChoiceGroup* group = mnChoiceGroupCreate(nullptr, mnDataFind("page"), 0, 0xFFFF);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->choices.size(), 1u);
    mnChoice* list = group->choice(0);
    list->layout(5, 1, 5);
    auto control = std::make_unique<mnControl>();
    mnPadSetTestStandIn(&arrowKeys);
    control->setChoiceGroup(group, 0);
    control->selectChoice(0);

    // The cursor's row r covers screen rows 340 + 40 r .. 379 + 40 r and
    // columns 440..839.
    auto cursorRow = [&](const std::vector<std::uint32_t>& f) {
        std::int32_t found = -1;
        for (std::int32_t r = 0; r < 5; ++r) {
            const std::size_t centre = std::size_t(360 + 40 * r) * kWidth + 640;
            if (f[centre] == 0xFFFF00u) {
                if (found != -1)
                    return -2;  // two cursors
                found = r;
            }
        }
        return found;
    };
    const struct {
        std::int32_t key, row;
    } kPresses[] = {{-1, 0}, {kKeyDown, 1}, {kKeyDown, 2}, {-1, 2}, {kKeyUp, 1}, {kKeyUp, 0}, {kKeyUp, 4}};
    for (const auto& p : kPresses) {
        gArrowKey = p.key;
        control->update();
        gArrowKey = -1;
        const std::vector<std::uint32_t> f = draw(2);
        ASSERT_EQ(f.size(), std::size_t(kWidth) * kHeight);
        EXPECT_EQ(cursorRow(f), p.row) << "key " << p.key;
        EXPECT_EQ(list->cursorRow, p.row);
        // The cursor's own edges: 400 wide, 40 high.
        const std::size_t top = std::size_t(340 + 40 * p.row) * kWidth;
        EXPECT_EQ(f[top + 440], 0xFFFF00u);
        EXPECT_EQ(f[top + 839], 0xFFFF00u);
        EXPECT_EQ(f[top + 439], kClear);
        EXPECT_EQ(f[top + 840], kClear);
    }

    mnPadSetTestStandIn(nullptr);
    control.reset();
    delete group;
    mnSoundDelete();
    for (mnOpd* e : loaded)
        mnDataRelease(e);
}

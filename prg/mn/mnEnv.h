#pragma once
// The menu environment: eight screen records that map layout pixels (1280 x
// 720 around the screen's centre) to display pixels, the frame step, and
// the render-state cache the menu draws go through; and the eight render
// lists that the menu update fills and the display-scene hooks draw.
#include <cstdint>
#include <vector>

struct mnScreen {
    std::int16_t X = 0, Y = 0;      // display size
    std::int16_t W = 1280, H = 720;  // layout size
    float sx = 0.0f, sy = 0.0f;      // layout to display pixels
    float hs = 0.0f;                 // squeeze of objects placed on their own
};

struct mnScreenSetup {
    std::int16_t X = 0, Y = 0, W = 1280, H = 720;
    std::int32_t mode = 0;
};

struct mnEnv {
    mnScreen screens[8];
    std::uint8_t blendEnabled = 1;
    std::int32_t blendMode = 0;
    std::int32_t filter = 2;
    std::int32_t fullScissor = 1;
    std::uint32_t lastTick = 0;
    float frameStep = 0.0f;
    float accumulated = 0.0f;
    std::int32_t currentScreen = 1;

    const mnScreen& current() const { return screens[currentScreen >= 0 && currentScreen < 8 ? currentScreen : 1]; }
};

mnEnv* mnEnvGet();
mnEnv* mnEnvPeek();
void mnEnvDestroy();
// The millisecond clock the frame step is measured with (tests set their
// own; null restores the process clock).
using mnClockFn = std::uint32_t (*)();
void mnEnvSetClock(mnClockFn clock);
void mnEnvTick();
// Screen record `index` (0..7) from the setup; the wide mode of the display
// decides the squeeze of mode 1 (see mnEnvSetScreenWide).
void mnEnvSetScreen(const mnScreenSetup& setup, std::int32_t index);
void mnEnvSetScreenWide(const mnScreenSetup& setup, std::int32_t index, bool wide);
// Back to 0, 0, 1280, 720 with zero factors.
void mnEnvClearScreen(std::int32_t index);
void mnEnvResetState();
void mnEnvSetBlend(std::int32_t value);
void mnEnvSetFilter(std::int32_t value);
void mnEnvResetScissor();
void mnEnvSetScissor(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

// ---- render lists -----------------------------------------------------------------------------

class mnObject;

struct mnRenderList {
    std::vector<mnObject*> objects;
    std::uint8_t enabled = 1;
};

constexpr std::int32_t kMnNoList = 8;

mnRenderList** mnRenderListsGet();
mnRenderList** mnRenderListsPeek();
void mnRenderListsFree();
std::int32_t mnRenderListCreate(std::int32_t index);
std::int32_t mnRenderListAlloc();
void mnRenderListDestroy(std::int32_t index);
void mnRenderListsClear();
void mnRenderListsEnable(bool on);
// Appends the object to the list of its render layer.
void mnRenderListAdd(mnObject* object);
// Draws the list's objects by decreasing depth (stable).
void mnRenderListDraw(std::int32_t index);

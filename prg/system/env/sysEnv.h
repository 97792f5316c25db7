#pragma once
// The environment record: how the game is presented. It holds the frame rate
// (refresh rate and present interval), the view type, the wide-screen mode,
// the screen position, size and colour adjustments of the system settings
// pages, the requested and applied sizes of the back buffer and of the
// game's render target, the render target's format codes and the functions
// to call after a device reset. Start-up fills it from the settings record,
// the game object applies it to the display device, and most of the game
// reads the frame rate and the screen size from it. Main thread only.
#include <cstdint>
#include <vector>

// The quality words of start-up's checks, read through the environment
// record. Until start-up sets them they hold the values of quality 2.
struct sysQualityWords {
    std::int32_t level = 2;               // 0 low (the lowest), 1 middle, 2 high
    std::uint32_t featureTest = 0xFFFFFFFFu;  // feature mask 1 AND feature mask 2
};
sysQualityWords& sysEnvQuality();

// Feature bit 8: the render target keeps the full formats (2 and 6).
constexpr std::uint32_t kSysEnvFeatureFullFormats = 0x100;

// Table sizes.
constexpr std::int32_t kSysEnvRefreshCount = 5;
constexpr std::int32_t kSysEnvIntervalCount = 9;
constexpr std::int32_t kSysEnvMultisampleCount = 12;

struct sysEnvBufferSize {
    std::int32_t width = -1;
    std::int32_t height = -1;
    std::int32_t aa = -1;  // anti-aliasing index (back buffer) or level (render target)
    bool operator==(const sysEnvBufferSize&) const = default;
};

class sysEnv {
public:
    using ResetCallback = void (*)();

    virtual ~sysEnv() = default;

    // The record, created on first use; null when it cannot be allocated.
    static sysEnv* get();
    // Deletes the record (leaving the display device's reset notification)
    // and clears the global.
    static void release();

    // Start-up: sizes, wide setting and screen mode (1 full screen, 0 window,
    // 2 leave as it is); chooses the format codes and copies the values into
    // the display device's start parameters.
    void setDisplay(std::int32_t backWidth, std::int32_t backHeight, std::int32_t backAa,
                    std::int32_t targetWidth, std::int32_t targetHeight, std::int32_t targetAa,
                    std::int32_t wide, std::int32_t mode);
    // Run once by the game object's initialisation.
    void setup();
    // Pushes changed back-buffer and render-target values to the device.
    void applyDisplay();
    void setPresentInterval(std::int32_t interval);
    void setViewType(std::int32_t type);
    void setScreenMode(std::int32_t mode);
    // 0 normal, 1 wide; wideSetting itself unless it is 2 (automatic).
    std::int32_t wideMode() const;
    std::uint8_t viewFlag() const { return viewFlagByte; }
    void checkFormats();
    // The reset notification: checkFormats, then every reset callback.
    static void onDeviceReset(void* record);
    static void getBackBufferSize(std::int32_t* width, std::int32_t* height);
    static bool deviceLost();

    void addResetCallback(ResetCallback callback);
    void clearResetCallbacks() { resetCallbacks.clear(); }

    // refresh[refreshIndex] / interval[presentInterval] in integer division.
    // An index outside its table (as before set-up: refreshIndex 5,
    // presentInterval -2) reads the table's entry 0, so the answer is 60.
    std::uint32_t frameRate() const;
    std::uint32_t refreshRate() const;
    std::uint32_t frameInterval() const;

    std::int32_t refreshIndex = 5;   // 5: not set up yet
    std::int32_t wideSetting = 3;    // 3: not set yet
    std::int32_t screenMode = 2;
    std::int32_t presentInterval = -2;  // -2: not set yet
    std::uint8_t viewFlagByte = 1;
    // The match environment's team-flag switch: team flags may be shown in
    // the stadium (the match set-up clears it to keep them off).
    std::uint8_t teamFlagSwitch = 1;
    std::int32_t viewType = 0;
    std::int32_t screenOffsetX = 0;
    std::int32_t screenOffsetY = 0;
    float screenScale = 1.0f;
    float colourR = 1.0f;
    float colourG = 1.0f;
    float colourB = 1.0f;
    float colourA = 1.0f;
    float contrast = 1.0f;
    sysEnvBufferSize backBuffer;
    sysEnvBufferSize renderTarget;
    sysEnvBufferSize appliedBackBuffer;
    sysEnvBufferSize appliedRenderTarget;
    std::int32_t colourFormat = 0;
    std::int32_t depthFormat = 0;
    std::vector<ResetCallback> resetCallbacks;

private:
    sysEnv();
    bool resetRegistered_ = false;
};

// Tables, readable by index 0 .. count - 1.
extern const std::uint32_t kSysEnvRefreshTable[kSysEnvRefreshCount];
extern const std::uint32_t kSysEnvIntervalTable[kSysEnvIntervalCount];
extern const std::int32_t kSysEnvMultisampleTable[kSysEnvMultisampleCount];

#pragma once
// Generated flag textures: a 256 x 512 texture whose upper half shows the
// first team colour and whose lower half the second, painted from paletted
// mask images of the stadium's source image set and then loaded like any
// other texture (number 17999).
#include <cstddef>
#include <cstdint>

class gpuImage;

// One entry of the source image set: an image record and its size.
struct stImageSource {
    const std::uint8_t* record = nullptr;
    std::size_t size = 0;
};

// Entries of the source set.
constexpr std::size_t kStFlagDarkOverlay = 0;
constexpr std::size_t kStFlagLightOverlay = 1;
constexpr std::size_t kStFlagLowerOverlay = 2;
constexpr std::size_t kStFlagUpperOverlay = 3;
constexpr std::size_t kStFlagBandMask = 4;
constexpr std::size_t kStFlagOverlay5 = 5;
constexpr std::size_t kStFlagOverlay6 = 6;

constexpr std::uint16_t kStFlagTextureId = 17999;

class stFlagTexture {
public:
    // Releases the target (its deletion is queued with the texture jobs).
    ~stFlagTexture();

    // Paints and queues the target from the source set with the two colours
    // (entries 0 and 4 of the stadium's colour table, R, G, B, A). A target
    // that exists is answered unchanged. Absent entries paint nothing.
    gpuImage* build(const stImageSource* sources, std::size_t count, const std::uint8_t colourA[4],
                    const std::uint8_t colourB[4]);
    // Composites one source image onto the upper (rows 0-255) or lower
    // (rows 256-511) half.
    void addLayer(const stImageSource* image, bool lower);
    void addShadeLayer(bool lower, bool dark);

    gpuImage* target = nullptr;
    const stImageSource* sources = nullptr;
    std::size_t sourceCount = 0;
    float targetWidth = 256.0f;
    float targetHeight = 512.0f;
    float layerWidth = 256.0f;
    float layerHeight = 256.0f;

private:
    const stImageSource* source(std::size_t index) const;
};

stFlagTexture* stFlagTextureCreate();

// A colour is dark when at least two of its R, G, B bytes are below 160.
bool stColourIsDark(const std::uint8_t colour[4]);

// The layer composite over the whole of the target, no row offset.
void stLayerComposite(gpuImage* target, const gpuImage* layer);

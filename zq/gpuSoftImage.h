#pragma once
// Software images (gpuImage): textures (gpuTex) whose pixels the game
// composes in memory before they become device textures, each with a unique
// id from the engine's id table. Every pixel is handled as four bytes red,
// green, blue, alpha through the image's reader and writer, whatever its
// storage format: paletted images read their palette entry and are never
// written, images of an encoded file read zeros and ignore writes.
#include <cstddef>
#include <cstdint>

#include "zq/gpuImageFilter.h"
#include "zq/gpuTex.h"

class zqGpuTexture;

// A rectangle; a negative width in a source rectangle mirrors the copy.
struct gpuRect {
    std::int16_t x = 0, y = 0, width = 0, height = 0;
};

class gpuImage : public gpuTex {
public:
    // Gives the unique id back, then the texture's own destruction.
    ~gpuImage() override;

    // Pixels outside the image read as zeros; writes outside are ignored.
    virtual void readPixel(int x, int y, std::uint8_t rgba[4]) const;
    virtual void writePixel(int x, int y, const std::uint8_t rgba[4]);

    // Copies min(texture, image) texels (stored B, G, R, A) from level 0 of
    // the device texture and drops the reference the call was given.
    void copyFromTexture(zqGpuTexture* texture, bool fast);
    // Every pixel of the source rectangle to (dx, dy), clipped.
    void copyRect(int dx, int dy, const gpuImage& source, gpuRect rect);
    // A buffer of 4-byte texels stored B, G, R, A.
    void copyFromBuffer(const std::uint8_t* texels, std::uint32_t pitch, std::uint32_t width,
                        std::uint32_t height);
    void copyImage(const gpuImage& source);
    // filter 0 nearest, 1 box.
    void scaledCopy(const gpuImage& source, gpuRect from, gpuRect to, int filter);
    void scaledCopyWhole(const gpuImage& source);
    // This image becomes the alpha-weighted half-size reduction of the source.
    void halve(const gpuImage& source);
    // Pixels of alpha 0 are skipped.
    void copyAlphaTest(int dx, int dy, const gpuImage& source, gpuRect rect);
    void copyWholeAlphaTest(int dx, int dy, const gpuImage& source);
    // mode 0: the source over this image; 1: this image over the source.
    void blend(const gpuImage& source, gpuRect rect, int mode);
    // A pixel equal to the key becomes (255, 255, 255, 0); others are written
    // when their alpha is not 0.
    void copyKeyed(const gpuImage& source, gpuRect rect, const std::uint8_t key[4], int dx, int dy);
    // The same, comparing the palette indices of a paletted source.
    void copyKeyedPalette(const gpuImage& source, gpuRect rect, std::uint8_t keyIndex, int dx,
                          int dy);
    // Each channel times its factor, clamped to 0..255 and truncated.
    void applyColour(float r, float g, float b, float a);
    // Runs the image's pixels through its filter settings and writes the
    // result back where it overlaps the image (the settings' source, width
    // and height are the image's own for the call); clears resultChanged.
    // False when the filter gives nothing.
    bool applyFilter();

    std::uint32_t uniqueId = 0;
    mnImageFilterSettings filter;

private:
    friend gpuImage* gpuImageCreate(const std::uint8_t*, std::size_t, std::int32_t);
    friend gpuImage* gpuImageCreateBlank(std::int32_t, std::int32_t, std::uint16_t, std::uint16_t);
    friend gpuImage* gpuImageCreateOnTexture(zqGpuTexture*);
    explicit gpuImage(std::int32_t ownerValue);
    gpuImage(std::int32_t format, std::uint16_t width, std::uint16_t height, std::int32_t ownerValue);
    explicit gpuImage(zqGpuTexture* texture);
    // The bytes of pixel (x, y), or null where the image holds none: an
    // encoded file, a place outside the image, or one past its pixel block.
    std::uint8_t* pixelAt(int x, int y) const;
    enum class Copy { Plain, AlphaTest, Keyed, KeyedPalette };
    void copyCore(int dx, int dy, const gpuImage& source, gpuRect rect, Copy mode,
                  const std::uint8_t* key, std::uint8_t keyIndex);
};

// From an image record by its bit depth (8, 16, 24, 32, or 255 for an
// encoded file); null for any other depth or a damaged record.
gpuImage* gpuImageCreate(const std::uint8_t* record, std::size_t size, std::int32_t ownerValue);
// Own zero-filled memory of format 0..3.
gpuImage* gpuImageCreateBlank(std::int32_t format, std::int32_t ownerValue, std::uint16_t width,
                              std::uint16_t height);
// Over a device texture made elsewhere.
gpuImage* gpuImageCreateOnTexture(zqGpuTexture* texture);

/*
 * Converts the image to floats from 0 to 1 through readPixel, passes them to mnImageFilter in the
 * filter settings, and stores the result with writePixel.
 */
#include <vector>

#include "zq/gpuSoftImage.h"

bool gpuImage::applyFilter()
{
    const std::int32_t w = width, h = height;
    if (w < 1 || h < 1)
        return false;
    std::vector<float> picture(4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            std::uint8_t px[4];
            readPixel(x, y, px);
            for (int c = 0; c < 4; ++c)
                picture[4 * (static_cast<std::size_t>(y) * w + x) + c] = static_cast<float>(px[c]) / 255.0f;
        }
    filter.source = picture.data();
    filter.width = w;
    filter.height = h;
    mnImageFilterResult result;
    const bool ok = mnImageFilter(filter, &result);
    // The float buffer ends with this call, so the settings must not keep pointing at it, whether
    // or not the filter succeeded.
    filter.source = nullptr;
    if (!ok)
        return false;
    for (std::int32_t y = 0; y < h && y < result.height; ++y)
        for (std::int32_t x = 0; x < w && x < result.width; ++x)
            writePixel(x, y, &result.pixels[4 * (static_cast<std::size_t>(y) * result.width + x)]);
    filter.resultChanged = 0;
    return true;
}

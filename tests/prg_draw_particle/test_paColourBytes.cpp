// A particle's colour groups as four bytes.
#include <gtest/gtest.h>

#include "prg/draw/particle/paColourBytes.h"
#include "prg/draw/particle/paEffect.h"

namespace {

// Fills one particle's three colour groups and checks the four bytes made from each: 0xFF first,
// then each component times the value times 255, cut down rather than rounded, so 25.5 gives 25. A
// group number past the last gives black.
TEST(PaColourBytes, EachGroupScaledWithAlphaFirst)
{
    paParticle p;
    const float groups[3][3] = {{1.0f, 0.5f, 0.0f}, {0.2f, 0.4f, 0.8f}, {2.0f, -1.0f, 1.0f}};
    for (int g = 0; g < 3; ++g)
        for (int c = 0; c < 3; ++c)
            p.colours[g][c] = groups[g][c];
    struct Case {
        int group;
        float value;
        std::uint8_t out[4];
    } cases[] = {
        {0, 1.0f, {0xFF, 255, 127, 0}},
        {1, 0.5f, {0xFF, 25, 51, 102}},   // 0.1 x 255 = 25.5, 0.2 x 255 = 51, 0.4 x 255 = 102
        {2, 1.0f, {0xFF, 255, 0, 255}},   // kept within 0..255
        {3, 1.0f, {0xFF, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Starts from non-zero bytes, so one left unwritten would show.
        std::uint8_t out[4] = {1, 2, 3, 4};
        particleColourBytes(p, c.group, c.value, out);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[i], c.out[i]) << "group " << c.group << " byte " << i;
    }
}

}  // namespace

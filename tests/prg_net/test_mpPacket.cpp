// The datagram layer: check, cipher, statistics and the receive rules.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg/net/multiplay/mpSession.h"

TEST(mpPacket, Crc16IsArc)
{
    const char* text = "123456789";
    EXPECT_EQ(mpPacketCrc16(9, reinterpret_cast<const std::uint8_t*>(text)), 0xBB3D);
    EXPECT_EQ(mpPacketCrc16(0, nullptr), 0);
}

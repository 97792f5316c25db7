#include "prg/main/mainGame.h"

#include "zq/zqUnbuilt.h"

std::uint32_t mainGame::init()
{
    KLV_UNBUILT();
    return 0;
}

std::uint32_t mainGame::beforeRun()
{
    KLV_UNBUILT();
    return 0;
}

std::uint32_t mainGame::afterInit()
{
    KLV_UNBUILT();
    return 0;
}

std::uint32_t mainGame::shutdown()
{
    KLV_UNBUILT();
    return 0;
}

std::uint32_t mainGame::beforeStop()
{
    KLV_UNBUILT();
    return 0;
}

std::uint32_t mainGame::beforeShutdown()
{
    KLV_UNBUILT();
    return 0;
}

std::uint32_t mainGame::update()
{
    KLV_UNBUILT();
    return 0;
}

std::uint32_t mainGame::draw()
{
    KLV_UNBUILT();
    return 0;
}

std::uint32_t mainGame::endFrame()
{
    KLV_UNBUILT();
    return 0;
}

std::uint32_t mainGame::handleRequest()
{
    KLV_UNBUILT();
    return 0;
}

#pragma once
// The game object that the run loop drives. Its initialisation, frame, draw
// and shutdown come with the game's services; until then each operation
// answers 0, and window events keep the engine's answers (4 for the close
// request, 5 for Alt+F4).
#include <cstdint>

#include "zq/zqApplication.h"

class zqInputModule;

class mainGame : public zqGameInterface {
public:
    std::uint32_t init() override;
    std::uint32_t beforeRun() override;
    std::uint32_t afterInit() override;
    std::uint32_t shutdown() override;
    std::uint32_t beforeStop() override;
    std::uint32_t beforeShutdown() override;
    std::uint32_t update() override;
    std::uint32_t draw() override;
    std::uint32_t endFrame() override;
    std::uint32_t handleRequest() override;

    // The input module the pad manager is made with (set by the entry).
    void setInputModule(zqInputModule* input) { input_ = input; }
    zqInputModule* inputModule() const { return input_; }

private:
    zqInputModule* input_ = nullptr;
};

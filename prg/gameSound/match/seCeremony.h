#pragma once
// The ceremony music managers: the entrance of the teams and the ending
// ceremony each play a short programme of music pieces on stream slot 6,
// following the cut-scene's steps. Switched on and off by the ceremony
// switch message; each piece starts at its step and, with its stop flag, is
// faded out once the cut-scene has moved past its end step.
#include <cstdint>

#include "prg/system/task/sysActor.h"

// One piece of a programme: start step, end step (255 the last piece, never
// ended by the step), stop flag, the file key (entrance) or piece kind
// (ending), and a random count (entrance; the key played is key + a random
// number modulo the count).
struct seCeremonyItem {
    std::uint8_t start;
    std::uint8_t end;
    std::uint8_t stop;
    std::uint32_t key;
    std::uint8_t randomCount;
};

class seCeremonyManager : public sysActor {
public:
    // ending false: the entrance manager (ceremony values 0 and 6); true:
    // the ending manager (ceremony value 1).
    explicit seCeremonyManager(bool ending);
    ~seCeremonyManager() override;
    void start();
    void update() override;
    bool handleMessage(sysActorMessage* message) override;
    bool ready() const { return true; }
    bool canEnd() override;

    // The list of a programme (null: none) and the key an item plays.
    static const seCeremonyItem* entranceList(std::uint32_t programme, std::int32_t* count);
    static const seCeremonyItem* endingList(std::uint32_t programme, std::int32_t* count);
    static std::uint32_t endingKey(std::uint8_t kind, std::uint32_t programme);

    const bool ending;
    std::uint8_t runState = 0;   // 0 idle, 1 running
    std::uint8_t active = 0;     // the switch
    std::uint32_t value = 255;
    std::uint32_t programme = 255;
    std::uint8_t step = 255;
    std::uint32_t situation = 0; // ending only
    std::uint8_t itemState = 0;  // 0 choose, 1 wait, 2 playing, 255 finished
    const seCeremonyItem* list = nullptr;
    std::int32_t listCount = 0;
    std::uint8_t index = 0;

private:
    void sequenceStep();
    void clear();
};

// The entrance manager made once (its global reference, which its end
// forgets).
seCeremonyManager* seEnterManagerGet();

#pragma once
// The spells of ball control in open play and how each one ends, for
// bench_match --possessions.
//
// A spell begins when a player controls the ball in open play and lasts
// while he keeps it or, having knocked it on, takes it back: a dribbler who
// pushes the ball ahead and catches it up is one spell with several
// touches, not many. It ends when another player controls the ball (a
// team-mate: the ball reached his side's man, by a pass or not; an
// opponent: the ball was lost) or when open play stops while the spell is
// open (the ball went out, the whistle). Its length runs from its first
// frame to the last frame its player controlled the ball; the frames in
// which the ball then ran free until the next player had it are counted
// apart.
#include <cstdint>

struct benchPossessionWatch {
    enum End { kToMate, kToOpponent, kStoppage, kEnds };

    long spells = 0;
    long regains = 0;       // takes of his own ball back within a spell
    long heldFrames = 0;    // summed lengths
    long shortSpells = 0;   // shorter than a second
    long ends[kEnds] = {};
    long looseFrames = 0;   // free-ball frames before a mate or an opponent had it
    long looseCount = 0;

    // One frame: whether play is open, the slot (1..22) of the player who
    // controls the ball (0 nobody) and the frames in a second.
    void observe(long frame, bool open, std::uint32_t controller, long fps)
    {
        if (!open)
            controller = 0;
        if (slot_ != 0 && !open) {
            close(kStoppage, fps);
            return;
        }
        if (controller == 0)
            return;
        if (slot_ != 0 && controller != slot_) {
            looseFrames += frame - 1 - last_;
            ++looseCount;
            close(sideOf(controller) == sideOf(slot_) ? kToMate : kToOpponent, fps);
        }
        if (slot_ == 0) {
            slot_ = controller;
            first_ = frame;
        } else if (frame - 1 > last_) {
            ++regains;
        }
        last_ = frame;
    }

private:
    std::uint32_t slot_ = 0;  // the spell's player, 0 while none is open
    long first_ = 0, last_ = 0;

    static int sideOf(std::uint32_t slot) { return slot <= 11 ? 0 : 1; }

    void close(End how, long fps)
    {
        const long length = last_ - first_ + 1;
        ++spells;
        heldFrames += length;
        if (length < fps)
            ++shortSpells;
        ++ends[how];
        slot_ = 0;
    }
};

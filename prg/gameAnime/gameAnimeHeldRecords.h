#pragma once
// The channels that keep a motion record of the animation manager's table.
// A scene may swap the archive of a slot while its characters still play
// motions from it (the goal, restart and shoot-out scenes all load their
// sets into slot 5): the release frees those motions, so every channel whose
// record is one of them lets go of it (the record becomes null, as for an
// id the table does not hold) until its next motion starts. The animation
// players let go of the same motions on their own.
class gameAnime;

// The channel is about to take a record from the table (idempotent).
void gameAnimeHoldsRecords(gameAnime* channel);
// The channel goes away.
void gameAnimeDropsRecords(gameAnime* channel);

/*
 * Gives a nameless actor an empty name and makes the debug manager forget a dying one.
 */
#include "prg/debug/debugActor.h"

#include "prg/debug/debugManager.h"

debugActor::debugActor(const char* text) : name(text ? text : "") {}

debugActor::~debugActor() { debugManagerForget(this); }

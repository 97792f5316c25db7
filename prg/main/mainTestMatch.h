#pragma once
// The title state's test-only match switch (KLV_TEST_MATCH): adds the actor
// that opens the match under the title scene; nothing without the switch.
class sysActorGroup;

void mainTestMatchAttach(sysActorGroup* title);

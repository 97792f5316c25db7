/*
 * Both entry points share one pass routine, told apart by its flag.
 */
#include "zq/zqTaskGroup.h"

void zqTaskGroup::update()
{
    runPass(false);
}

void zqTaskGroup::draw()
{
    runPass(true);
}

/*
 * Drops one reference; after delete this, release answers a constant and touches no member.
 */
#include "zq/zqRefObject.h"

std::int32_t zqRefObject::release()
{
    if (zqAtomicDecrement(refCount))
        return 1;
    delete this;
    return 0;
}

#pragma once
// Small vector helpers of the stadium objects (row vectors: v' = v M).
#include "zq/zqMath.h"

// The rotation that takes (0, 0, 1) onto the unit vector d.
zqMatrix stObjTurnOnto(const zqVec3& d);
// v M without the translation.
zqVec3 stObjTurn(const zqVec3& v, const zqMatrix& m);
zqVec3 stObjCross(const zqVec3& a, const zqVec3& b);
// v / |v|, or (0, 0, 0) for a zero vector.
zqVec3 stObjUnit(const zqVec3& v);

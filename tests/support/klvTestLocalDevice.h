#pragma once
#include "zq/zqFileDevice.h"

namespace klvtest {

// A "LOCAL" device of its own for the test's lifetime.
struct FreshLocal {
    FreshLocal() : provider(zqLocalFileDeviceCreate()) { zqFileDeviceRegister("LOCAL", provider); }
    ~FreshLocal()
    {
        zqFileDeviceUnregister("LOCAL");
        delete provider;
    }
    zqFileDeviceProvider* provider;
};

}  // namespace klvtest

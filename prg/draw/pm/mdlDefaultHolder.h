#pragma once
// The default model holder: an actor that keeps one model object (the
// stadium model file 615) loaded with its parts built, so that some model
// object stays current when the current one (a stadium's, a menu's) goes.
#include "prg/system/task/sysActor.h"

class mdlObj;

class mdlDefaultHolder : public sysActor {
public:
    // Made once (null when one exists); it loads its model as it updates.
    static mdlDefaultHolder* create();
    static mdlDefaultHolder* instance;
    ~mdlDefaultHolder() override;
    // Makes the model on its first call, then builds its parts once it has
    // loaded.
    void update() override;

    mdlObj* model = nullptr;

private:
    mdlDefaultHolder() = default;
};

/*
 * Takes one model object from creation to built parts over successive updates, and hands it out
 * only once the parts are built.
 */
#include "prg/draw/pm/mdlDefaultHolder.h"

#include "prg/draw/pm/mdlObj.h"
#include "prg/system/file/sysFileIds.h"

mdlDefaultHolder* mdlDefaultHolder::instance = nullptr;

mdlDefaultHolder* mdlDefaultHolder::create()
{
    if (instance != nullptr)
        return nullptr;
    instance = new mdlDefaultHolder();
    return instance;
}

mdlDefaultHolder::~mdlDefaultHolder()
{
    if (instance == this)
        instance = nullptr;
    mdlObj* m = model;
    // Cleared before the delete, so code run by the model's destructor finds no model through the
    // holder.
    model = nullptr;
    delete m;
}

void mdlDefaultHolder::update()
{
    if (model == nullptr) {
        model = new mdlObj(sysFileIdModelObjectStadium);
        return;
    }
    // Setting partsBuilt afterwards keeps buildParts to one run; a refused model stays unbuilt.
    if (model->partsBuilt == 0 && model->refused.load() == 0 && mdlObjIsLoaded(model)) {
        model->buildParts();
        model->partsBuilt = 1;
    }
}

mdlObj* mdlDefaultHolderModel()
{
    const mdlDefaultHolder* h = mdlDefaultHolder::instance;
    return h != nullptr && h->model != nullptr && h->model->partsBuilt != 0 ? h->model : nullptr;
}

/*
 * Passes package requests on to one of several package managers, and keeps the pages of a menu
 * host. Each loader holds just two functions that fetch its manager: request uses the first, and
 * the other calls use the second and accept that there is no manager. The layout and pack loaders
 * live in a shared table and the text loader beside it; all are made on first use and deleted
 * together by mnSharedTableRelease.
 */
#include "prg/mn/mnLoader.h"

#include <array>
#include <new>

#include "prg/mn/mnPackage.h"
#include "prg/mn/mnWindow.h"
#include "prg/system/task/sysActorGroup.h"

// False means no reference is held, so the caller must not give one back.
bool mnLoader::request(sysFileId id)
{
    mnPackageManager* m = get_();
    return m != nullptr && m->acquire(id, 0, 1) != nullptr;
}

void mnLoader::giveBack(sysFileId id)
{
    if (mnPackageManager* m = peek_())
        m->release(id);
}

mnDataHolder* mnLoader::find(sysFileId id) const
{
    const mnPackageManager* m = peek_();
    return m != nullptr ? m->find(id) : nullptr;
}

std::int32_t mnLoader::state(sysFileId id) const
{
    const mnPackageManager* m = peek_();
    return m != nullptr ? m->readyState(id) : kMnPackageAbsent;
}

namespace {

// The managers' own functions return their own types, and such function pointers do not convert to
// ManagerGet or ManagerPeek. These wrappers have the right type and convert the result to the base
// class.
template <class M, M* (*Get)(), M* (*Peek)()>
mnPackageManager* getAs()
{
    return Get();
}
template <class M, M* (*Get)(), M* (*Peek)()>
mnPackageManager* peekAs()
{
    return Peek();
}

mnLoader* makeLayoutLoader()
{
    return new (std::nothrow) mnLoader(&getAs<mnOpsManager, mnOpsManagerGet, mnOpsManagerPeek>,
                                       &peekAs<mnOpsManager, mnOpsManagerGet, mnOpsManagerPeek>);
}
mnLoader* makePackLoader()
{
    return new (std::nothrow) mnLoader(&getAs<mnTxsManager, mnTxsManagerGet, mnTxsManagerPeek>,
                                       &peekAs<mnTxsManager, mnTxsManagerGet, mnTxsManagerPeek>);
}

// Entries 0 and 1 the layout and the pack loader; the other four are kept
// free, as the boot's table has them.
std::array<mnLoader*, 6>* gTable = nullptr;
mnLoader* gTextLoader = nullptr;

// Makes the table and the loader when they are missing. A failed allocation leaves null and is
// tried again on the next call. n has to be below 6, as the index is not checked.
mnLoader* entry(std::size_t n, mnLoader* (*make)())
{
    if (gTable == nullptr)
        mnSharedTableCreate();
    if (gTable == nullptr)
        return nullptr;
    mnLoader*& e = (*gTable)[n];
    if (e == nullptr)
        e = make();
    return e;
}

}  // namespace

mnLoader* mnLayoutLoader() { return entry(0, &makeLayoutLoader); }
mnLoader* mnPackLoader() { return entry(1, &makePackLoader); }

mnLoader* mnTextLoader()
{
    if (gTextLoader == nullptr)
        gTextLoader = new (std::nothrow) mnLoader(&getAs<mnStrDataManager, mnStrDataManagerGet, mnStrDataManagerPeek>,
                                                  &peekAs<mnStrDataManager, mnStrDataManagerGet, mnStrDataManagerPeek>);
    return gTextLoader;
}

void mnSharedTableCreate()
{
    // The empty braces set all six pointers to null, which entry and the release depend on.
    if (gTable == nullptr)
        gTable = new (std::nothrow) std::array<mnLoader*, 6>{};
}

void mnSharedTableLoad()
{
    mnLayoutLoader();
    mnPackLoader();
}

bool mnSharedTableReady() { return gTable != nullptr && (*gTable)[0] != nullptr && (*gTable)[1] != nullptr; }

// Loader pointers fetched earlier are dead after this. Resetting the globals to null lets a later
// call build everything anew.
void mnSharedTableRelease()
{
    if (gTable != nullptr)
        for (mnLoader*& e : *gTable) {
            delete e;
            e = nullptr;
        }
    delete gTable;
    gTable = nullptr;
    delete gTextLoader;
    gTextLoader = nullptr;
}

// ---- the page stack ---------------------------------------------------------------------------

void mnPageStack::clear()
{
    while (pop()) {
    }
}

// The page leaves the vector before it is deleted, so its destructor no longer finds it on the
// stack.
bool mnPageStack::pop()
{
    if (pages.empty())
        return false;
    mnPage* page = pages.back();
    pages.pop_back();
    delete page;
    return true;
}

bool mnPageStack::popAndResume()
{
    if (!pop())
        return false;
    if (mnPage* t = top())
        t->resume();
    return true;
}

// The stack takes ownership: pop deletes the page, so it has to come from new.
bool mnPageStack::push(mnPage* page)
{
    if (page == nullptr)
        return false;
    pages.push_back(page);
    if (host_ != nullptr)
        sysActorGroupAdd(host_, page);
    return true;
}

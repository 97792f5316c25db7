#pragma once
// The loaders through which the menu screens ask for their packages: thin
// faces of the package managers. `mnLayoutLoader` asks for layout
// packages, `mnPackLoader` for the texture packages of the screens and
// `mnTextLoader` for text packages. A request takes one reference of the
// package (the caller records the id and gives it back when it closes).
//
// The loaders are the boot's shared table: the table is made when the game
// starts, its first two entries (the layout and the pack loader) are made
// while the boot loads its second data set and are ready at once (they own
// no files), and the table goes when the menus are unloaded.
#include <cstdint>
#include <vector>

#include "prg/system/file/sysFileId.h"

class mnDataHolder;
class mnPackageManager;
class mnPage;
class sysActorGroup;
struct mnPackageSet;

class mnLoader {
public:
    using ManagerGet = mnPackageManager* (*)();
    using ManagerPeek = mnPackageManager* (*)();
    mnLoader(ManagerGet get, ManagerPeek peek) : get_(get), peek_(peek) {}

    // True when a reference was taken, which the caller must give back.
    bool request(sysFileId id);
    void giveBack(sysFileId id);
    mnDataHolder* find(sysFileId id) const;
    // 0 unknown, 1 still loading (or never going to load), 2 loaded.
    std::int32_t state(sysFileId id) const;

private:
    ManagerGet get_;
    ManagerPeek peek_;
};

// Hands a package set to a window so that its packages stay loaded.
void mnResHandOver(const mnPackageSet* record, class mnWindow* window);

mnLoader* mnLayoutLoader();
mnLoader* mnPackLoader();
mnLoader* mnTextLoader();

// The shared table of six entries; the first two are the layout and the
// pack loader.
void mnSharedTableCreate();
void mnSharedTableLoad();
bool mnSharedTableReady();
void mnSharedTableRelease();

// The pages of a menu host, the last one on top.
class mnPageStack {
public:
    explicit mnPageStack(sysActorGroup* host) : host_(host) {}
    ~mnPageStack() { clear(); }
    mnPageStack(const mnPageStack&) = delete;
    mnPageStack& operator=(const mnPageStack&) = delete;

    // Deletes every page and empties the stack.
    void clear();
    mnPage* top() const { return pages.empty() ? nullptr : pages.back(); }
    // Deletes the top page; false on an empty stack.
    bool pop();
    // Pops, then resumes the new top page.
    bool popAndResume();
    // Appends the page and adds it to the host's actor group; false for
    // none.
    bool push(mnPage* page);
    // As push, and hands the host's package set to the page, so that the
    // packages stay loaded for it.
    bool pushAndHandOver(mnPage* page, const mnPackageSet* record);

    std::vector<mnPage*> pages;

private:
    sysActorGroup* host_;
};

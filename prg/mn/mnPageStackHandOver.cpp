// The page stack's push that hands the host's packages over to the page.
#include "prg/mn/mnLoader.h"
#include "prg/mn/mnWindow.h"

// The host's package set joins the page's sets (once), so that the page
// keeps those packages loaded while it lives.
void mnResHandOver(const mnPackageSet* record, mnWindow* window)
{
    if (record != nullptr && window != nullptr)
        record->request(window);
}

bool mnPageStack::pushAndHandOver(mnPage* page, const mnPackageSet* record)
{
    if (!push(page))
        return false;
    mnResHandOver(record, page);
    return true;
}

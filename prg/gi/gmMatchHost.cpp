// The scene flow's entry points of the match host.
#include "prg/gi/gmBase.h"
#include "prg/gi/gmMatchHostStatus.h"
#include "prg/gi/gmResultStats.h"
#include "prg/mn/mnSceneScreens.h"

#include <cstdlib>
#include <new>

sysActorGroup* gmMatchHostCreate(std::uint8_t* skipCeremony)
{
    // The flow adds the host to its own group children, which attaches it.
    if (std::getenv("KLV_LOG_STATUS") != nullptr)
        return gmMatchHostWithStatusCreate(skipCeremony != nullptr ? *skipCeremony : 0);
    auto* host = new (std::nothrow) gmExhibition(skipCeremony != nullptr ? *skipCeremony : 0);
    return host;
}

void gmMatchHostBegin(sysActorGroup* host)
{
    if (auto* h = dynamic_cast<gmBase*>(host))
        h->begin();
}

void gmMatchHostInstall()
{
    mnMatchHostLink link;
    link.create = &gmMatchHostCreate;
    link.begin = &gmMatchHostBegin;
    mnMatchHostLinkSet(link);
    // The flow's step after the match opens the result statistics screen.
    mnSceneScreens screens = mnSceneScreensGet();
    screens.resultScreen = &giResultStatsPageAfterMatch;
    mnSceneScreensSet(&screens);
}

#include "prg/select/slSys2d.h"

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnHeader.h"
#include "prg/mn/slSysOption.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/task/sysActor.h"

void slSys2dList::decide()
{
    if (listState == 1 && promptOpen == 0)
        result = 254;
}

void slSys2dList::cancel()
{
    if (listState == 0 && list != nullptr) {
        listState = 1;
        list->setCursor(1);
        return;
    }
    if (listState == 1 && promptOpen == 0)
        result = 259;
}

slSys2dPage::slSys2dPage(std::int32_t ownerWord, std::uint32_t flags) : owner(ownerWord), pageFlags(flags)
{
    if (const std::uint8_t* block = slOptionBlock())
        for (int i = 0; i < slSys2dList::kItems; ++i)
            current[i] = opening[i] = block[kFirstOption + i];
    if (useLayoutPackage(sysFileIdMenuSys2dData))
        hasRequests = 1;
}

slSys2dPage::~slSys2dPage() = default;

bool slSys2dPage::isChanged() const
{
    for (int i = 0; i < slSys2dList::kItems; ++i)
        if (current[i] != opening[i])
            return true;
    return false;
}

bool slSys2dPage::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return false;
    if (message->code == 8) {
        controller.result = 253;
        controller.promptOpen = 0;
    } else if (message->code == 7) {
        for (int i = 0; i < slSys2dList::kItems; ++i) {
            // Without its widget an item reads back its opening value.
            if (slSys2dValue* v = controller.values[i]) {
                v->setValue(v->opening);
                current[i] = v->value();
            } else {
                current[i] = opening[i];
            }
        }
        if (std::uint8_t* block = slOptionBlock())
            for (int i = 0; i < slSys2dList::kItems; ++i)
                block[kFirstOption + i] = current[i];
        if ((pageFlags & 0x400) != 0) {
            sysActorMessage m;
            m.code = 0x4000018;
            m.param = reinterpret_cast<std::uintptr_t>(this);
            m.force = 1;
            sysActorSendToParent(&m, this);
        }
        controller.result = 254;
    }
    return false;
}

void slSys2dPage::close()
{
    if (pendingHeader != 0) {
        if (mnHeader* header = mnHeaderGet())
            header->popCommand();
        --pendingHeader;
    }
    kill();
}

// Starting a file request on a program-chosen file name.
#include "prg/system/file/sysFileRequestByName.h"

bool sysFileRequestStartByName(sysFileRequest* request, sysProgramFileName name)
{
    if (request == nullptr || !request->setupByName(name.c_str()))
        return false;
    request->fileId = sysFileNamedRequestKind;
    return request->startRead();
}

/*
 * Ties a texture file request's read to its construction and its buffers and texture to its
 * destruction, and gives requests up by either deleting them at once or passing them on.
 */
#include "prg/system/file/texFileRequest.h"

#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileName.h"
#include "zq/gpuTex.h"

texFileRequest::texFileRequest(const char* fileName)
{
    block = nullptr;
    setupByName(fileName);
    startRead();
}

texFileRequest::~texFileRequest()
{
    sysAlignedFree(block);
    block = nullptr;
    if (texture != nullptr)
        texture->release();
    texture = nullptr;
    sysAlignedFree(block2);
    block2 = nullptr;
    releaseBuffer();
}

bool sysFileRequestIsCancelled(sysFileRequest* request)
{
    return request != nullptr && request->readState() == sysFileRequest::kDone;
}

std::uint8_t sysFileRequestDispose(sysFileRequest* request)
{
    if (request == nullptr)
        return 0;
    std::uint8_t answer = 1;
    if (!sysFileRequestIsCancelled(request)) {
        answer = request->cancel();
        if (answer == 2) {
            sysFileDropRequest(request);
            return answer;
        }
        // Any answer other than 1 or 2 leaves the request undeleted, so it still belongs to the
        // caller.
        if (answer != 1)
            return answer;
    }
    delete request;
    return answer;
}

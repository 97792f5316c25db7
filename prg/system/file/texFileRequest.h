#pragma once
// File requests that load textures: a named file read into a data block,
// from which its user makes a texture. The request owns what it holds when
// it goes: the loaded data, the block, the texture (released) and a second
// block.
#include <cstdint>

#include "prg/system/file/sysFileRequest.h"

class gpuTex;

class texFileRequest : public sysFileRequest {
public:
    // Binds the named file and starts reading it.
    explicit texFileRequest(const char* fileName);
    ~texFileRequest() override;

    std::uint8_t* block = nullptr;
    gpuTex* texture = nullptr;
    std::uint8_t* block2 = nullptr;
};

// True when the request's state (read atomically) is 7: taken out of the
// queues or finished, so nothing of the file threads holds it.
bool sysFileRequestIsCancelled(sysFileRequest* request);

// Gives a request up. A request already at state 7, or one that cancel
// takes out at once, is deleted here; one still in a file thread's hands
// is handed to the file control's clean-up, which deletes it once the
// thread lets go. Answers the cancel's answer (1 or 2; 1 when it was
// already at state 7, 0 for no request).
std::uint8_t sysFileRequestDispose(sysFileRequest* request);

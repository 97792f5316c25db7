#pragma once
// Starting a file request on a named file. Only names that the program
// itself spells out are accepted: a sysProgramFileName can be made from a
// constant expression alone, so a name read from a file, a save or a
// datagram can never reach the path of a named request.
#include "prg/system/file/sysFileId.h"
#include "prg/system/file/sysFileRequest.h"

class sysProgramFileName {
public:
    consteval sysProgramFileName(const char* text) : text_(text) {}
    const char* c_str() const { return text_; }

private:
    const char* text_;
};

// The kind a named request is started with.
constexpr sysFileId sysFileNamedRequestKind = 0x04000001;

// Binds `request` to the named file (the name used as it stands), records
// the kind 0x04000001 as its file id (the file queues order it, and a
// failure names it, by that id when it has no name) and starts the read.
// False when the request refuses the binding (it is in progress: states 2
// to 6) or the start (the file control refuses requests; the request then
// stays bound in state 1 and may be started later). A null request: false.
bool sysFileRequestStartByName(sysFileRequest* request, sysProgramFileName name);

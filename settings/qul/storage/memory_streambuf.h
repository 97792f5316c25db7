#pragma once
// The support library reads its built-in resources through the engine's
// stream buffer over a block of memory (it owns nothing).
#include "zq/zqMemoryStreamBuf.h"

namespace qul::storage {
using memory_streambuf = ::memory_streambuf;
}  // namespace qul::storage

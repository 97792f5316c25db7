#include "zq/zqResource.h"

#include <map>
#include <mutex>

namespace {

struct ResourceRegistry {
    std::mutex lock;
    std::map<std::uint32_t, zqResourceData> blocks;
};

// Built on first use: registrations run from other sources' static
// initialisers, in an order the linker chooses.
ResourceRegistry& registry()
{
    static ResourceRegistry r;
    return r;
}

}  // namespace

void zqRegisterResource(std::uint32_t id, const unsigned char* data, std::size_t size)
{
    ResourceRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.blocks[id] = zqResourceData{data, data ? size : 0};
}

zqResourceData zqFindResource(std::uint32_t id)
{
    ResourceRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.blocks.find(id);
    return it == r.blocks.end() ? zqResourceData{} : it->second;
}

// MsgpackAllocator: size classes of 64 bytes up to 1 KiB, a bounded free list for each.
#include "platform/net/signalr/MsgpackAllocator.h"

#include <array>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define RUNEHOLM_LIST_BLOCKS_CACHE 0
#else
#define RUNEHOLM_LIST_BLOCKS_CACHE 1
#endif

namespace Platform::Net::Detail {

namespace {

constexpr std::size_t Granule = 64;
constexpr std::size_t Classes = 16; // blocks of 64 … 1024 bytes
constexpr std::size_t KeptPerClass = 256;

void* AllocateRaw(std::size_t bytes)
{
    if (void* block = std::malloc(bytes == 0 ? 1 : bytes))
        return block;
    throw std::bad_alloc();
}

#if RUNEHOLM_LIST_BLOCKS_CACHE
struct Cache {
    std::array<std::array<void*, KeptPerClass>, Classes> blocks {};
    std::array<std::size_t, Classes> counts {};
    ~Cache();
};

// Set once the thread's cache is gone, so late frees (thread-local values destroyed after it)
// go straight back to malloc.
thread_local bool cacheGone = false;

Cache::~Cache()
{
    cacheGone = true;
    for (std::size_t c = 0; c < Classes; ++c)
        for (std::size_t i = 0; i < counts[c]; ++i)
            std::free(blocks[c][i]);
}

thread_local Cache cache;

std::size_t ClassOf(std::size_t bytes)
{
    return bytes == 0 ? 0 : (bytes - 1) / Granule;
}
#endif

} // namespace

void* ListBlocks::Allocate(std::size_t bytes)
{
#if RUNEHOLM_LIST_BLOCKS_CACHE
    auto const c = ClassOf(bytes);
    if (c < Classes && !cacheGone) {
        if (cache.counts[c] > 0)
            return cache.blocks[c][--cache.counts[c]];
        return AllocateRaw((c + 1) * Granule);
    }
#endif
    return AllocateRaw(bytes);
}

void ListBlocks::Deallocate(void* block, std::size_t bytes) noexcept
{
#if RUNEHOLM_LIST_BLOCKS_CACHE
    auto const c = ClassOf(bytes);
    if (c < Classes && !cacheGone && cache.counts[c] < KeptPerClass) {
        cache.blocks[c][cache.counts[c]++] = block;
        return;
    }
#else
    (void)bytes;
#endif
    std::free(block);
}

} // namespace Platform::Net::Detail

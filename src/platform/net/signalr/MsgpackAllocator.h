// MsgpackAllocator: the allocator of MsgpackValue lists, backed by a per-thread cache of small blocks.
#pragma once

#include <cstddef>

namespace Platform::Net {

namespace Detail {
// Decoding a message makes dozens of short lists and drops them together; recycling their blocks
// per thread avoids a round trip through malloc for each. Blocks may be freed on any thread.
// Sanitized builds pass straight through to malloc, so use-after-free stays visible.
class ListBlocks {
public:
    static void* Allocate(std::size_t bytes);
    static void Deallocate(void* block, std::size_t bytes) noexcept;
};
} // namespace Detail

template<typename T> struct MsgpackAllocator {
    using value_type = T;

    MsgpackAllocator() noexcept = default;
    template<typename U> MsgpackAllocator(MsgpackAllocator<U> const&) noexcept { }

    T* allocate(std::size_t count) { return static_cast<T*>(Detail::ListBlocks::Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { Detail::ListBlocks::Deallocate(block, count * sizeof(T)); }

    template<typename U> friend bool operator==(MsgpackAllocator const&, MsgpackAllocator<U> const&) noexcept { return true; }
};

} // namespace Platform::Net

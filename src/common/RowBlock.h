#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// The memory one read of a table makes its records in: taken from the heap in a few large pieces
// and given back all at once, when the reader has let the block go and the last record made in it
// is gone. A table of a few hundred rows is then a handful of allocations instead of several a row.
//
// A record is a plain std::shared_ptr (its control block lies in the block too), destroyed when its
// last owner lets it go, like one made by std::make_shared; each keeps the whole block alive, so a
// record held after its table is read anew keeps the old block. Records are made by the one thread
// that holds the block; they may be let go on any.
class RowBlock {
public:
    // The reader's hold on a new block: records are made through it; the block lives on after it
    // for as long as any of them.
    class Hold {
    public:
        Hold() : block(new RowBlock) {}
        Hold(Hold&& other) noexcept : block(std::exchange(other.block, nullptr)) {}
        Hold& operator=(Hold&& other) noexcept {
            std::swap(block, other.block);
            return *this;
        }
        ~Hold() {
            if (block) block->LetGo();
        }

        RowBlock& operator*() const { return *block; }

    private:
        RowBlock* block;
    };

    RowBlock(const RowBlock&) = delete;
    RowBlock& operator=(const RowBlock&) = delete;

    // A record made in this block (T may be an array of unknown bound, made with its size).
    template <class T, class... Args> std::shared_ptr<T> Make(Args&&... args) {
        return std::allocate_shared<T>(Allocator<std::remove_extent_t<T>>(*this), std::forward<Args>(args)...);
    }

private:
    // Hands out the block's memory to std::allocate_shared, once for each record, and counts it;
    // giving it back only counts it off. Copies are free: they share no count of their own.
    template <class T> class Allocator {
    public:
        using value_type = T;
        static_assert(alignof(T) <= alignof(std::max_align_t), "a record is aligned as a piece's start is");

        explicit Allocator(RowBlock& block) : block(&block) {}
        template <class U> Allocator(const Allocator<U>& other) : block(other.block) {}

        T* allocate(std::size_t count) {
            void* const taken = block->Take(count * sizeof(T), alignof(T));
            ++block->made;
            return static_cast<T*>(taken);
        }
        void deallocate(T*, std::size_t) noexcept { block->Gone(); }

        template <class U> bool operator==(const Allocator<U>& other) const { return block == other.block; }

    private:
        template <class U> friend class Allocator;
        RowBlock* block;
    };

    // While the reader holds the block its count holds this much over the records alive, so that
    // records gone before it lets go never bring the count to nothing; the reader counts the records
    // it makes apart, with no atomic step each, and settles the count when it lets go.
    static constexpr std::int64_t ReaderHold = std::int64_t(1) << 62;
    // The first piece's size; each further piece is twice the one before, up to the largest.
    static constexpr std::size_t FirstPiece = 2048;
    static constexpr std::size_t LargestPiece = 64 * 1024;

    RowBlock() = default;
    ~RowBlock() = default;

    // `size` bytes aligned to `align` (at most the alignment of any scalar type).
    void* Take(std::size_t size, std::size_t align);
    [[gnu::noinline]] void* TakeFromNewPiece(std::size_t size);
    // A record is gone; the last one to go after the reader frees the block.
    void Gone() noexcept;
    // The reader lets go; a block with no record alive is freed now.
    void LetGo() noexcept;

    std::atomic<std::int64_t> holders{ReaderHold};
    std::int64_t made = 0;
    std::vector<std::unique_ptr<std::byte[]>> pieces;
    std::byte* next = nullptr;
    std::size_t left = 0;
    std::size_t pieceSize = FirstPiece;
};

inline void* RowBlock::Take(std::size_t size, std::size_t align) {
    const std::size_t skip = (align - reinterpret_cast<std::uintptr_t>(next) % align) % align;
    if (skip + size > left) return TakeFromNewPiece(size);
    std::byte* const taken = next + skip;
    next = taken + size;
    left -= skip + size;
    return taken;
}

inline void RowBlock::Gone() noexcept {
    if (holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

#include "common/RowBlock.h"

#include <algorithm>

void* RowBlock::TakeFromNewPiece(std::size_t size) {
    // A piece from operator new[] is aligned for any scalar type, so the record's start needs no skip.
    const std::size_t bytes = std::max(pieceSize, size);
    pieces.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
    pieceSize = std::min(pieceSize * 2, LargestPiece);
    std::byte* const taken = pieces.back().get();
    next = taken + size;
    left = bytes - size;
    return taken;
}

void RowBlock::LetGo() noexcept {
    // The count becomes the number of records alive.
    if (holders.fetch_add(made - ReaderHold, std::memory_order_acq_rel) == ReaderHold - made) delete this;
}

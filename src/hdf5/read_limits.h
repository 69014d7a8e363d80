#pragma once
// How much of a file a reader takes on trust. A SNIRF file is shared between people;
// its declared sizes are claims, checked against these before anything is allocated
// or read, so that a hostile file costs no more than an ordinary one.
#include <cstddef>

namespace ordwell::hdf5 {

// Values of one dataset read whole (positions, indices, times of a block): 32 MiB as
// doubles.
inline constexpr size_t kMaxWholeValues = size_t{1} << 22;
// Bytes of all the texts of one dataset.
inline constexpr size_t kMaxTextBytes = size_t{16} << 20;
// One chunk as the library holds it decompressed: every read of a chunked dataset
// costs a whole chunk.
inline constexpr size_t kMaxChunkBytes = size_t{16} << 20;
// Declared bytes per stored byte of a compressed dataset; a large dataset beyond this
// is a decompression bomb, not a recording.
inline constexpr size_t kMaxCompression = 100;
// Below this many declared bytes, no ratio is asked of a compressed dataset: a small
// run of zeros compresses far better than 100 to 1.
inline constexpr size_t kCompressionCheckedFrom = size_t{16} << 20;

}  // namespace ordwell::hdf5

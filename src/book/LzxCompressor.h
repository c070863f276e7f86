#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Compresses a book's compressed section as the LZX stream the readers
// unpack: a 64 KiB window, 32 KiB frames, each frame starting at a 16-bit
// boundary of the stream, and a full reset of the coder every reset
// interval. Each stretch between resets refers to nothing before it, so the
// stretches are compressed on a pool of threads, and the stream is the same
// bytes whatever the number of threads.
//
// Matches come from a hash chain bounded in length, with one step of lazy
// evaluation and the three repeated offsets; a stretch is one verbatim block.
// No match runs over a frame's end (one reader decodes frame by frame and
// refuses it). The data is padded with zeros to a whole reset interval: a
// reader unpacks whole intervals.
class CLzxCompressor
{
public:
    static constexpr std::uint32_t FRAME_SIZE = 0x8000;
    static constexpr std::uint32_t WINDOW_BITS = 16;
    static constexpr std::uint32_t WINDOW_SIZE = std::uint32_t{1} << WINDOW_BITS;
    // Frames between resets: a reader seeks to the reset before a page and
    // unpacks from there. Two, one window: one reader unpacks a frame by
    // first unpacking the even frame before it, and knows no other interval.
    static constexpr std::uint32_t RESET_FRAMES = 2;

    struct SStream
    {
        std::string bytes;
        // Where in `bytes` each frame of the padded data starts.
        std::vector<std::uint64_t> frameOffsets;
        // The padded data's length: a whole number of reset intervals.
        std::uint64_t nUncompressed = 0;
    };

    // `nThreads` 0 takes the machine's cores.
    static SStream Compress(std::string_view data, unsigned nThreads = 0,
                            std::uint32_t nResetFrames = RESET_FRAMES);

    // One stretch from a reset: `data` a whole number of frames. Appends the
    // offset (from the stretch's start) of every frame to `frameStarts`.
    static std::string CompressStretch(std::string_view data,
                                       std::vector<std::uint32_t>& frameStarts);
};

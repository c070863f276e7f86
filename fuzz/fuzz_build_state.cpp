// Arbitrary bytes as the build state of a documentation folder: a state that
// loads must write back to bytes that load to the same state, and one that
// does not must vouch for nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/BuildState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CBuildState state;
    if (!state.Parse(bytes)) {
        if (state.ArePagesFrom(0, "-") || state.Format() != "Quillmate build state 1\r\n")
            std::abort();
        return 0;
    }
    CBuildState again;
    if (!again.Parse(state.Format()) || again.Format() != state.Format())
        std::abort();
    return 0;
}

// Arbitrary bytes as a compile_commands.json: reading never crashes, and
// every command line splits into words without reading past its end.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ClangImport/CompileFlags.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::vector<std::string>> entries;
    std::string error;
    CCompileFlags::ReadDatabase(text, entries, error);
    CCompileFlags::FilterCommand(CCompileFlags::SplitCommand(text), "/build");
    return 0;
}

// Arbitrary bytes as a documentation comment of a source file: reading it
// never fails, and the parts of flowing text hold no line breaks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ClangImport/DocCommentParser.h"

#include "FuzzDefaults.h"

namespace {

void CheckFlowing(const std::string& text)
{
    if (text.find('\n') != std::string::npos)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // A comment of a few paragraphs holds every command the reader knows.
    SetDefaultMaxLen(argc, argv, 1024);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = CDocCommentParser::ToModelText(CDocCommentParser::StripMarkers(bytes));
    const SDocComment comment = CDocCommentParser::Parse(text);
    CheckFlowing(comment.m_strBrief);
    for (const SDocBlock& block : comment.m_details) {
        if (!block.m_bCode)
            CheckFlowing(block.m_strText);
    }
    for (const SDocParam& param : comment.m_params)
        CheckFlowing(param.m_strText);
    CheckFlowing(comment.m_strReturn);
    for (const std::string& note : comment.m_notes)
        CheckFlowing(note);
    return 0;
}

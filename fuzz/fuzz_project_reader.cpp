// Feeds arbitrary bytes to the project file reader. A file it refuses must
// leave the document empty; a file it accepts must give one sound tree, and
// writing that tree and reading it back must give the same bytes again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/ContTreeNode.h"
#include "project/QuillmateDoc.h"

namespace {

std::size_t CountAndCheck(const CContTreeNode& node)
{
    std::size_t count = 1;
    for (const auto& child : node.GetChildren()) {
        if (child->GetParent() != &node)
            __builtin_trap();
        count += CountAndCheck(*child);
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;

    CQuillmateDoc doc;
    doc.m_strProjName = "Fuzz";
    if (!doc.LoadProjectData(bytes, "Fuzz.qmp", error)) {
        if (doc.GetRoot() != nullptr || !doc.m_nodeTable.empty() || error.empty())
            __builtin_trap();
        return 0;
    }
    if (doc.GetRoot() == nullptr || doc.GetRoot()->GetParent() != nullptr ||
        doc.m_nodeTable.empty() || doc.m_nodeTable.front() != doc.GetRoot() ||
        CountAndCheck(*doc.GetRoot()) != doc.m_nodeTable.size())
        __builtin_trap();

    const std::string stored = doc.StoreProjectData();
    CQuillmateDoc again;
    again.m_strProjName = "Fuzz";
    if (!again.LoadProjectData(stored, "Fuzz.qmp", error) || again.StoreProjectData() != stored)
        __builtin_trap();
    return 0;
}

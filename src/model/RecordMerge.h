#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ClangImport/ImportRecords.h"

class CContTreeNodeManual;

// Puts an engine's records into a chapter: a class node per class, the
// chapter's "Global" node for free functions, a function node per name with
// the declarations the sources give now (what an earlier import recorded is
// replaced). Every node met gets its found mark; the caller sweeps.
//
// Names: a class or function is titled with its own name. Where two
// different ones of the chapter share that name (two namespaces' `Node`, a
// nested `Impl` in two classes), each is titled with its qualified name
// ("a::Node", "b::Node") instead.
class CRecordMerge
{
public:
    static void Merge(CContTreeNodeManual& chapter, const std::vector<SFileRecords>& files);

    // The last component of a qualified name ("a::B<c::D>" gives "B<c::D>").
    static std::string_view LastComponent(std::string_view qualified);
};

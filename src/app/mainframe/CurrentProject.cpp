#include "CurrentProject.h"

#include <algorithm>
#include <vector>

#include "project/QuillmateDoc.h"

namespace {

// Live documents in the order they were made current; the last is current.
// Never destroyed, so that documents outliving static destruction can still
// forget themselves.
std::vector<CQuillmateDoc*>& CurrentDocs()
{
    static auto* docs = new std::vector<CQuillmateDoc*>;
    return *docs;
}

} // namespace

CQuillmateDoc* GetCurrentDoc()
{
    const std::vector<CQuillmateDoc*>& docs = CurrentDocs();
    return docs.empty() ? nullptr : docs.back();
}

CLocalOpt* GetLocalOpt()
{
    CQuillmateDoc* doc = GetCurrentDoc();
    return doc != nullptr ? &doc->m_localOpt : nullptr;
}

void MakeCurrentDoc(CQuillmateDoc* doc)
{
    if (doc == nullptr)
        return;
    ForgetDoc(doc);
    CurrentDocs().push_back(doc);
}

void ForgetDoc(CQuillmateDoc* doc)
{
    std::vector<CQuillmateDoc*>& docs = CurrentDocs();
    docs.erase(std::remove(docs.begin(), docs.end(), doc), docs.end());
}

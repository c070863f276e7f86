#pragma once

#include <string>

#include "model/PagePrestat.h"
#include "platform/FileSystem.h"

class CContTreeNode;
class CContTreeNodeClass;
class CContTreeNodeFunction;
class CPageTexts;
class CRunContext;
class CPageWriter;

// One generation run over a subtree: walks the nodes and has the writer it
// is given write each page the node's text describes, as CPageDecision
// allows. The nodes say what a page holds (GetPageText) and where it goes
// (GetFolder, GetDocFile) and keep its page time; how it is written is here.
//
// Chapters (and the root) are walked when checked; a class always writes its
// class page, after its functions' pages, since its own check mark governs
// only the contents, the index and the class lists; a function writes its
// page when checked. A cancel stops the walk before the next page.
class CPageGeneration
{
public:
    // pPrestat: the pages of this tree named and looked at ahead
    // (CPagePrestat::Serves already asked), or null. The caller keeps the
    // writer and the prestat alive for the run and finishes the writer.
    explicit CPageGeneration(CPageWriter& writer, const CPagePrestat* pPrestat = nullptr);

    // The pages of this run come from the inputs that made the files there
    // (CBuildState::ArePagesFrom): a page may then be kept on one look.
    void SetInputsUnchanged(bool bUnchanged) { m_bInputsUnchanged = bUnchanged; }

    // The texts of the pages (kept alive by the caller for the run); without
    // them each node's own GetPageText.
    void SetPageTexts(const CPageTexts* pTexts) { m_pTexts = pTexts; }
    // The run it is part of: its cancel request stops the generation before
    // the next page, its record of the output leaves out what making a page
    // printed. Without one, nothing stops it.
    void SetRun(const CRunContext* pRun) { m_pRun = pRun; }

    // The pages of a chapter's run are made on other threads
    // (CPageWriter::SetDeferred). Their output then reaches the sink a
    // little after the walk has gone on: a cancel takes effect at the page
    // being made, ahead of the last line shown, so only a run without
    // anyone watching its lines for a moment to stop at (the build) asks
    // for it.
    void SetThreads(bool bThreads) { m_bThreads = bThreads; }

    // Generates the pages of node's subtree, every outcome taken when it
    // returns. False for an unchecked chapter or function, a class cut short
    // by a cancel, or the page of a class or function (node itself) not
    // written.
    bool Generate(CContTreeNode& node);

private:
    bool Walk(CContTreeNode& node);
    bool GenerateChapter(CContTreeNode& node);
    bool GenerateClass(CContTreeNodeClass& node);
    // `folder`: the function's GetFolder, made once by its class.
    bool GenerateFunction(CContTreeNodeFunction& node, const std::string& folder);
    // A function's or an entity's page, in its class's folder.
    template <typename TNode> bool GenerateMember(TNode& node, const std::string& folder);
    bool IsCancelled() const;
    // The page of `node` at docFile in `folder` (the folder made first); the
    // node's page time is set when the file holds the page afterwards. False
    // when the page was not written (a deferred page counts as written).
    template <typename TNode>
    bool MakePage(TNode& node, const std::string& folder, const std::string& docFile,
                  const CPagePrestat::SPage* pAhead);

    CPageWriter& m_writer;
    const CPagePrestat* m_pPrestat;
    bool m_bInputsUnchanged = false;
    bool m_bThreads = false;
    const CPageTexts* m_pTexts = nullptr;
    const CRunContext* m_pRun = nullptr;
};

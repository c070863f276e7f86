#include "model/PageGeneration.h"

#include <sys/stat.h>

#include <memory>

#include "model/ContTreeNode.h"
#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeEntity.h"
#include "model/ContTreeNodeFunction.h"
#include "model/PageDecision.h"
#include "model/PageRecord.h"
#include "model/PageTexts.h"
#include "model/PageWriter.h"
#include "model/PathNames.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/LogSink.h"
#include "platform/RunContext.h"
#include "platform/UnrepeatedOutput.h"

CPageGeneration::CPageGeneration(CPageWriter& writer, const CPagePrestat* pPrestat)
    : m_writer(writer), m_pPrestat(pPrestat)
{
}

bool CPageGeneration::IsCancelled() const
{
    return m_pRun != nullptr && m_pRun->IsCancelRequested();
}

bool CPageGeneration::Generate(CContTreeNode& node)
{
    // A chapter's outcome does not wait for its pages: they may be made on
    // other threads. A class or a page says whether its page was written.
    const bool bChapter = node.GetKind() != NODE_KIND_CLASS &&
                          node.GetKind() != NODE_KIND_FUNCTION &&
                          node.GetKind() != NODE_KIND_ENTITY;
    m_writer.SetRecorder(m_pRun != nullptr ? m_pRun->GetRecorder() : nullptr);
    m_writer.SetDeferred(bChapter && m_bThreads);
    // The folders a first build makes, made beside the walk.
    if (bChapter && m_bThreads && m_pPrestat != nullptr)
        m_writer.MakeFoldersAhead(m_pPrestat->GetFoldersToMake());
    const bool bGenerated = Walk(node);
    m_writer.SetDeferred(false);
    return bGenerated;
}

bool CPageGeneration::Walk(CContTreeNode& node)
{
    switch (node.GetKind()) {
    case NODE_KIND_CLASS:
        return GenerateClass(static_cast<CContTreeNodeClass&>(node));
    case NODE_KIND_FUNCTION: {
        auto& function = static_cast<CContTreeNodeFunction&>(node);
        return GenerateFunction(function, function.GetFolder());
    }
    case NODE_KIND_ENTITY: {
        auto& entity = static_cast<CContTreeNodeEntity&>(node);
        return GenerateMember(entity, entity.GetFolder());
    }
    default:
        return GenerateChapter(node);
    }
}

bool CPageGeneration::GenerateChapter(CContTreeNode& node)
{
    if (!node.GetCheck())
        return false;
    node.LogPathNameChange();
    for (const CContTreeNode::NodePtr& child : node.GetChildren()) {
        if (IsCancelled())
            break;
        Walk(*child);
    }
    return true;
}

bool CPageGeneration::GenerateClass(CContTreeNodeClass& node)
{
    GenerateDocLine("Generating %s", node.GetDisplayName().c_str());
    node.LogPathNameChange();
    const std::string folder = node.GetFolder();
    m_writer.EnsureFolder(folder);
    for (const CContTreeNode::NodePtr& child : node.GetChildren()) {
        if (IsCancelled())
            return false;
        if (child->GetKind() == NODE_KIND_FUNCTION)
            GenerateFunction(static_cast<CContTreeNodeFunction&>(*child), folder);
        else if (child->GetKind() == NODE_KIND_ENTITY)
            GenerateMember(static_cast<CContTreeNodeEntity&>(*child), folder);
        else
            Walk(*child);
    }
    if (IsCancelled())
        return false;

    const CPagePrestat::SPage* pAhead = m_pPrestat != nullptr ? m_pPrestat->Find(node) : nullptr;
    return MakePage(node, folder, folder + node.GetFileName(), pAhead);
}

bool CPageGeneration::GenerateFunction(CContTreeNodeFunction& node, const std::string& folder)
{
    return GenerateMember(node, folder);
}

template <typename TNode>
bool CPageGeneration::GenerateMember(TNode& node, const std::string& folder)
{
    if (!node.GetCheck())
        return false;
    // The page's name, made once for the Log line and the page, or ahead of
    // the run with its stat.
    const CPagePrestat::SPage* pAhead = m_pPrestat != nullptr ? m_pPrestat->Find(node) : nullptr;
    std::string made;
    if (pAhead == nullptr)
        made = GetDistinctPathName(node);
    const std::string& name = pAhead != nullptr ? pAhead->strName : made;
    node.LogPathNameChange(name);
    return MakePage(node, folder, folder + name + ".htm", pAhead);
}

template <typename TNode>
bool CPageGeneration::MakePage(TNode& node, const std::string& folder, const std::string& docFile,
                               const CPagePrestat::SPage* pAhead)
{
    CPageDecision::SLook look;
    look.bInputsUnchanged = m_bInputsUnchanged;
    look.bRecorded = node.IsPageTimeRecorded();
    look.pageTime = node.GetPageTime();
    // The look taken ahead serves when its folder opens as every folder of
    // the run does.
    if (pAhead != nullptr) {
        look.bRegular = pAhead->bRegular;
        look.nMtimeNs = pAhead->nMtimeNs;
        if (CPageDecision::KeepsOnLook(look) && m_writer.EnsureFolder(folder)) {
            m_writer.CountUnchanged();
            if (look.bRecorded)
                node.SetPageTime(look.pageTime);
            return true;
        }
    }
    m_writer.EnsureFolder(folder);
    struct stat st;
    look.bRegular = m_bInputsUnchanged && m_writer.LookAtPage(docFile, st);
    look.nMtimeNs = look.bRegular ? SFileStamp::FromStat(st).nMtimeNs : 0;
    if (CPageDecision::KeepsOnLook(look)) {
        m_writer.CountUnchanged();
        if (look.bRecorded)
            node.SetPageTime(look.pageTime);
        return true;
    }
    // A run after one that wrote or took this page prints none of what
    // making it prints; a page the author changed is reported every time.
    // The page may be made on another thread: the scope ends with its
    // outcome.
    auto unrepeated = std::make_shared<CUnrepeatedOutput>(m_writer.GetRecorder());
    std::vector<std::string> warnings;
    const std::string text =
        m_pTexts != nullptr ? m_pTexts->Make(node, &warnings) : node.GetPageText();
    for (const std::string& warning : warnings)
        GenerateDocLine("Warning: %s", warning.c_str());
    if (CPageDecision::AdoptsUnrecorded(look, m_writer.IsRecordRead(), [&] {
            return m_writer.HoldsBytes(docFile, ToCrLf(text));
        })) {
        node.SetPageTime(FileTimeFromUnixNanoseconds(look.nMtimeNs));
        m_writer.CountUnchanged();
        unrepeated->Confirm();
        return true;
    }
    // Outlives this call when the page is deferred.
    auto pWritten = std::make_shared<bool>(false);
    m_writer.WritePage(
        docFile, text, CPageRecord::CollectDeclarationLines(node), look.bRecorded, look.pageTime,
        m_pTexts != nullptr ? m_pTexts->CollectSources(node) : std::vector<std::string>(),
        pAhead != nullptr && pAhead->bAbsent,
        [&node, pWritten, unrepeated](bool bHolds, bool bRecorded, FileTime pageTime) {
            *pWritten = bHolds;
            if (bRecorded)
                node.SetPageTime(pageTime);
            if (bHolds)
                unrepeated->Confirm();
        });
    // Deferred, the outcome is known later and taken as written.
    return *pWritten || m_writer.IsDeferred();
}

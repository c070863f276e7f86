#include "model/PageTexts.h"

#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeEntity.h"
#include "model/ContTreeNodeFunction.h"
#include "model/DocPageText.h"
#include "model/PageLinks.h"
#include "platform/ByteHash.h"

namespace {

// Changes whenever the documented pages' text does for the same inputs.
constexpr std::string_view DOCUMENTED_PAGES_VERSION = "documented pages 2";

void HashText(std::uint64_t& hash, std::string_view text)
{
    // Each text is closed by a zero byte and its length, so that "ab" followed by "c" does not
    // hash like "a" followed by "bc". The view needs its explicit length 1, since one made from
    // the literal alone would be empty.
    hash = HashBytes(text, hash);
    hash = HashBytes(std::string_view("\0", 1), hash) ^ text.size();
}

void HashComments(std::uint64_t& hash, const CContTreeNode& node)
{
    if (node.GetKind() == NODE_KIND_CLASS) {
        const auto& cls = static_cast<const CContTreeNodeClass&>(node);
        HashText(hash, cls.GetComment());
        for (const std::string& base : cls.GetBases())
            HashText(hash, base);
        // Closes the list of bases. Without it a base "B" and a following function comment "B"
        // would feed the hash the same bytes.
        HashText(hash, "\1");
    } else if (node.GetKind() == NODE_KIND_FUNCTION) {
        for (const CFunctionDecl& decl :
             static_cast<const CContTreeNodeFunction&>(node).GetDeclarations())
            HashText(hash, decl.m_strComment);
    }
    for (const auto& child : node.GetChildren())
        HashComments(hash, *child);
}

} // namespace

CPageTexts::CPageTexts() = default;

CPageTexts::CPageTexts(const CContTreeNode& root, std::string sourceRoot, EPageLanguage language)
    : m_pRoot(&root), m_strSourceRoot(std::move(sourceRoot)), m_nLanguage(language)
{
}

// Defaulted here and not in the header, where CPageLinks is only declared and unique_ptr could not
// delete it.
CPageTexts::~CPageTexts() = default;
CPageTexts::CPageTexts(CPageTexts&&) noexcept = default;
CPageTexts& CPageTexts::operator=(CPageTexts&&) noexcept = default;

const CPageLinks& CPageTexts::Links() const
{
    // Built by the first documented page that asks and not renewed when the tree changes later.
    // m_pRoot must be set, so callers check IsDocumented first.
    if (m_pLinks == nullptr)
        m_pLinks = std::make_unique<CPageLinks>(*m_pRoot);
    return *m_pLinks;
}

std::string CPageTexts::Make(const CContTreeNode& node, std::vector<std::string>* warnings) const
{
    if (!IsDocumented())
        return node.GetPageText();
    if (node.GetKind() == NODE_KIND_CLASS)
        return CDocPageText::ClassPage(static_cast<const CContTreeNodeClass&>(node), Links(),
                                       m_strSourceRoot, CPageWords::For(m_nLanguage));
    if (node.GetKind() == NODE_KIND_FUNCTION)
        return CDocPageText::FunctionPage(static_cast<const CContTreeNodeFunction&>(node), Links(),
                                          warnings, CPageWords::For(m_nLanguage));
    if (node.GetKind() == NODE_KIND_ENTITY)
        return CDocPageText::EntityPage(static_cast<const CContTreeNodeEntity&>(node), Links(),
                                        m_strSourceRoot, CPageWords::For(m_nLanguage));
    return node.GetPageText();
}

std::vector<std::string> CPageTexts::CollectSources(const CContTreeNode& node) const
{
    std::vector<std::string> lines;
    if (!IsDocumented())
        return lines;
    if (node.GetKind() == NODE_KIND_CLASS) {
        const auto& cls = static_cast<const CContTreeNodeClass&>(node);
        lines.push_back("H " + CDocPageText::HeaderName(cls.GetSourceFile(), m_strSourceRoot));
        for (const std::string& base : cls.GetBases())
            lines.push_back("B " + base);
        lines.push_back("C " + cls.GetComment());
        for (std::string& line : cls.CollectMemberSources())
            lines.push_back(std::move(line));
    } else if (node.GetKind() == NODE_KIND_ENTITY) {
        lines = static_cast<const CContTreeNodeEntity&>(node).CollectSources();
    } else if (node.GetKind() == NODE_KIND_FUNCTION) {
        for (const CFunctionDecl& decl :
             static_cast<const CContTreeNodeFunction&>(node).GetDeclarations()) {
            lines.push_back("F " + decl.m_strReturnType);
            lines.push_back("Q " + decl.m_strQualifiers);
            for (const CFunctionParam& param : decl.m_params)
                lines.push_back("P " + param.m_strType + '\t' + param.m_strName);
            lines.push_back("C " + decl.m_strComment);
        }
    }
    return lines;
}

std::uint64_t CPageTexts::MixInputs(std::uint64_t inputs) const
{
    if (!IsDocumented())
        return inputs;
    std::uint64_t hash = HashBytes(DOCUMENTED_PAGES_VERSION);
    HashText(hash, m_strSourceRoot);
    // English pages keep the inputs they always had.
    if (m_nLanguage != PAGE_LANGUAGE_ENGLISH)
        HashText(hash, "page language " + std::to_string(m_nLanguage));
    HashComments(hash, *m_pRoot);
    return hash ^ (inputs * FNV_PRIME);
}

#include "model/ChapterFingerprint.h"

#include <string_view>

#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeEntity.h"
#include "model/ContTreeNodeFunction.h"
#include "platform/ByteHash.h"

namespace {

class CHasher
{
public:
    void Number(std::uint64_t value)
    {
        // The low byte goes first whatever the machine's own byte order: 258 gives 2, 1 and six
        // zeros.
        char bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        m_nHash = HashBytes(std::string_view(bytes, sizeof bytes), m_nHash);
    }
    // With its length: "ab" + "c" and "a" + "bc" differ.
    void Text(std::string_view text)
    {
        Number(text.size());
        m_nHash = HashBytes(text, m_nHash);
    }

    void Node(const CContTreeNode& node)
    {
        Number(static_cast<std::uint64_t>(node.GetKind()));
        Number(node.GetFlags());
        Text(node.GetTitle());
        if (node.GetKind() == NODE_KIND_CLASS) {
            const auto& cls = static_cast<const CContTreeNodeClass&>(node);
            Text(cls.GetSourceFile());
            Text(cls.GetComment());
            Number(cls.GetBases().size());
            for (const std::string& base : cls.GetBases())
                Text(base);
            const std::vector<std::string> members = cls.CollectMemberSources();
            Number(members.size());
            for (const std::string& line : members)
                Text(line);
        } else if (node.GetKind() == NODE_KIND_ENTITY) {
            const auto& entity = static_cast<const CContTreeNodeEntity&>(node);
            Number(entity.GetEntityFlags() & ~ENTITY_PAGE_TIME);
            Text(entity.GetQualified());
            const std::vector<std::string> lines = entity.CollectSources();
            Number(lines.size());
            for (const std::string& line : lines)
                Text(line);
        } else if (node.GetKind() == NODE_KIND_FUNCTION) {
            const auto& function = static_cast<const CContTreeNodeFunction&>(node);
            Number((function.IsConstructor() ? 1u : 0u) | (function.IsDestructor() ? 2u : 0u));
            Number(function.GetAccess());
            Number(function.GetDeclarations().size());
            for (const CFunctionDecl& decl : function.GetDeclarations()) {
                Text(decl.m_strQualifiers);
                Text(decl.m_strReturnType);
                Text(decl.m_strComment);
                // Only an engine that records it adds it: fingerprints of
                // projects without it stay as they were.
                if (decl.m_nAccess != 0)
                    Number(decl.m_nAccess);
                Number(decl.m_params.size());
                for (const CFunctionParam& param : decl.m_params) {
                    Text(param.m_strName);
                    Text(param.m_strType);
                    Text(param.m_strDefault);
                    Text(param.m_strDescription);
                }
            }
        }
        Number(node.GetChildren().size());
        for (const auto& child : node.GetChildren())
            Node(*child);
    }

    std::uint64_t m_nHash = FNV_OFFSET_BASIS;
};

} // namespace

std::uint64_t CChapterFingerprint::Of(const CContTreeNode& chapter)
{
    CHasher hasher;
    hasher.Node(chapter);
    return hasher.m_nHash;
}

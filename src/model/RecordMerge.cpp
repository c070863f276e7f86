#include "model/RecordMerge.h"

#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeEntity.h"
#include "model/ContTreeNodeFunction.h"
#include "model/ContTreeNodeManual.h"
#include "model/ImportTexts.h"
#include "platform/LogSink.h"
#include "platform/PlatformPath.h"

namespace {

// Titles of qualified names: the short name unless another qualified name of
// the same group shares it.
class CTitles
{
public:
    // A qualified name added again changes nothing: the first short name given for it stays, so
    // the two maps agree. Overloads of a free function thus count as one name and keep the short
    // title.
    void Add(const std::string& qualified, std::string_view shortName)
    {
        if (m_shortOf.emplace(qualified, std::string(shortName)).second)
            m_qualifiedOf[std::string(shortName)].insert(qualified);
    }
    // Valid only once all names are added. With "a::Node" alone the title is "Node"; after
    // "b::Node" joins the group, both get their qualified names. A name never added is its own
    // title.
    const std::string& Title(const std::string& qualified) const
    {
        const auto found = m_shortOf.find(qualified);
        if (found == m_shortOf.end())
            return qualified;
        return m_qualifiedOf.at(found->second).size() > 1 ? qualified : found->second;
    }

private:
    std::unordered_map<std::string, std::string> m_shortOf;
    std::unordered_map<std::string, std::set<std::string>> m_qualifiedOf;
};

std::vector<SEnumeratorRow> EnumeratorRows(const std::vector<SImportEnumerator>& enumerators)
{
    std::vector<SEnumeratorRow> rows;
    rows.reserve(enumerators.size());
    for (const SImportEnumerator& enumerator : enumerators)
        rows.push_back({enumerator.m_strName, enumerator.m_strValue, enumerator.m_strComputed,
                        enumerator.m_comment.m_strText});
    return rows;
}

std::uint32_t EntityAccess(std::uint32_t access)
{
    return (access << ENTITY_ACCESS_SHIFT) & ENTITY_ACCESS_MASK;
}

} // namespace

std::string_view CRecordMerge::LastComponent(std::string_view qualified)
{
    // Counts open "<" and "(", so that a "::" inside template arguments or parameters is passed
    // over. In "a::B<c::D>" the start moves to 3 at the first "::", and the second lies at depth
    // 1. An unmatched closing sign leaves the depth at 0.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        const char c = qualified[i];
        if (c == '<' || c == '(')
            ++depth;
        else if ((c == '>' || c == ')') && depth > 0)
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':')
            start = i + 2;
    }
    return qualified.substr(start);
}

void CRecordMerge::Merge(CContTreeNodeManual& chapter, const std::vector<SFileRecords>& files)
{
    CTitles classTitles;
    CTitles functionTitles;
    CTitles entityTitles;
    const auto addOwner = [&classTitles](const std::string& qualified) {
        if (!qualified.empty())
            classTitles.Add(qualified, LastComponent(qualified));
    };
    for (const SFileRecords& file : files) {
        for (const SImportClass& cls : file.m_classes)
            classTitles.Add(cls.m_strQualified, cls.m_strName);
        for (const SImportEnum& record : file.m_enums) {
            addOwner(record.m_strClassQualified);
            if (record.m_strClassQualified.empty() && !record.m_strName.empty())
                entityTitles.Add(record.m_strQualified, record.m_strName);
        }
        for (const SImportTypedef& record : file.m_typedefs) {
            addOwner(record.m_strClassQualified);
            if (record.m_strClassQualified.empty())
                entityTitles.Add(record.m_strQualified, record.m_strName);
        }
        for (const SImportVariable& record : file.m_variables) {
            addOwner(record.m_strClassQualified);
            if (record.m_strClassQualified.empty())
                entityTitles.Add(record.m_strQualified, record.m_strName);
        }
        for (const SImportField& record : file.m_fields)
            addOwner(record.m_strClassQualified);
        for (const SImportFunction& function : file.m_functions) {
            if (function.m_strClassQualified.empty())
                functionTitles.Add(function.m_strQualified, function.m_strName);
            else
                classTitles.Add(function.m_strClassQualified,
                                LastComponent(function.m_strClassQualified));
        }
    }

    std::unordered_set<CContTreeNode*> met;
    std::unordered_set<CContTreeNode*> membersMet;
    const auto ownerOf = [&](const std::string& classQualified) {
        return classQualified.empty()
                   ? chapter.GetGlobalNode()
                   : chapter.FindOrAddClass({}, classTitles.Title(classQualified));
    };
    // The class's rows are the ones this import gives.
    const auto membersOf = [&](CContTreeNodeClass* owner) {
        if (membersMet.insert(owner).second) {
            owner->SetFields({});
            owner->SetConstants({});
        }
        return owner;
    };
    // An entity met again (a variable declared in a header and defined in a
    // source) keeps what its first record gave and takes a comment it lacks.
    const auto entityOf = [&](CContTreeNodeClass* owner, const std::string& title,
                              std::uint32_t kind, std::uint32_t flags, const std::string& path,
                              const std::string& comment, bool& bFirst) {
        const int before = owner->GetChildCount();
        CContTreeNodeEntity* entity = owner->FindOrAddEntity(title, kind);
        if (owner->GetChildCount() != before)
            entity->SetImportCheck((flags & ENTITY_ACCESS_MASK) ==
                                   EntityAccess(RECORD_ACCESS_PUBLIC));
        bFirst = met.insert(entity).second;
        if (bFirst) {
            entity->SetEntityFlags(kind | flags);
            entity->SetSourceFile(path);
            entity->SetComment(comment);
        } else if (entity->GetComment().empty()) {
            entity->SetComment(comment);
        }
        entity->SetFound(true);
        return entity;
    };
    for (const auto& child : chapter.GetChildren()) {
        if (child->GetKind() == NODE_KIND_CLASS &&
            static_cast<const CContTreeNodeClass&>(*child).IsGlobal())
            membersOf(static_cast<CContTreeNodeClass*>(child.get()));
    }
    for (const SFileRecords& file : files) {
        if (file.m_nReadResult != 0)
            continue;
        const std::string shownPath = ToNativePathText(file.m_strPath);
        LogText(shownPath);
        if (file.m_nErrors > 0) {
            LogLine(MSG_COMPILER_ERRORS, file.m_nErrors, shownPath.c_str(),
                    file.m_strFirstError.c_str());
            const bool bInclude = file.m_strFirstError.find("file not found") != std::string::npos;
            LogText(bInclude ? MSG_COMPILER_ERRORS_FIX_INCLUDE : MSG_COMPILER_ERRORS_FIX);
        }

        for (const SImportClass& record : file.m_classes) {
            CContTreeNodeClass* cls =
                chapter.FindOrAddClass(file.m_strPath, classTitles.Title(record.m_strQualified));
            if (cls->GetSourceFile().empty())
                cls->SetSourceFile(file.m_strPath);
            // The definition that says the most: a class met again keeps the
            // comment and bases one of its definitions gave.
            if (!record.m_comment.m_strText.empty() || met.count(cls) == 0)
                cls->SetComment(record.m_comment.m_strText);
            if (!record.m_bases.empty() || met.count(cls) == 0)
                cls->SetBases(record.m_bases);
            met.insert(cls);
            membersOf(cls);
        }

        for (const SImportFunction& record : file.m_functions) {
            CContTreeNodeClass* cls = nullptr;
            const std::string* title = &record.m_strName;
            if (record.m_strClassQualified.empty()) {
                cls = chapter.GetGlobalNode();
                title = &functionTitles.Title(record.m_strQualified);
            } else {
                cls = chapter.FindOrAddClass({}, classTitles.Title(record.m_strClassQualified));
            }
            const int before = cls->GetChildCount();
            CContTreeNodeFunction* function = cls->FindOrAddFunction(*title, record.m_bDestructor);
            if (cls->GetChildCount() != before) {
                // A new node: checked when the reader can call it.
                if (record.m_bDestructor)
                    function->SetDestructor(true);
                function->SetImportCheck(record.m_nAccess == RECORD_ACCESS_PUBLIC);
            }
            if (record.m_bConstructor)
                function->SetConstructor(true);
            // The node stands for its overloads with the most open access
            // among them; each declaration keeps its own.
            if (met.insert(function).second) {
                function->ClearDeclarations();
                function->SetAccess(record.m_nAccess);
            } else if (record.m_nAccess != RECORD_ACCESS_NONE &&
                       (function->GetAccess() == RECORD_ACCESS_NONE ||
                        record.m_nAccess < function->GetAccess())) {
                function->SetAccess(record.m_nAccess);
            }
            CFunctionDecl decl;
            decl.m_strQualifiers = record.m_strQualifiers;
            decl.m_strReturnType = record.m_strReturnType;
            decl.m_params.reserve(record.m_params.size());
            for (const SImportParam& param : record.m_params) {
                CFunctionParam copy;
                copy.m_strName = param.m_strName;
                copy.m_strType = param.m_strType;
                copy.m_strDefault = param.m_strDefault;
                decl.m_params.push_back(std::move(copy));
            }
            CFunctionDecl& recorded = function->AddDeclaration(decl);
            // A declaration without a comment and its commented other half
            // (a definition in a source file) share the comment.
            if (recorded.m_strComment.empty())
                recorded.m_strComment = record.m_comment.m_strText;
            if (recorded.m_nAccess == RECORD_ACCESS_NONE)
                recorded.m_nAccess = record.m_nAccess;
            function->SetFound(true);
        }

        bool bFirst = false;
        for (const SImportEnum& record : file.m_enums) {
            CContTreeNodeClass* owner = ownerOf(record.m_strClassQualified);
            if (record.m_strName.empty()) {
                std::vector<SEnumeratorRow>& rows = membersOf(owner)->GetConstantsForUpdate();
                for (SEnumeratorRow& row : EnumeratorRows(record.m_enumerators))
                    rows.push_back(std::move(row));
                continue;
            }
            const std::string& title = record.m_strClassQualified.empty()
                                           ? entityTitles.Title(record.m_strQualified)
                                           : record.m_strName;
            CContTreeNodeEntity* entity =
                entityOf(owner, title, ENTITY_ENUM,
                         EntityAccess(record.m_nAccess) | (record.m_bScoped ? ENTITY_SCOPED : 0u),
                         file.m_strPath, record.m_comment.m_strText, bFirst);
            if (bFirst) {
                entity->SetQualified(record.m_strQualified);
                entity->SetType(record.m_strUnderlying);
                entity->SetEnumerators(EnumeratorRows(record.m_enumerators));
            }
        }
        for (const SImportTypedef& record : file.m_typedefs) {
            CContTreeNodeClass* owner = ownerOf(record.m_strClassQualified);
            const std::string& title = record.m_strClassQualified.empty()
                                           ? entityTitles.Title(record.m_strQualified)
                                           : record.m_strName;
            CContTreeNodeEntity* entity =
                entityOf(owner, title, ENTITY_TYPEDEF,
                         EntityAccess(record.m_nAccess) | (record.m_bAlias ? ENTITY_ALIAS : 0u),
                         file.m_strPath, record.m_comment.m_strText, bFirst);
            if (bFirst) {
                entity->SetQualified(record.m_strQualified);
                entity->SetType(record.m_strType);
            }
        }
        for (const SImportMacro& record : file.m_macros) {
            CContTreeNodeEntity* entity =
                entityOf(chapter.GetGlobalNode(), record.m_strName, ENTITY_MACRO,
                         EntityAccess(RECORD_ACCESS_PUBLIC) |
                             (record.m_bFunctionLike ? ENTITY_FUNCTION_LIKE : 0u),
                         file.m_strPath, record.m_comment.m_strText, bFirst);
            if (bFirst) {
                entity->SetQualified(record.m_strName);
                entity->SetParams(record.m_params);
                entity->SetValue(record.m_strReplacement);
            }
        }
        for (const SImportVariable& record : file.m_variables) {
            CContTreeNodeClass* owner = ownerOf(record.m_strClassQualified);
            const std::string& title = record.m_strClassQualified.empty()
                                           ? entityTitles.Title(record.m_strQualified)
                                           : record.m_strName;
            CContTreeNodeEntity* entity =
                entityOf(owner, title, ENTITY_VARIABLE, EntityAccess(record.m_nAccess),
                         file.m_strPath, record.m_comment.m_strText, bFirst);
            if (bFirst) {
                entity->SetQualified(record.m_strQualified);
                entity->SetType(record.m_strType);
                entity->SetSpecifiers(record.m_strSpecifiers);
            }
            if (entity->GetValue().empty())
                entity->SetValue(record.m_strValue);
        }
        for (const SImportField& record : file.m_fields) {
            std::vector<SFieldRow>& fields =
                membersOf(ownerOf(record.m_strClassQualified))->GetFieldsForUpdate();
            // A class defined again (in another file, or under another
            // condition) lists a member once.
            bool bKnown = false;
            for (std::size_t i = fields.size(); i-- > 0 && !bKnown;)
                bKnown = fields[i].m_strName == record.m_strName;
            if (!bKnown)
                fields.push_back({record.m_strName, record.m_strType, record.m_strBits,
                                  record.m_nAccess, record.m_comment.m_strText});
        }
    }
}

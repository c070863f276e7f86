#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ClangImport/ClangLibrary.h"
#include "ClangImport/ImportRecords.h"

// Reads the declarations of a parsed translation unit into the records of
// the files it is asked about: classes (their templates and specialisations,
// nested ones too) and functions (members wherever they are defined, free
// ones in any namespace or extern "C"). What other files declare is left out.
class CClangUnitReader
{
public:
    struct STarget
    {
        CXFile m_file = nullptr;
        std::string_view m_text; // the file's bytes, for comments after a declaration
        SFileRecords* m_records = nullptr;
    };
    using Visitor = std::function<void(CXCursor)>;

    CClangUnitReader(const CClangLibrary& lib, CXTranslationUnit unit,
                     std::vector<STarget> targets);

    // Lets a declaration without a doc comment take the ordinary comment
    // right before it, or right after it (licences, banners and code put
    // out of use never).
    void SetPlainComments(bool bOn) { m_bPlainComments = bOn; }

    // The files that bring a target into the unit (each target's first
    // includers, up to the unit's own file): a namespace or extern "C" block
    // of any other file that is not a target holds nothing of the targets
    // and is not looked into. Without them every block is.
    void SetIncluders(std::unordered_set<CXFile> includers)
    {
        m_includers = std::move(includers);
        m_bIncludersKnown = true;
    }

    void Run();

private:
    void Children(CXCursor cursor, const Visitor& visitor) const;
    std::string Spelling(CXCursor cursor) const;
    std::string ClassName(CXCursor cursor) const;
    std::string ScopePrefix(CXCursor cursor) const;
    std::vector<std::string> Tokens(CXSourceRange range) const;
    static std::string Join(const std::vector<std::string>& tokens, std::size_t from,
                            std::size_t to);
    std::string ConversionName(CXCursor cursor, std::string fallback) const;
    void VisitScope(CXCursor scope, STarget* classTarget);
    STarget* TargetOf(CXCursor cursor) const;
    void VisitDeclaration(CXCursor cursor, STarget* classTarget);
    void VisitClass(CXCursor cursor, STarget& target);
    void AddFunction(CXCursor cursor, STarget& target);
    bool WritesNoexcept(CXCursor cursor) const;
    SImportComment Comment(CXCursor cursor) const;
    SImportComment OwnComment(CXCursor cursor, const STarget& target) const;
    SImportComment ClassComment(CXCursor cursor, const STarget& target) const;
    SImportComment PlainComment(CXCursor cursor, const STarget& target) const;
    SImportComment OrPlain(SImportComment comment, CXCursor cursor, const STarget& target) const;
    SImportComment TrailingComment(CXCursor cursor, const STarget& target) const;
    std::string BaseName(CXCursor base) const;
    SImportParam ReadParam(CXCursor param) const;
    std::string SourceText(CXCursor cursor) const;
    std::uint32_t AccessOf(CXCursor cursor) const;
    std::string TypedefName(CXCursor tag) const;
    // The qualified name of the class a member belongs to (an anonymous
    // struct or union standing for the class around it); empty outside
    // classes.
    std::string OwnerClass(CXCursor cursor) const;
    std::string TypeText(CXType type) const;
    // Where the cursor's extent starts and ends in the target's bytes;
    // false when it is not all in them.
    bool ExtentOffsets(CXCursor cursor, const STarget& target, std::size_t& start,
                       std::size_t& end) const;
    std::string WrittenText(CXCursor cursor) const;
    SImportComment MemberComment(CXCursor cursor, const STarget& target) const;
    void AddEnum(CXCursor cursor, STarget& target);
    void AddTypedef(CXCursor cursor, STarget& target);
    void AddVariable(CXCursor cursor, STarget& target);
    void AddField(CXCursor cursor, STarget& target);
    void AddMacro(CXCursor cursor, STarget& target);

    const CClangLibrary& m_lib;
    CXTranslationUnit m_unit;
    std::vector<STarget> m_targets;
    std::unordered_map<CXFile, STarget*> m_byFile;
    std::unordered_set<CXFile> m_includers;
    bool m_bIncludersKnown = false;
    bool m_bPlainComments = false;
};

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/ContTreeNode.h"
#include "model/ImportFailure.h"

class CContTreeNodeClass;
class CRunContext;

// One listed source file of a chapter; bit 0 of the flags is the include flag.
struct CSourceFileEntry
{
    std::int32_t m_nFlags = 1;
    std::string m_strPath;

    bool IsIncluded() const { return (m_nFlags & 1) != 0; }
    void SetIncluded(bool bInclude) { m_nFlags = bInclude ? (m_nFlags | 1) : (m_nFlags & ~1); }
    bool operator==(const CSourceFileEntry&) const = default;
};

// A chapter: a hand-written page and a list of sources whose classes and
// functions the import places below it. The project's root is one too.
class CContTreeNodeManual : public CContTreeNode
{
public:
    CContTreeNodeManual();
    ~CContTreeNodeManual() override;

    NodePtr Clone(bool bWithoutChildren) const override;
    void CopyFrom(const CContTreeNode& source, bool bWithoutChildren) override;
    void Serialize(CArchive& ar) override;
    // Re-imports the chapter's sources, relative paths taken below
    // sourceRoot (the project's source root, with its backslash; empty when
    // there is none). The files that could not be read are returned, and
    // nothing is swept while there are any. The run's cancel request (if
    // given) stops it before the next file.
    std::vector<CImportFailure> ImportSources(std::string_view sourceRoot,
                                              const CRunContext* pRun = nullptr);

    std::vector<CSourceFileEntry>& GetSourceFiles() { return m_sourceFiles; }
    const std::vector<CSourceFileEntry>& GetSourceFiles() const { return m_sourceFiles; }
    // On a project's root: the name of the help book whose files lie beside
    // the top-level chapters' folders ("<name>.hhp", "<name>.chm"), so that
    // no folder takes one of their names (PathNames.h). Empty elsewhere.
    const std::string& GetBookName() const { return m_strBookName; }
    void SetBookName(std::string_view name);
    // On a project's root: whether folder and page names are kept short
    // (ShortenedName), as in clang-engine projects.
    bool HasShortPathNames() const { return m_bShortPathNames; }
    void SetShortPathNames(bool bShort);
    NodeWindow GetFileListWindow() const { return m_hFileListWindow; }
    void SetFileListWindow(NodeWindow window) { m_hFileListWindow = window; }

    // Parses one listed file (a relative path resolved against sourceRoot).
    // A ".h" or ".cpp" file that cannot be read is logged and described in
    // `failure` (false); other files are passed over (true).
    bool ImportFile(std::string_view sourceRoot, std::string_view path, CImportFailure& failure);
    // Called by the parser.
    CContTreeNodeClass* FindOrAddClass(std::string_view file, std::string_view name);
    CContTreeNodeClass* GetGlobalNode();

private:
    std::vector<CSourceFileEntry> m_sourceFiles;
    std::string m_strBookName;
    bool m_bShortPathNames = false;
    NodeWindow m_hFileListWindow = nullptr;
};

/*
 * Runs CRecordImport::Run on a two-file chapter with a scripted engine in place of a real parser,
 * then checks the resulting tree, the returned failures and the log text. A test fills the
 * engine's file records, imports, edits either the records or the tree, and imports again, so most
 * checks are about what a second import keeps, replaces or sweeps. The engine can also remember
 * the chapter fingerprint handed to it after a merge, which lets it answer that nothing changed.
 * That answer depends on state carried from one import to the next, so the order of the imports
 * within a test matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LogRecorder.h"
#include "model/ChapterFingerprint.h"
#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeFunction.h"
#include "model/ContTreeNodeManual.h"
#include "model/ImportEngine.h"
#include "model/RecordImport.h"
#include "platform/RegularFile.h"

namespace {

// Hands out the records it is given, by file name, and remembers what it was asked.
class CFakeEngine : public IImportEngine
{
public:
    bool Prepare(std::vector<std::string>& problems) override
    {
        // The problems and the result are set separately, so a test can make the engine refuse
        // with a reason, or accept and fail later in ParseFiles.
        problems = m_problems;
        return m_bReady;
    }
    EParsed ParseFiles(const std::vector<std::string>& paths, std::uint64_t nChapter,
                       std::vector<SFileRecords>& result, std::vector<std::string>& problems,
                       std::vector<std::string>& mergeLog) override
    {
        // Keeps the paths of the latest call, so a test can check the folder prefix and the order
        // of the files.
        m_asked = paths;
        result.clear();
        // Like the clang engine's chapter mark: the same files, merged into a
        // chapter that still has the fingerprint the merge left.
        const bool bUnchanged =
            m_bMarks && nChapter != 0 && nChapter == m_nMarkedChapter && m_files == m_markedFiles;
        // One result per asked path, in the asked order. A path with no scripted records still
        // gets an entry, empty but for its path, and so stands for a readable file that declares
        // nothing.
        for (const std::string& path : paths) {
            SFileRecords records;
            for (const SFileRecords& given : m_files) {
                // Matches by suffix because tests script short names while the import asks with
                // the folder in front: "\src\a.h" ends with "a.h". There is no break, so the last
                // match wins; scripted names should not be tails of one another.
                if (path.ends_with(given.m_strPath))
                    records = given;
            }
            records.m_strPath = path;
            // Drops the classes and functions but keeps the error count and first error, so the
            // error lines can be logged again while a merge of these records would lose the tree's
            // contents.
            if (bUnchanged) {
                records.m_classes.clear();
                records.m_functions.clear();
            }
            result.push_back(records);
        }
        problems = m_parseProblems;
        // A failed parse outranks an unchanged chapter, here and in the return value below, so
        // this flag is true exactly when PARSED_UNCHANGED is returned.
        m_bAnsweredUnchanged = bUnchanged && m_bParses;
        if (m_bAnsweredUnchanged)
            mergeLog = m_mergeLog;
        return !m_bParses ? PARSED_FAILED : bUnchanged ? PARSED_UNCHANGED : PARSED_RECORDS;
    }
    void NoteMerged(std::uint64_t nChapter, const std::vector<std::string>& mergeLog) override
    {
        // Snapshots the fingerprint, the records and the merge's log together. ParseFiles compares
        // the first two with the next call and hands back the third when both match.
        m_nMarkedChapter = nChapter;
        m_markedFiles = m_files;
        m_mergeLog = mergeLog;
    }

    std::vector<SFileRecords> m_files;
    std::vector<std::string> m_problems;
    bool m_bReady = true;
    // Found only when a file must be parsed (libclang missing).
    std::vector<std::string> m_parseProblems;
    bool m_bParses = true;
    // Off by default, so that repeated imports in the other tests get full records even when
    // nothing changed.
    bool m_bMarks = false;
    // Zero means no mark yet; ParseFiles never treats a zero fingerprint as unchanged.
    std::uint64_t m_nMarkedChapter = 0;
    std::vector<SFileRecords> m_markedFiles;
    std::vector<std::string> m_mergeLog;
    bool m_bAnsweredUnchanged = false;
    std::vector<std::string> m_asked;
};

SFileRecords File(std::string path)
{
    SFileRecords records;
    records.m_strPath = std::move(path);
    return records;
}

// Builds a function record whose qualified name equals its plain name. A test about namespaces
// must set m_strQualified afterwards. An empty class makes a free function, which the import puts
// under the "Global" node.
SImportFunction Function(std::string cls, std::string name, std::string returnType,
                         std::vector<SImportParam> params = {},
                         std::uint32_t access = RECORD_ACCESS_PUBLIC)
{
    SImportFunction f;
    f.m_strClassQualified = std::move(cls);
    f.m_strName = name;
    f.m_strQualified = name;
    f.m_strReturnType = std::move(returnType);
    f.m_params = std::move(params);
    f.m_nAccess = access;
    return f;
}

// Holds a chapter listing a.h and a.cpp, the engine and the log. Tests add further source files to
// m_chapter before importing.
class RecordImportTest : public testing::Test
{
protected:
    RecordImportTest()
    {
        for (const char* name : {"a.h", "a.cpp"})
            m_chapter.GetSourceFiles().push_back({1, name});
    }

    std::vector<CImportFailure> Import()
    {
        return CRecordImport::Run(m_chapter, m_engine, "\\src\\");
    }

    // Finds a direct child of the chapter by its exact title, or returns null. The cast is
    // unchecked, so it relies on the chapter's children being class nodes, "Global" included.
    CContTreeNodeClass* Class(std::string_view title) const
    {
        for (const auto& child : m_chapter.GetChildren())
            if (child->GetTitle() == title)
                return static_cast<CContTreeNodeClass*>(child.get());
        return nullptr;
    }
    // Returns the first child with this name, or null; cls must not be null. It hides the free
    // builder of the same name inside the tests, which is why they write ::Function to make a
    // record.
    static CContTreeNodeFunction* Function(const CContTreeNode* cls, std::string_view name)
    {
        for (const auto& child : cls->GetChildren())
            if (static_cast<CContTreeNodeFunction*>(child.get())->GetName() == name)
                return static_cast<CContTreeNodeFunction*>(child.get());
        return nullptr;
    }

    // Declared first, so it is recording before the chapter and the engine exist and until after
    // they are destroyed.
    CScopedLogRecorder m_log;
    CContTreeNodeManual m_chapter;
    CFakeEngine m_engine;
};

TEST_F(RecordImportTest, DeclarationAndOutOfLineDefinitionShareOneNode)
{
    SFileRecords header = File("a.h");
    header.m_classes.push_back({"A", "A", {}, {}});
    header.m_functions.push_back(::Function("A", "f", "int", {{"x", "int", "0"}}));
    SFileRecords source = File("a.cpp");
    // Differs from the declaration in the parameter's name and lacks its default. The two must
    // still pair up, leaving one declaration that keeps the header's "0".
    source.m_functions.push_back(::Function("A", "f", "int", {{"y", "int", ""}}));
    m_engine.m_files = {header, source};

    EXPECT_TRUE(Import().empty());
    EXPECT_EQ(m_engine.m_asked, (std::vector<std::string>{"\\src\\a.h", "\\src\\a.cpp"}));
    ASSERT_NE(Class("A"), nullptr);
    EXPECT_EQ(Class("A")->GetSourceFile(), "\\src\\a.h");
    ASSERT_EQ(Class("A")->GetChildCount(), 1);
    const CContTreeNodeFunction* f = Function(Class("A"), "f");
    ASSERT_EQ(f->GetDeclarations().size(), 1u);
    EXPECT_EQ(f->GetDeclarations()[0].m_params[0].m_strDefault, "0");
}

TEST_F(RecordImportTest, CommentsAndBasesComeWithTheNodesAndGoWithTheSource)
{
    SFileRecords header = File("a.h");
    header.m_classes.push_back({"A", "A", {"Base"}, {"An A."}});
    header.m_functions.push_back(::Function("A", "f", "int", {{"x", "int", "0"}}));
    SFileRecords source = File("a.cpp");
    // The definition carries the comment the declaration lacks.
    source.m_functions.push_back(::Function("A", "f", "int", {{"y", "int", ""}}));
    source.m_functions.back().m_comment.m_strText = "Does f.";
    m_engine.m_files = {header, source};
    EXPECT_TRUE(Import().empty());
    EXPECT_EQ(Class("A")->GetComment(), "An A.");
    EXPECT_EQ(Class("A")->GetBases(), (std::vector<std::string>{"Base"}));
    EXPECT_EQ(Function(Class("A"), "f")->GetDeclarations()[0].m_strComment, "Does f.");

    // The same class and functions, now without base or comments. The nodes survive the second
    // import, so stale text would show if the import only filled in what the source has.
    m_engine.m_files[0].m_classes[0] = {"A", "A", {}, {}};
    m_engine.m_files[1].m_functions[0].m_comment.m_strText.clear();
    EXPECT_TRUE(Import().empty());
    EXPECT_EQ(Class("A")->GetComment(), "");
    EXPECT_TRUE(Class("A")->GetBases().empty());
    EXPECT_EQ(Function(Class("A"), "f")->GetDeclarations()[0].m_strComment, "");
}

TEST_F(RecordImportTest, NamesSharedInAChapterAreQualified)
{
    SFileRecords header = File("a.h");
    header.m_classes = {
        {"Node", "a::Node", {}, {}}, {"Node", "b::Node", {}, {}}, {"Tree", "a::Tree", {}, {}}};
    SImportFunction first = ::Function("", "make", "int");
    first.m_strQualified = "a::make";
    SImportFunction second = ::Function("", "make", "int");
    second.m_strQualified = "b::make";
    SImportFunction only = ::Function("", "solo", "int");
    only.m_strQualified = "a::solo";
    // Names its class by the qualified name, since "Node" alone would fit two classes.
    header.m_functions = {first, second, only, ::Function("b::Node", "f", "void")};
    m_engine.m_files = {header};

    Import();
    std::vector<std::string> titles;
    for (const auto& child : m_chapter.GetChildren())
        titles.push_back(child->GetTitle());
    // Only the clashing titles are qualified: "Tree" stays short although its qualified name is
    // a::Tree. The order of the children is checked too.
    EXPECT_EQ(titles, (std::vector<std::string>{"Global", "Tree", "a::Node", "b::Node"}));
    EXPECT_NE(Function(Class("Global"), "a::make"), nullptr);
    EXPECT_NE(Function(Class("Global"), "b::make"), nullptr);
    EXPECT_NE(Function(Class("Global"), "solo"), nullptr);
    EXPECT_NE(Function(Class("b::Node"), "f"), nullptr);
}

// A re-import gives a function what the source says now, and keeps the
// author's check marks; what is gone is swept.
TEST_F(RecordImportTest, ReimportReplacesDeclarationsAndKeepsCheckMarks)
{
    SFileRecords header = File("a.h");
    header.m_classes.push_back({"A", "A", {}, {}});
    header.m_functions = {::Function("A", "f", "int", {{"x", "int", ""}}),
                          ::Function("A", "g", "void"),
                          ::Function("A", "hidden", "void", {}, RECORD_ACCESS_PROTECTED)};
    m_engine.m_files = {header};
    Import();
    EXPECT_TRUE(Function(Class("A"), "f")->GetCheck());
    EXPECT_FALSE(Function(Class("A"), "hidden")->GetCheck());
    // Flips both marks away from what a first import gives, checked for the public function and
    // unchecked for the protected one. A re-import that reset them to the defaults would then be
    // noticed.
    Function(Class("A"), "f")->SetCheck(false);
    Function(Class("A"), "hidden")->SetCheck(true);

    // f changes its return and parameter types but keeps its node, hidden is the same, and g is
    // gone.
    m_engine.m_files[0].m_functions = {
        ::Function("A", "f", "long", {{"x", "long", ""}}),
        ::Function("A", "hidden", "void", {}, RECORD_ACCESS_PROTECTED)};
    Import();
    const CContTreeNodeFunction* f = Function(Class("A"), "f");
    ASSERT_EQ(f->GetDeclarations().size(), 1u);
    EXPECT_EQ(f->GetDeclarations()[0].m_strReturnType, "long");
    EXPECT_FALSE(f->GetCheck());
    EXPECT_TRUE(Function(Class("A"), "hidden")->GetCheck());
    EXPECT_EQ(Function(Class("A"), "g"), nullptr);
}

// An engine that knows the chapter as the last merge left it merges nothing:
// the tree, its found marks and the Log stay as a merge gives them. A chapter
// changed since is merged again, and gets back what the merge gives.
TEST_F(RecordImportTest, AnUnchangedChapterIsNotMergedAgain)
{
    SFileRecords header = File("a.h");
    header.m_classes.push_back({"A", "A", {"Base"}, {"An A."}});
    header.m_functions = {::Function("A", "f", "int", {{"x", "int", "0"}}),
                          ::Function("A", "f", "int", {{"s", "const char *", ""}}),
                          ::Function("", "g", "void")};
    header.m_functions[0].m_comment.m_strText = "Does f.";
    header.m_nErrors = 2;
    header.m_strFirstError = "a.h:1: unknown type name 'x'";
    // A class in two headers: the merge warns, and so does a chapter not merged.
    SFileRecords other = File("b.h");
    other.m_classes.push_back({"A", "A", {}, {}});
    m_chapter.GetSourceFiles().push_back({1, "b.h"});
    m_engine.m_files = {header, File("a.cpp"), other};
    m_engine.m_bMarks = true;
    Import();
    // The first import has no mark to match, so it must be a real merge; the log and fingerprint
    // taken next are the baseline for the rest of the test.
    ASSERT_FALSE(m_engine.m_bAnsweredUnchanged);
    const std::string log = m_log.m_strLogPane;
    EXPECT_NE(log.find("Warning: "), std::string::npos) << log;
    EXPECT_NE(log.find("Error: 2 error(s) in /src/a.h"), std::string::npos) << log;
    const std::uint64_t merged = CChapterFingerprint::Of(m_chapter);

    m_log.m_strLogPane.clear();
    EXPECT_TRUE(Import().empty());
    EXPECT_TRUE(m_engine.m_bAnsweredUnchanged);
    // The whole text must match: the warning can come only from the remembered merge log, as the
    // class records were dropped, while the error line comes from the kept error count.
    EXPECT_EQ(m_log.m_strLogPane, log);
    EXPECT_EQ(CChapterFingerprint::Of(m_chapter), merged);
    EXPECT_TRUE(Class("A")->GetFound());
    EXPECT_TRUE(Function(Class("A"), "f")->GetFound());

    struct SCase
    {
        const char* name;
        std::function<void()> change;
    };
    // The changes look their nodes up when they run, not when the table is built, because imports
    // between the cases may alter the tree.
    const SCase cases[] = {
        {"declaration edited",
         [&] { Function(Class("A"), "f")->GetDeclarationsForUpdate()[0].m_strReturnType = "x"; }},
        {"comment lost",
         [&] { Function(Class("A"), "f")->GetDeclarationsForUpdate()[0].m_strComment.clear(); }},
        {"class comment", [&] { Class("A")->SetComment("Other."); }},
        {"bases", [&] { Class("A")->SetBases({}); }},
        {"function removed", [&] { Class("A")->RemoveChild(Function(Class("A"), "f")); }},
        {"access", [&] { Function(Class("A"), "f")->SetAccess(RECORD_ACCESS_PRIVATE); }},
    };
    for (const SCase& test : cases) {
        test.change();
        // Guards the case itself: if the change left the fingerprint alone, the engine would
        // answer unchanged and no merge would be tested.
        ASSERT_NE(CChapterFingerprint::Of(m_chapter), merged) << test.name;
        Import();
        EXPECT_FALSE(m_engine.m_bAnsweredUnchanged) << test.name;
        // The merge undoes the change completely, so each case starts from the same tree and can
        // compare with the same value.
        EXPECT_EQ(CChapterFingerprint::Of(m_chapter), merged) << test.name;
        Import();
        EXPECT_TRUE(m_engine.m_bAnsweredUnchanged) << test.name;
    }

    // A check mark the author set is kept by a merge: the chapter merged
    // again keeps it, and is then unchanged with it.
    Function(Class("A"), "f")->SetCheck(false);
    Import();
    EXPECT_FALSE(m_engine.m_bAnsweredUnchanged);
    EXPECT_FALSE(Function(Class("A"), "f")->GetCheck());
    Import();
    EXPECT_TRUE(m_engine.m_bAnsweredUnchanged);
}

TEST_F(RecordImportTest, FailuresKeepTheTreeAndAreLogged)
{
    SFileRecords header = File("a.h");
    header.m_classes.push_back({"A", "A", {}, {}});
    header.m_nErrors = 3;
    header.m_strFirstError = "a.h:1: unknown type name 'gchar'";
    m_engine.m_files = {header};
    m_chapter.GetSourceFiles().push_back({1, "notes.txt"});
    m_chapter.GetSourceFiles().push_back({1, "project.dsp"});
    // Neither parse errors nor skipped files count as failures; they are only logged.
    EXPECT_TRUE(Import().empty());
    EXPECT_NE(m_log.m_strLogPane.find("Error: 3 error(s) in /src/a.h: a.h:1: unknown type name "
                                      "'gchar'\r\n\t> an include folder, a define or a pkg-config "
                                      "package usually fixes it"),
              std::string::npos)
        << m_log.m_strLogPane;
    EXPECT_NE(m_log.m_strLogPane.find("Error: /src/notes.txt skipped: not a C or C++ file\r\n"),
              std::string::npos)
        << m_log.m_strLogPane;
    // Unlike notes.txt, the project file is passed over without a log line.
    EXPECT_EQ(m_log.m_strLogPane.find("project.dsp"), std::string::npos);
    ASSERT_NE(Class("A"), nullptr);

    // A file that cannot be read: a failure, and nothing is swept.
    m_engine.m_files[0].m_classes.clear();
    m_engine.m_files.push_back(File("a.cpp"));
    m_engine.m_files.back().m_nReadResult = REGULAR_READ_MISSING;
    const std::vector<CImportFailure> failures = Import();
    ASSERT_EQ(failures.size(), 1u);
    // The failure keeps the backslashes of the asked path, while log lines show forward slashes.
    EXPECT_EQ(failures[0].m_strPath, "\\src\\a.cpp");
    EXPECT_NE(Class("A"), nullptr);

    // An engine that cannot run, found before or only when a file must be
    // parsed: every file fails, with its reason, and nothing is merged.
    m_engine.m_files[1].m_nReadResult = 0;
    // The records now hold B and lack A, so a merge would show twice: B would appear and A would
    // be swept.
    m_engine.m_files[0].m_classes.push_back({"B", "B", {}, {}});
    // The first pass fails in Prepare, the second accepts there and fails in ParseFiles; both must
    // end the same way.
    for (const bool bAtParse : {false, true}) {
        m_log.m_strLogPane.clear();
        m_engine.m_bReady = bAtParse;
        m_engine.m_bParses = !bAtParse;
        m_engine.m_problems.clear();
        m_engine.m_parseProblems.clear();
        (bAtParse ? m_engine.m_parseProblems : m_engine.m_problems) = {"libclang is not installed"};
        const std::vector<CImportFailure> none = Import();
        // One failure each for a.h and a.cpp; the text and project files are not counted.
        ASSERT_EQ(none.size(), 2u) << bAtParse;
        EXPECT_EQ(none[0].m_strReason, "libclang is not installed");
        EXPECT_NE(m_log.m_strLogPane.find("Error: libclang is not installed\r\n"),
                  std::string::npos);
        EXPECT_NE(Class("A"), nullptr) << bAtParse;
        EXPECT_EQ(Class("B"), nullptr) << bAtParse;
    }
}

} // namespace

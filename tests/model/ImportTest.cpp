/*
 * Drives ImportSources on chapters whose source files are written to temporary folders, and checks
 * the resulting tree, the log lines and the returned failures. An import reads the listed files in
 * order, adds or updates classes and functions, and then sweeps the nodes no file defines any
 * more. Most tests import, change a file or the list, and import again, because the rules at stake
 * concern what survives: node identity, check marks, sub-chapters and the tree stamp. A file that
 * cannot be read suspends the sweep. The fixture supplies the folder, the project, a log recorder
 * and an empty chapter.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LogRecorder.h"
#include "TempDir.h"
#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeFunction.h"
#include "model/ContTreeNodeManual.h"
#include "project/QuillmateDoc.h"

namespace {

// A chapter whose files live in a temporary source root of its project.
class ImportTest : public testing::Test
{
protected:
    // The members are declared below but are already constructed when this body runs, so the
    // folder exists by the time its path is taken.
    ImportTest() { m_doc.m_localOpt.m_strSourceRoot = m_dir.GetModelPath(); }

    // Returns void because a fatal googletest assertion needs a void function. Such a failure
    // leaves only this helper; the calling test goes on and is reported as failed.
    void Write(std::string_view name, std::string_view text)
    {
        ASSERT_TRUE(WriteFileBytes(m_dir.Native(name), text));
    }

    // Replaces the chapter's list; each entry is a relative path, included.
    void SetFiles(CContTreeNodeManual& chapter, const std::vector<std::string>& names)
    {
        chapter.GetSourceFiles().clear();
        for (const std::string& name : names)
            chapter.GetSourceFiles().push_back({1, name});
    }

    // Gives the titles in child order, so comparing the result checks the order of the nodes as
    // well as their presence.
    static std::vector<std::string> Titles(const CContTreeNode& node)
    {
        std::vector<std::string> titles;
        for (const auto& child : node.GetChildren())
            titles.push_back(child->GetTitle());
        return titles;
    }

    // Returns a pointer the tree still owns, or null if there is no such class. The kind is tested
    // before the cast because functions and sub-chapters can carry the same title.
    static CContTreeNodeClass* Class(const CContTreeNode& node, std::string_view title)
    {
        for (const auto& child : node.GetChildren()) {
            if (child->GetKind() == NODE_KIND_CLASS && child->GetTitle() == title)
                return static_cast<CContTreeNodeClass*>(child.get());
        }
        return nullptr;
    }

    CTempDir m_dir;
    CQuillmateDoc m_doc;
    CScopedLogRecorder m_log;
    CContTreeNodeManual m_chapter;
};

TEST_F(ImportTest, ClassInTwoHeadersIsMergedWithWarning)
{
    Write("a.h", "class CFoo {\npublic:\n\tvoid FromA();\n};\n");
    Write("b.h", "class CFoo {\npublic:\n\tvoid FromB();\n};\n");
    SetFiles(m_chapter, {"a.h", "b.h"});
    m_chapter.ImportSources(m_doc.m_localOpt.m_strSourceRoot);

    ASSERT_EQ(Titles(m_chapter), std::vector<std::string>{"CFoo"});
    CContTreeNodeClass* foo = Class(m_chapter, "CFoo");
    EXPECT_EQ(Titles(*foo), (std::vector<std::string>{"FromA", "FromB"}));
    // The class points to the header read last. The node stores the path in model form, while the
    // log lines below use the native form.
    EXPECT_EQ(foo->GetSourceFile(), m_dir.Model("b.h"));

    const std::string warning =
        "Warning: "
        "\xC1\xBD\xB8\xF6\xCD\xB7\xCE\xC4\xBC\xFE\xD6\xD0\xB6\xA8\xD2\xE5\xC1\xCB\xCF\xE0\xCD\xAC"
        "\xB5\xC4\xC0\xE0 CFoo" // 两个头文件中定义了相同的类
        "\xA3\xAC\xC1\xBD\xB4\xA6\xB6\xA8\xD2\xE5\xB5\xC4\xB3\xC9\xD4\xB1\xBA\xAF\xCA\xFD\xBD\xAB"
        "\xBB\xE1\xB1\xBB\xBA\xCF\xB2\xA2\xB5\xBD\xD2\xBB\xC6\xF0" // ，两处定义的成员函数将会被合并到一起
        "\r\n\t> " +
        m_dir.Native("b.h") + "\r\n\t> " + m_dir.Native("a.h");
    // The warning comes between the two paths: the clash shows up while b.h is being read, and the
    // line for b.h itself follows only afterwards. Inside the warning the newer file is named
    // first.
    EXPECT_EQ(m_log.m_vecLogLines,
              (std::vector<std::string>{m_dir.Native("a.h"), warning, m_dir.Native("b.h")}));
}

TEST_F(ImportTest, OnlyIncludedHeadersAndSourcesAreParsed)
{
    Write("a.h", "class CFoo {\npublic:\n\tvoid f();\n};\n");
    Write("b.cpp", "void CFoo::Run() {\n}\n");
    Write("C.H", "class CUpper {};\n");
    Write("x.c", "class CFromC {};\nvoid c_func();\n");
    Write("p.dsp", "class CFromDsp {};\n");
    Write("off.h", "class COff {};\n");
    // C.H is expected to be read, so the extension is matched without regard to case. The class in
    // x.c and the one in p.dsp must not reach the tree.
    SetFiles(m_chapter, {"a.h", "x.c", "p.dsp", "b.cpp", "off.h", "C.H"});
    // Index 4 is off.h. An entry switched off is neither parsed nor logged, yet it stays in the
    // list.
    m_chapter.GetSourceFiles()[4].SetIncluded(false);
    m_chapter.ImportSources(m_doc.m_localOpt.m_strSourceRoot);

    EXPECT_EQ(Titles(m_chapter), (std::vector<std::string>{"CFoo", "CUpper"}));
    EXPECT_EQ(Titles(*Class(m_chapter, "CFoo")), (std::vector<std::string>{"Run", "f"}));
    // A file it does not read is named; a project file is not.
    EXPECT_EQ(m_log.m_vecLogLines,
              (std::vector<std::string>{
                  m_dir.Native("a.h"),
                  "Error: " + m_dir.Native("x.c") +
                      " skipped: the compatible engine reads only .h and .cpp files (the clang "
                      "engine reads every C and C++ file: settings --engine clang)",
                  m_dir.Native("b.cpp"), m_dir.Native("C.H")}));
    // The list itself is left as it was.
    EXPECT_EQ(m_chapter.GetSourceFiles().size(), 6u);
}

TEST_F(ImportTest, ExcludedFileIsSweptAndComesBackWithDefaults)
{
    Write("a.h", "class CFoo {\npublic:\n\tvoid f();\n};\n");
    Write("b.h", "class CBar {\npublic:\n\tvoid g();\n};\n");
    SetFiles(m_chapter, {"a.h", "b.h"});
    m_chapter.ImportSources(m_doc.m_localOpt.m_strSourceRoot);
    // CBar comes from the second file but stands first, so the order of classes does not follow
    // the file list.
    ASSERT_EQ(Titles(m_chapter), (std::vector<std::string>{"CBar", "CFoo"}));
    // Set to the non-default value so that a node kept by mistake can be told from a new one after
    // the round trip.
    Class(m_chapter, "CBar")->SetCheck(false);

    m_chapter.GetSourceFiles()[1].SetIncluded(false);
    m_chapter.ImportSources(m_doc.m_localOpt.m_strSourceRoot);
    EXPECT_EQ(Titles(m_chapter), std::vector<std::string>{"CFoo"});

    m_chapter.GetSourceFiles()[1].SetIncluded(true);
    m_chapter.ImportSources(m_doc.m_localOpt.m_strSourceRoot);
    ASSERT_EQ(Titles(m_chapter), (std::vector<std::string>{"CBar", "CFoo"}));
    // The sweep removed the node together with its mark, so the class returns as a new, checked
    // node. This differs from an unreadable file, where the node and its mark are kept.
    EXPECT_TRUE(Class(m_chapter, "CBar")->GetCheck());
    EXPECT_EQ(Titles(*Class(m_chapter, "CBar")), std::vector<std::string>{"g"});
}

TEST_F(ImportTest, SecondImportKeepsNodesAndCheckMarks)
{
    Write("a.h", "class CFoo {\npublic:\n\tCFoo();\n\tvoid f(int n);\n};\nvoid g();\n");
    Write("a.cpp", "CFoo::CFoo() {\n}\nvoid CFoo::f(int n) {\n}\nvoid g() {\n}\n");
    SetFiles(m_chapter, {"a.h", "a.cpp"});
    m_chapter.ImportSources(m_doc.m_localOpt.m_strSourceRoot);

    CContTreeNodeClass* foo = Class(m_chapter, "CFoo");
    // The free function g is collected in a class node titled Global, which must survive a second
    // import like any other class.
    CContTreeNodeClass* global = Class(m_chapter, "Global");
    ASSERT_NE(foo, nullptr);
    ASSERT_NE(global, nullptr);
    ASSERT_EQ(Titles(*foo), (std::vector<std::string>{"CFoo", "f"}));
    ASSERT_EQ(Titles(*global), std::vector<std::string>{"g"});
    // These raw pointers are compared after the next import. Equal addresses show that the nodes
    // were updated in place, so whatever is attached to them stays valid.
    CContTreeNode* ctor = foo->GetChild(0);
    CContTreeNode* f = foo->GetChild(1);
    CContTreeNode* g = global->GetChild(0);
    foo->SetCheck(false);
    g->SetCheck(false);
    const auto declarations = [](CContTreeNode* node) {
        return static_cast<CContTreeNodeFunction*>(node)->GetDeclarations().size();
    };
    // The count is measured, not written down, since only its staying the same matters here.
    const std::size_t nF = declarations(f);

    m_chapter.ImportSources(m_doc.m_localOpt.m_strSourceRoot);
    EXPECT_EQ(Class(m_chapter, "CFoo"), foo);
    EXPECT_EQ(Class(m_chapter, "Global"), global);
    ASSERT_EQ(foo->GetChildCount(), 2);
    EXPECT_EQ(foo->GetChild(0), ctor);
    EXPECT_EQ(foo->GetChild(1), f);
    EXPECT_EQ(global->GetChild(0), g);
    EXPECT_FALSE(foo->GetCheck());
    EXPECT_FALSE(g->GetCheck());
    // f was never unchecked: a mark on the class or on g does not spread to it.
    EXPECT_TRUE(f->GetCheck());
    EXPECT_EQ(declarations(f), nF);
    // a.cpp is read after a.h, but a source file does not take over the class's source path the
    // way a second header does.
    EXPECT_EQ(foo->GetSourceFile(), m_dir.Model("a.h"));
}

// An import moves the tree's stamp only when a class or function came, went
// or changed its check or destructor mark for good; a mark the parser sets
// and clears again within the import does not count.
TEST_F(ImportTest, AnImportMovesTheTreeStampOnlyWhenAPageMayComeGoOrMove)
{
    // f is declared public and then protected: its check mark goes on and
    // off again at every import.
    const std::string header = "class CFoo {\npublic:\n\tCFoo();\n\t~CFoo();\n\tvoid f();\n"
                               "\tvoid h(int n);\nprotected:\n\tvoid f(int);\n};\nvoid g();\n";
    // text is the header offered at the second import of a case; bMoves says whether that import
    // must change the stamp.
    struct SCase
    {
        const char* name;
        std::string text;
        bool bMoves;
    };
    // Each variant is cut from a copy of header. Replacing 0 characters inserts: protected: goes
    // in front of h, which turns that public function protected. Replacing the 9 characters of
    // void g(); with nothing removes the only free function.
    const SCase cases[] = {
        {"the same header again", header, false},
        {"a parameter renamed", std::string(header).replace(header.find("int n"), 5, "int m"),
         false},
        {"a function added", header + "void k();\n", true},
        {"a public function made protected",
         std::string(header).replace(header.find("\tvoid h"), 0, "protected:\n"), true},
        {"a function gone", std::string(header).replace(header.find("void g();"), 9, ""), true},
    };
    SetFiles(m_chapter, {"a.h"});
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts by importing the plain header again, which undoes the change of the
        // case before. The stamp is read only after that, so it measures the second import alone.
        Write("a.h", header);
        m_chapter.ImportSources(m_doc.m_localOpt.m_strSourceRoot);
        const std::uint64_t nBefore = m_chapter.GetTreeStamp();
        Write("a.h", c.text);
        m_chapter.ImportSources(m_doc.m_localOpt.m_strSourceRoot);
        EXPECT_EQ(m_chapter.GetTreeStamp() != nBefore, c.bMoves);
    }
}

TEST_F(ImportTest, ChapterWithoutFilesKeepsOnlySubChapters)
{
    Write("a.h", "class CFoo {};\nvoid g();\n");
    Write("b.h", "class CBar {};\n");
    auto sub = std::make_unique<CContTreeNodeManual>();
    sub->SetTitle("Sub");
    SetFiles(*sub, {"b.h"});
    // AddChild takes ownership and returns the node, because sub is empty after the move. The
    // parent is then set by hand.
    auto* pSub = static_cast<CContTreeNodeManual*>(m_chapter.AddChild(std::move(sub)));
    pSub->SetParent(&m_chapter);
    pSub->ImportSources(m_doc.m_localOpt.m_strSourceRoot);
    SetFiles(m_chapter, {"a.h"});
    // The import of the parent must leave Sub alone although a.h says nothing about it: the sweep
    // concerns classes and functions, not chapters.
    m_chapter.ImportSources(m_doc.m_localOpt.m_strSourceRoot);
    ASSERT_EQ(Titles(m_chapter), (std::vector<std::string>{"CFoo", "Global", "Sub"}));

    // With an empty list nothing is defined any more, so CFoo and Global go. Sub stays, and so
    // does CBar inside it, which belongs to the list of Sub.
    SetFiles(m_chapter, {});
    // Drops the lines of the earlier imports, so the check at the end covers only the import
    // without files.
    m_log.Reset();
    m_chapter.ImportSources(m_doc.m_localOpt.m_strSourceRoot);
    EXPECT_EQ(Titles(m_chapter), std::vector<std::string>{"Sub"});
    EXPECT_EQ(Titles(*pSub), std::vector<std::string>{"CBar"});
    EXPECT_TRUE(m_log.m_vecLogLines.empty());
}

TEST_F(ImportTest, LogsEveryParsedPathAsPlainText)
{
    // The name holds printf conversions. If the path were used as a format string, the logged line
    // would differ from it or the call would read arguments that do not exist.
    Write("p%d%s.h", "class CPercent {};\n");
    CTempDir other;
    ASSERT_TRUE(WriteFileBytes(other.Native("abs.h"), "class CAbsolute {};\n"));
    // The second entry is an absolute path outside the source root. It has to be opened as it
    // stands, not appended to the root.
    SetFiles(m_chapter, {"p%d%s.h", other.Model("abs.h")});
    EXPECT_TRUE(m_chapter.ImportSources(m_doc.m_localOpt.m_strSourceRoot).empty());

    EXPECT_EQ(Titles(m_chapter), (std::vector<std::string>{"CAbsolute", "CPercent"}));
    EXPECT_EQ(m_log.m_vecLogLines,
              (std::vector<std::string>{m_dir.Native("p%d%s.h"), other.Native("abs.h")}));
}

// A listed source that cannot be read may define anything: the chapter keeps
// every class and function (and the author's marks on them) until it can be
// read again, while what the readable files give is added as usual.
TEST_F(ImportTest, UnreadableSourceSweepsNothing)
{
    // 无法读取源文件
    const std::string unreadable =
        "Error: \xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xD4\xB4\xCE\xC4\xBC\xFE ";
    struct Case
    {
        const char* why;
        // Puts something unreadable in place of b.h and returns whether that worked, so a failed
        // setup is not mistaken for a failed import.
        std::function<bool(const std::string&)> spoil; // native path of b.h
        const char* reason;
    };
    const Case cases[] = {
        {"missing", [](const std::string& path) { return ::unlink(path.c_str()) == 0; },
         "\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA"}, // 文件不存在
        {"a folder",
         [](const std::string& path) {
             return ::unlink(path.c_str()) == 0 && ::mkdir(path.c_str(), 0755) == 0;
         },
         "\xD5\xE2\xCA\xC7\xD2\xBB\xB8\xF6\xCE\xC4\xBC\xFE\xBC\xD0"}, // 这是一个文件夹
        // Opening a FIFO for reading waits for a writer: the import would hang.
        {"a FIFO",
         [](const std::string& path) {
             return ::unlink(path.c_str()) == 0 && ::mkfifo(path.c_str(), 0644) == 0;
         },
         "\xB2\xBB\xCA\xC7\xC6\xD5\xCD\xA8\xCE\xC4\xBC\xFE"}, // 不是普通文件
        {"a dangling link",
         [](const std::string& path) {
             // The link itself exists but its target does not, so the reason must be the same as
             // for a missing file.
             return ::unlink(path.c_str()) == 0 && ::symlink("nowhere.h", path.c_str()) == 0;
         },
         "\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets a folder and a chapter of its own, because the one before changed b.h and
        // the tree. The project's source root has to follow.
        CTempDir dir;
        m_doc.m_localOpt.m_strSourceRoot = dir.GetModelPath();
        CContTreeNodeManual chapter;
        ASSERT_TRUE(WriteFileBytes(dir.Native("a.h"), "class CA {\npublic:\n\tvoid f();\n};\n"
                                                      "class CGone {};\n"));
        ASSERT_TRUE(WriteFileBytes(dir.Native("b.h"), "class CB {\npublic:\n\tvoid g();\n};\n"));
        SetFiles(chapter, {"a.h", "b.h"});
        ASSERT_TRUE(chapter.ImportSources(m_doc.m_localOpt.m_strSourceRoot).empty());
        ASSERT_EQ(Titles(chapter), (std::vector<std::string>{"CA", "CB", "CGone"}));
        Class(chapter, "CB")->SetCheck(false);

        ASSERT_TRUE(c.spoil(dir.Native("b.h")));
        // The new a.h drops CGone and adds h and CNew. CGone would normally be swept, so its
        // survival shows that the sweep was skipped for the whole chapter, not just for the
        // classes of b.h.
        ASSERT_TRUE(WriteFileBytes(dir.Native("a.h"), "class CA {\npublic:\n\tvoid f();\n"
                                                      "\tvoid h();\n};\nclass CNew {};\n"));
        m_log.Reset();
        const std::vector<CImportFailure> failures =
            chapter.ImportSources(m_doc.m_localOpt.m_strSourceRoot);

        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].m_strPath, dir.Model("b.h"));
        // Only the beginning is compared, so the reason may carry further detail after the
        // expected text.
        EXPECT_EQ(failures[0].m_strReason.find(c.reason), 0u) << failures[0].m_strReason;
        EXPECT_EQ(Titles(chapter), (std::vector<std::string>{"CA", "CB", "CGone", "CNew"}));
        EXPECT_EQ(Titles(*Class(chapter, "CA")), (std::vector<std::string>{"f", "h"}));
        EXPECT_EQ(Titles(*Class(chapter, "CB")), std::vector<std::string>{"g"});
        EXPECT_FALSE(Class(chapter, "CB")->GetCheck());
        // The line names the file as this system writes it, then the reason.
        ASSERT_EQ(m_log.m_vecLogLines.size(), 2u);
        EXPECT_EQ(m_log.m_vecLogLines[1],
                  unreadable + dir.Native("b.h") + "\xA3\xBA" + failures[0].m_strReason);

        // Readable again: the sweep takes what no file defines any more.
        std::filesystem::remove(dir.Native("b.h"));
        ASSERT_TRUE(WriteFileBytes(dir.Native("b.h"), "class CB {\npublic:\n\tvoid g();\n};\n"));
        EXPECT_TRUE(chapter.ImportSources(m_doc.m_localOpt.m_strSourceRoot).empty());
        EXPECT_EQ(Titles(chapter), (std::vector<std::string>{"CA", "CB", "CNew"}));
        // CB has been the same node all along, so the mark set before the failure is still there.
        EXPECT_FALSE(Class(chapter, "CB")->GetCheck());
    }
}

// Without a source root a relative path would be looked up below whatever
// folder the program runs in; it is reported instead, and nothing is swept.
TEST_F(ImportTest, RelativePathWithoutSourceRootIsNeverLookedUpInTheWorkingFolder)
{
    std::filesystem::create_directory(m_dir.Native("rel"));
    Write("a.h", "class CFoo {};\n");
    SetFiles(m_chapter, {"a.h"});
    // This import uses a proper root and puts CFoo in the tree, the node that must outlast the
    // failing imports below.
    ASSERT_TRUE(m_chapter.ImportSources(m_doc.m_localOpt.m_strSourceRoot).empty());
    ASSERT_EQ(Titles(m_chapter), std::vector<std::string>{"CFoo"});

    // Both files are bait: with the working folder moved here, a lookup of a.h or rel/a.h would
    // succeed and bring in CElsewhere.
    Write("a.h", "class CElsewhere {};\n");
    Write("rel/a.h", "class CElsewhere {};\n");
    // The second root is itself relative, so joining it with the file name still gives no absolute
    // path.
    for (const std::string root : {"", "rel\\"}) {
        SCOPED_TRACE(root);
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.GetNativePath());
        m_doc.m_localOpt.m_strSourceRoot = root;
        const std::vector<CImportFailure> failures =
            m_chapter.ImportSources(m_doc.m_localOpt.m_strSourceRoot);
        // The working folder belongs to the whole process. It is restored before the assertions,
        // since a fatal one returns at once and would leave the other tests running in a temporary
        // folder.
        std::filesystem::current_path(previous);

        ASSERT_EQ(failures.size(), 1u);
        // The failure names the joined path, for example rel\a.h, and not just the list entry.
        EXPECT_EQ(failures[0].m_strPath, root + "a.h");
        EXPECT_EQ(Titles(m_chapter), std::vector<std::string>{"CFoo"});
    }
}

TEST(ImportWithoutProject, PathIsUsedAsGiven)
{
    CTempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.Native("a.h"), "class CFoo {};\n"));
    CScopedLogRecorder log;
    CContTreeNodeManual chapter;
    chapter.GetSourceFiles().push_back({1, dir.Model("a.h")});
    // The root is empty here as well, but the listed path is absolute, so there is nothing to
    // resolve and the file is read.
    chapter.ImportSources({});
    ASSERT_EQ(chapter.GetChildCount(), 1);
    EXPECT_EQ(chapter.GetChild(0)->GetTitle(), "CFoo");
    EXPECT_EQ(log.m_vecLogLines, std::vector<std::string>{dir.Native("a.h")});
}

} // namespace

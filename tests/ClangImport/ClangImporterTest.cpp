#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClangImport/ClangImporter.h"
#include "ClangImport/ClangLibrary.h"
#include "ClangImport/CompileFlags.h"
#include "ClangImport/RecordCache.h"
#include "TempDir.h"

namespace {

// GoogleTest builds a new fixture for each test, so both folders start empty every time, while
// importers within one test share m_cache and can find each other's entries.
class ClangImporterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so a machine without
        // a loadable libclang reports these tests as skipped, with the load error as the reason.
        if (CClangLibrary::Get() == nullptr)
            GTEST_SKIP() << CClangLibrary::GetLoadError();
        ASSERT_TRUE(WriteFileBytes(m_dir.Native("a.h"), "struct A { void f(); };\n"));
        // g() exists only when WITH_G is defined, so the same bytes give no function or one
        // depending on the options. The tests use this to tell a stale result from a new one.
        ASSERT_TRUE(WriteFileBytes(m_dir.Native("b.h"), "#ifdef WITH_G\nvoid g();\n#endif\n"));
    }

    // gone.h is never written, so the third path stands for a file that cannot be read.
    std::vector<std::string> Paths() const
    {
        return {m_dir.GetModelPath() + "a.h", m_dir.GetModelPath() + "b.h",
                m_dir.GetModelPath() + "gone.h"};
    }

    CTempDir m_dir;
    CTempDir m_cache;
};

// A no-op rebuild parses nothing; a changed file, or changed options, parse again.
TEST_F(ClangImporterTest, CacheKeepsFilesWhoseBytesAndOptionsAreUnchanged)
{
    SClangOptions options;
    std::vector<SFileRecords> first;
    {
        CClangImporter importer(options, m_cache.GetNativePath());
        importer.Prepare();
        first = importer.ParseFiles(Paths());
        // Two and not three: the unreadable gone.h still gets its place in the result, with a
        // nonzero read result, but does not count as parsed.
        EXPECT_EQ(importer.GetParsedCount(), 2);
        ASSERT_EQ(first.size(), 3u);
        EXPECT_NE(first[2].m_nReadResult, 0);
        first = importer.ParseFiles(Paths());
        // The count starts anew with each ParseFiles() call; a running total would still be 2
        // here.
        EXPECT_EQ(importer.GetParsedCount(), 0);
    }
    // The first importer has been destroyed by now, so what this one returns without parsing can
    // only come from the cache folder.
    CClangImporter again(options, m_cache.GetNativePath());
    again.Prepare();
    EXPECT_EQ(again.ParseFiles(Paths()), first);
    EXPECT_EQ(again.GetParsedCount(), 0);

    ASSERT_TRUE(WriteFileBytes(m_dir.Native("a.h"), "struct A { void f(); void h(); };\n"));
    EXPECT_EQ(again.ParseFiles(Paths())[0].m_functions.size(), 2u);
    EXPECT_EQ(again.GetParsedCount(), 1);

    options.m_defines.push_back("WITH_G");
    CClangImporter defined(options, m_cache.GetNativePath());
    defined.Prepare();
    EXPECT_EQ(defined.ParseFiles(Paths())[1].m_functions.size(), 1u);
    // Both readable files are parsed again although a.h does not mention WITH_G: a change of
    // options outdates the entries of all files, not just of those it affects.
    EXPECT_EQ(defined.GetParsedCount(), 2);
}

// The chapter mark: files unchanged since the merge that left the chapter
// with the fingerprint given need no records; anything else gives them.
TEST_F(ClangImporterTest, ChapterMarkSparesTheRecordsOfAnUnchangedChapter)
{
    const std::vector<std::string> paths = {m_dir.GetModelPath() + "a.h",
                                            m_dir.GetModelPath() + "b.h"};
    CClangImporter importer({}, m_cache.GetNativePath());
    importer.Prepare();
    // The second argument is the chapter's fingerprint. The order matters: ParseFiles() with it,
    // then the merge, then NoteMerged() with the fingerprint the merge left, and only then can a
    // later ParseFiles() report the chapter as unchanged.
    const std::vector<SFileRecords> records = importer.ParseFiles(paths, 7);
    EXPECT_FALSE(importer.IsUnchanged()) << "no mark yet";
    const std::vector<std::string> log = {"/a.h\r\n", "Warning: twice\r\n\t> /b.h\r\n"};
    importer.NoteMerged(7, log);

    CClangImporter again({}, m_cache.GetNativePath());
    again.Prepare();
    std::vector<SFileRecords> heads = again.ParseFiles(paths, 7);
    EXPECT_TRUE(again.IsUnchanged());
    // The log of the earlier merge comes back with the mark, so its messages are available
    // although no merge is run again.
    EXPECT_EQ(again.GetMergeLog(), log);
    EXPECT_EQ(again.GetParsedCount(), 0);
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0].m_strPath, paths[0]);
    EXPECT_EQ(heads[0].m_nReadResult, 0);
    // a.h does declare a function, but an unchanged chapter gets only path and read result. A
    // caller has to ask IsUnchanged() before merging, or it would take these empty records for
    // files without declarations.
    EXPECT_TRUE(heads[0].m_functions.empty());

    // From here each call departs from the marked state in one respect, and each must be enough by
    // itself to rule the mark out.
    importer.ParseFiles(paths, 8);
    EXPECT_FALSE(importer.IsUnchanged()) << "the chapter changed";
    importer.ParseFiles(paths, 0);
    EXPECT_FALSE(importer.IsUnchanged()) << "no chapter given";
    importer.ParseFiles({paths[0]}, 7);
    EXPECT_FALSE(importer.IsUnchanged()) << "other files";
    importer.ParseFiles(Paths(), 7);
    EXPECT_FALSE(importer.IsUnchanged()) << "a file that cannot be read";

    SClangOptions defined;
    defined.m_defines.push_back("WITH_G");
    CClangImporter other(defined, m_cache.GetNativePath());
    other.Prepare();
    // With WITH_G defined the full records are back, g() among them, rather than the bare heads an
    // unchanged chapter gets.
    EXPECT_EQ(other.ParseFiles(paths, 7)[1].m_functions.size(), 1u);
    EXPECT_FALSE(other.IsUnchanged()) << "other options";

    ASSERT_TRUE(WriteFileBytes(m_dir.Native("a.h"), "struct A { void f(); void h(); };\n"));
    EXPECT_EQ(importer.ParseFiles(paths, 7)[0].m_functions.size(), 2u);
    EXPECT_FALSE(importer.IsUnchanged()) << "a changed file";
}

TEST(RecordCache, EntriesRoundTripAndRefuseDamage)
{
    SFileRecords records;
    records.m_strPath = "\\src\\a.h";
    records.m_nErrors = 2;
    records.m_strFirstError = "a.h:1: unknown type name 'x'";
    records.m_classes.push_back({"A", "ns::A", {"Base", "other::B"}, {"An A.\n\\brief A."}});
    SImportFunction function;
    function.m_strClassQualified = "ns::A";
    function.m_strName = "f";
    function.m_bDestructor = true;
    function.m_nAccess = RECORD_ACCESS_PROTECTED;
    function.m_params.push_back({"x", "int", "0"});
    function.m_strQualifiers = " const";
    function.m_strReturnType = "virtual ~";
    records.m_functions.push_back(function);
    records.m_enums.push_back({"ns::A",
                               "Mode",
                               "ns::A::Mode",
                               true,
                               "unsigned char",
                               RECORD_ACCESS_PRIVATE,
                               {{"Read", "1 << 0", "1", {"reads"}}, {"Write", "", "2", {}}},
                               {"Modes."}});
    records.m_typedefs.push_back(
        {"", "count_t", "count_t", "unsigned long", true, RECORD_ACCESS_PUBLIC, {"A count."}});
    records.m_macros.push_back({"MIN", true, {"a", "b"}, "((a) < (b))", {"Smaller."}});
    records.m_variables.push_back({"ns::A",
                                   "kSides",
                                   "ns::A::kSides",
                                   "const int",
                                   "static",
                                   "4",
                                   RECORD_ACCESS_PROTECTED,
                                   {"Sides."}});
    records.m_fields.push_back(
        {"ns::A", "flags", "unsigned int", "3", RECORD_ACCESS_PRIVATE, {"Flags."}});

    const std::string bytes = CRecordCache::Encode(42, records);
    SFileRecords decoded;
    ASSERT_TRUE(CRecordCache::Decode(bytes, 42, decoded));
    EXPECT_EQ(decoded, records);
    EXPECT_FALSE(CRecordCache::Decode(bytes, 43, decoded)) << "another key";
    for (std::size_t cut = 0; cut < bytes.size(); cut += 7)
        EXPECT_FALSE(CRecordCache::Decode(bytes.substr(0, cut), 42, decoded)) << cut;
    EXPECT_FALSE(CRecordCache::Decode(bytes + "x", 42, decoded));
}

TEST(RecordCache, ChapterMarksRoundTripAndRefuseOthers)
{
    const std::vector<std::string> paths = {"\\src\\a.h", "\\src\\b.h"};
    // The empty line in the middle must survive, so it cannot serve as an end mark in the format.
    const std::vector<std::string> log = {"/src/a.h\r\n", "", "Error: 3 error(s)\r\n"};
    const std::string bytes = CRecordCache::EncodeMark(5, 9, paths, log);
    std::vector<std::string> decoded;
    ASSERT_TRUE(CRecordCache::DecodeMark(bytes, 5, 9, paths, decoded));
    EXPECT_EQ(decoded, log);

    // Cleared so that the last check can show that none of the refused calls wrote to the output.
    decoded.clear();
    EXPECT_FALSE(CRecordCache::DecodeMark(bytes, 5, 9, {paths[0], "\\src\\c.h"}, decoded))
        << "another file";
    EXPECT_FALSE(CRecordCache::DecodeMark(bytes, 5, 9, {paths[0]}, decoded)) << "fewer files";
    EXPECT_FALSE(CRecordCache::DecodeMark(bytes, 6, 9, paths, decoded)) << "other keys";
    EXPECT_FALSE(CRecordCache::DecodeMark(bytes, 5, 8, paths, decoded)) << "another chapter";
    for (std::size_t cut = 0; cut < bytes.size(); cut += 5)
        EXPECT_FALSE(CRecordCache::DecodeMark(bytes.substr(0, cut), 5, 9, paths, decoded)) << cut;
    EXPECT_FALSE(CRecordCache::DecodeMark(bytes + "x", 5, 9, paths, decoded));
    SFileRecords entry;
    entry.m_strPath = paths[0];
    // The entry has the same key and the path of the first file, so only its kind tells it from a
    // mark.
    EXPECT_FALSE(CRecordCache::DecodeMark(CRecordCache::Encode(5, entry), 5, 9, paths, decoded))
        << "an entry is no mark";
    EXPECT_TRUE(decoded.empty()) << "a refused mark gives nothing";
}

TEST(CompileFlags, DatabaseGivesSourcesTheirFlagsAndHeadersTheirIncluders)
{
    CTempDir dir;
    for (const char* folder : {"src", "build"})
        std::filesystem::create_directory(dir.Native(folder));
    // lib/api.h itself is not created: the include line in main.cpp is enough to tie the header to
    // its flags.
    ASSERT_TRUE(WriteFileBytes(dir.Native("src/main.cpp"), "#include \"lib/api.h\"\n"));
    ASSERT_TRUE(WriteFileBytes(dir.Native("src/other.c"), "int x;\n"));
    // One entry uses a command string, the other an argument list. The quotes around a b pass
    // through three layers: the C++ literal leaves \"a b\" in the JSON, reading the JSON leaves "a
    // b", and splitting the command leaves MODE=a b as one argument.
    const std::string database =
        "[{\"directory\": \"" + dir.Native("build") +
        "\", \"file\": \"../src/main.cpp\", \"command\": \"/usr/bin/c++ -I../inc -DMODE=\\\"a "
        "b\\\" "
        "-std=c++17 -O2 -Wall -o x.o -c ../src/main.cpp\"},"
        "{\"directory\": \"" +
        dir.Native("build") + "\", \"file\": \"" + dir.Native("src/other.c") +
        "\", \"arguments\": [\"cc\", \"-isystem\", \"sys\", \"-DOTHER\", \"-c\", \"other.c\"]}]";
    ASSERT_TRUE(WriteFileBytes(dir.Native("build/compile_commands.json"), database));

    SClangOptions options;
    options.m_defines.push_back("PROJECT");
    options.m_strCompileCommands = dir.Native("build/compile_commands.json");
    CCompileFlags flags;
    std::vector<std::string> problems;
    flags.Prepare(options, problems);
    EXPECT_TRUE(problems.empty());

    // The command is split as a shell splits it: the quotes go.
    const std::vector<std::string> mainArgs = {"-I" + dir.Native("inc"), "-DMODE=a b", "-std=c++17",
                                               "-DPROJECT"};
    // Relative paths are resolved against the entry's directory, so ../inc seen from build becomes
    // inc beside it. The optimisation, warning, output and input arguments are dropped, and the
    // defines from the options follow the database's flags.
    EXPECT_EQ(flags.ArgsFor(dir.Native("src/main.cpp")), mainArgs);
    EXPECT_EQ(flags.ArgsFor(dir.Native("src/lib/api.h")), mainArgs) << "included by main.cpp";
    EXPECT_EQ(
        flags.ArgsFor(dir.Native("src/other.h")),
        (std::vector<std::string>{"-isystem", dir.Native("build/sys"), "-DOTHER", "-DPROJECT"}))
        << "the source of the same name";
    // No source includes this header or shares its name, so only the flags from the options are
    // left.
    EXPECT_EQ(flags.ArgsFor(dir.Native("elsewhere.h")), std::vector<std::string>{"-DPROJECT"});
}

// Fields of another type than the format's are skipped with their entry,
// never thrown at the import.
TEST(CompileFlags, EntriesOfTheWrongShapeAreSkipped)
{
    std::map<std::string, std::vector<std::string>> entries;
    std::string error;
    ASSERT_TRUE(CCompileFlags::ReadDatabase(
        "[{\"directory\": \"/b\", \"file\": \"a.c\", \"command\": \"cc -DA -c a.c\"},"
        "{\"file\": \"b.c\", \"directory\": [\"cc\", \"-c\"]},"
        "{\"file\": \"c.c\", \"directory\": 3},"
        "{\"file\": 4}, 5, {\"file\": \"d.c\", \"arguments\": [1, \"-DD\"]}]",
        entries, error));
    ASSERT_EQ(entries.size(), 2u);
    // The key is the directory joined with the file. operator[] would insert a missing key, so the
    // size is checked before this line, and the absent keys below are tested with count().
    EXPECT_EQ(entries["/b/a.c"], std::vector<std::string>{"-DA"});
    EXPECT_EQ(entries.count("/b/b.c") + entries.count("/b/c.c"), 0u);
}

// A compile command is outside input: only what shapes parsing reaches
// libclang, never an option that writes a file or loads code.
TEST(CompileFlags, OnlyOptionsThatShapeParsingArePassed)
{
    const std::vector<std::string> kept = {"-DA=1",
                                           "-UB",
                                           "-std=c++20",
                                           "--target=x86_64-linux-gnu",
                                           "-m32",
                                           "-march=x86-64",
                                           "-xc++",
                                           "-fms-extensions",
                                           "-fno-exceptions",
                                           "-fno-rtti",
                                           "-fvisibility=hidden",
                                           "-fPIC",
                                           "-pthread",
                                           "-nostdinc"};
    const std::vector<std::string> dropped = {"-fmodules",
                                              "-fmodules-cache-path=/tmp/out",
                                              "-fplugin=/tmp/evil.so",
                                              "-fpass-plugin=/tmp/evil.so",
                                              "-fprofile-generate",
                                              "-ftime-trace",
                                              "-fmodule-file=m.pcm",
                                              "-fcrash-diagnostics-dir=/tmp",
                                              "-MD",
                                              "-MMD",
                                              "-O2",
                                              "-Wall",
                                              "-c",
                                              "-g",
                                              "--config=x.cfg",
                                              "@args.rsp",
                                              "-fbuiltin-module-map",
                                              "-save-temps"};
    std::vector<std::string> command = {"c++"};
    command.insert(command.end(), kept.begin(), kept.end());
    command.insert(command.end(), dropped.begin(), dropped.end());
    // Options whose argument is no option of its own.
    for (const char* option : {"-o", "-MF", "-MT", "-MQ", "-Xclang", "-mllvm", "-Xpreprocessor"}) {
        command.push_back(option);
        command.push_back("-DHIDDEN");
    }
    command.insert(command.end(), {"-target", "arm-none-eabi", "-isysroot", "root", "-c", "a.c"});
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {"-target", "arm-none-eabi", "-isysroot", "/b/root"});
    std::vector<std::string> got = CCompileFlags::FilterCommand(command, "/b");
    EXPECT_EQ(got, expected);
}

// A FIFO would hang the import until a writer came; a device would be read
// without end. Both are refused at once, as the database and as a unit.
TEST(CompileFlags, TheDatabaseIsReadAsASourceIs)
{
    CTempDir dir;
    const std::string fifo = dir.Native("fifo.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        SClangOptions options;
        options.m_strCompileCommands = path;
        CCompileFlags flags;
        std::vector<std::string> problems;
        flags.Prepare(options, problems);
        ASSERT_EQ(problems.size(), 1u) << path;
        EXPECT_NE(problems[0].find(path + " cannot be read: it is not a regular file"),
                  std::string::npos)
            << problems[0];
    }

    const std::string database = dir.Native("cc.json");
    ASSERT_TRUE(WriteFileBytes(
        database, "[{\"directory\": \"/\", \"file\": \"/dev/zero\", \"command\": \"cc -DZ\"},"
                  "{\"directory\": \"/\", \"file\": \"" +
                      fifo + "\", \"command\": \"cc -DF\"}]"));
    SClangOptions options;
    options.m_strCompileCommands = database;
    CCompileFlags flags;
    std::vector<std::string> problems;
    flags.Prepare(options, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(flags.ArgsFor("/dev/zero"), std::vector<std::string>{"-DZ"});
}

TEST(CompileFlags, ProblemsAreReportedAndTheRestApplies)
{
    SClangOptions options;
    options.m_includeDirs.push_back("/inc");
    options.m_packages.push_back("no-such-package-quillmate");
    options.m_strCompileCommands = "/no/such/compile_commands.json";
    CCompileFlags flags;
    std::vector<std::string> problems;
    flags.Prepare(options, problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("no-such-package-quillmate"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("/no/such/compile_commands.json"), std::string::npos);
    // Neither the unknown package nor the missing database keeps the include folder from being
    // applied.
    EXPECT_EQ(flags.ArgsFor("/x.h"), std::vector<std::string>{"-I/inc"});
}

} // namespace

#include <algorithm>
#include <chm_lib.h>
#include <gtest/gtest.h>
#include <mspack.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "book/BookTexts.h"
#include "book/ChmContainer.h"
#include "book/ChmDirectoryWriter.h"
#include "book/ChmHelpBook.h"
#include "helpfiles/ChmStaging.h"
#include "helpfiles/HelpCompiler.h"
#include "helpfiles/HelpFilesTexts.h"
#include "platform/CodePage.h"
#include "platform/RunContext.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixtureBook = QUILLMATE_TEST_DATA_DIR "/helpbook/Book.chm";

// A failed conversion is recorded as a test failure but does not stop the caller, which goes on
// with whatever the conversion left in the string.
std::string Gb(std::string_view utf8)
{
    std::string gb;
    EXPECT_TRUE(Utf8ToGb2312(utf8, gb)) << utf8;
    return gb;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an error here.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const std::string& path, std::string_view bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before the next reader opens the file.
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

bool HaveChmcmd()
{
    // The shell looks the name up without running the program; exit code 0 means it was found.
    return std::system("command -v chmcmd >/dev/null 2>&1") == 0;
}

// Reads four bytes with the lowest first: 78 56 34 12 gives 0x12345678. The caller must make sure
// that four bytes exist from `at` on. The cast to unsigned char matters, since a byte of 0x80 or
// more could otherwise be sign-extended and fill the higher bits.
std::uint32_t Get32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// The inverse of Get32, overwriting in place without changing the length: 0x7FFFFFF0 is stored as
// F0 FF FF 7F.
void Put32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Every file chmlib's chm_enumerate lists (it starts at the header's first
// listing chunk and follows the chunks' links).
std::set<std::string> ChmlibListing(const std::string& path)
{
    std::set<std::string> names;
    chmFile* file = chm_open(path.c_str());
    EXPECT_NE(file, nullptr) << path;
    if (file == nullptr)
        return names;
    // chmlib takes a plain C function pointer, so the lambda may not capture anything; the set
    // travels through the context pointer instead.
    chm_enumerate(
        file, CHM_ENUMERATE_ALL,
        [](chmFile*, chmUnitInfo* info, void* context) {
            static_cast<std::set<std::string>*>(context)->insert(info->path);
            return CHM_ENUMERATOR_CONTINUE;
        },
        &names);
    chm_close(file);
    return names;
}

// The bytes chmlib finds by name (through the index tree).
bool ChmlibRead(chmFile* file, const std::string& name, std::string& bytes)
{
    chmUnitInfo info;
    // False here means that the index search did not reach the name, even if the listing has it.
    if (chm_resolve_object(file, name.c_str(), &info) != CHM_RESOLVE_SUCCESS)
        return false;
    // The buffer must have its full size before the call below writes into it. An empty file
    // counts as read without asking chmlib for zero bytes, and a short read counts as a failure.
    bytes.resize(info.length);
    return info.length == 0 ||
           chm_retrieve_object(file, &info, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                               LONGINT64(info.length)) == LONGINT64(info.length);
}

// Every file libmspack lists (from the header's first listing chunk to its
// last), and the ones its index search finds.
struct SMspackView
{
    // Kept apart from `found` because a damaged index can hide a name that the chain of listing
    // chunks still shows.
    std::set<std::string> listed;
    std::set<std::string> found;
};

SMspackView MspackView(const std::string& path, const std::vector<std::string>& wanted)
{
    SMspackView view;
    mschm_decompressor* chmd = mspack_create_chm_decompressor(nullptr);
    mschmd_header* header = chmd->open(chmd, path.c_str());
    EXPECT_NE(header, nullptr) << path;
    if (header != nullptr) {
        for (mschmd_file* file = header->files; file != nullptr; file = file->next)
            view.listed.insert(file->filename);
        // libmspack puts names that begin with "::" in a list of their own, so both lists are
        // needed for the full listing.
        for (mschmd_file* file = header->sysfiles; file != nullptr; file = file->next)
            view.listed.insert(file->filename);
        // Closing frees the header with its file list. The names were copied into the set before,
        // so the view stays valid.
        chmd->close(chmd, header);
    }
    // Opened a second time because fast_open leaves the file lists unread, which makes fast_find
    // go through the index chunks for its answer.
    header = chmd->fast_open(chmd, path.c_str());
    if (header != nullptr) {
        for (const std::string& name : wanted) {
            mschmd_file file{};
            // fast_find also returns OK for a name it did not find and leaves the section null, so
            // both have to be tested.
            if (chmd->fast_find(chmd, header, name.c_str(), &file, sizeof file) == MSPACK_ERR_OK &&
                file.section != nullptr)
                view.found.insert(name);
        }
        chmd->close(chmd, header);
    }
    mspack_destroy_chm_decompressor(chmd);
    return view;
}

// A help project in a temporary DocFiles: `nChapters` chapters with Chinese
// titles and folder names, `nPages` pages each, a contents file with "\" in
// its page paths and an index with Chinese keywords.
class ChmProject
{
public:
    ChmProject(int nChapters, int nPages, const std::string& name = "book")
        : m_strName(name), m_strDocFiles(m_temp.Native("DocFiles"))
    {
        fs::create_directories(m_strDocFiles);
        std::string hhc = "<HTML><BODY>\r\n<UL>\r\n";
        std::string hhk = "<HTML><BODY>\r\n<UL>\r\n";
        WriteAll(m_strDocFiles + "/index.htm", "<html><body>start</body></html>");
        hhc += Item("Start", "index.htm");
        for (int c = 0; c < nChapters; ++c) {
            const std::string folder = "\xE7\xAB\xA0\xE8\x8A\x82" + std::to_string(c); // 章节
            // The text of the help files is GB2312, while the folders and pages on disk have UTF-8
            // names. A chapter gets no page path, and the list opened here nests its pages below
            // it.
            hhc += Item(Gb(folder), "") + "<UL>\r\n";
            fs::create_directories(m_strDocFiles + "/" + folder + "/Widget");
            for (int p = 0; p < nPages; ++p) {
                // Chinese names, ASCII names in the Chinese folder, and ASCII
                // names in an ASCII folder inside it (staged as one link).
                const std::string member = "member_function_" + std::to_string(p) + ".htm";
                const std::string page = p % 3 == 0 ? "\xE9\xA1\xB5\xE9\x9D\xA2_" + member // 页面
                                         : p % 3 == 1 ? member
                                                      : "Widget/" + member;
                const std::string utf8 = folder + "/" + page;
                // The page's own path is part of its text, so a reader that returns another page's
                // bytes is caught. The filler runs from 200 to 249 characters, which varies the
                // sizes.
                WriteAll(m_strDocFiles + "/" + utf8, "<html><body>page " + utf8 +
                                                         std::string(200 + p % 50, 'x') +
                                                         "</body></html>");
                std::string local = Gb(folder) + "\\" + Gb(page);
                // Page 2 of chapter 0 ends up as 章节0\Widget\member_function_2.htm. Replacing byte
                // by byte is sound because no byte of a GB2312 character equals "/".
                std::replace(local.begin(), local.end(), '/', '\\');
                hhc += Item(Gb("成员") + std::to_string(p), local);
                // One page in ten gets a keyword, starting with page 0, so even a project of three
                // pages has one. The number stays unique up to 1000 pages a chapter.
                if (p % 10 == 0)
                    hhk += Item(Gb("关键字") + std::to_string(c * 1000 + p), local);
                // UTF-8 paths relative to DocFiles, in chapter and page order. Tests pick a kind
                // of page by its index: 0 has a Chinese name, 1 an ASCII name, and 2 lies in the
                // Widget folder.
                m_pages.push_back(utf8);
            }
            hhc += "</UL>\r\n";
        }
        hhc += "</UL>\r\n</BODY></HTML>\r\n";
        hhk += "</UL>\r\n</BODY></HTML>\r\n";
        // The file names in these options must match the files written below and the path that
        // Book returns.
        m_strHhp = "[OPTIONS]\r\nCompatibility=1.1 or later\r\nCompiled file=" + name +
                   ".chm\r\nContents file=Table of Contents.hhc\r\nDefault topic=index.htm\r\n"
                   "Full-text search=Yes\r\nIndex file=Index.hhk\r\nLanguage=0x804\r\n"
                   "Title=" +
                   Gb("测试") + "\r\n";
        // The texts are kept so that a test can compare the files with them after a compile.
        m_strHhc = hhc;
        m_strHhk = hhk;
        WriteAll(m_strDocFiles + "/" + name + ".hhp", m_strHhp);
        WriteAll(m_strDocFiles + "/Table of Contents.hhc", hhc);
        WriteAll(m_strDocFiles + "/Index.hhk", hhk);
    }

    // An empty `local` leaves the Local parameter out, which gives a heading without a page. Both
    // strings are inserted as they are, so they must already be GB2312 and free of quotes.
    static std::string Item(const std::string& name, const std::string& local)
    {
        std::string item = "<LI> <OBJECT type=\"text/sitemap\">\r\n<param name=\"Name\" value=\"" +
                           name + "\">\r\n";
        if (!local.empty())
            item += "<param name=\"Local\" value=\"" + local + "\">\r\n";
        return item + "</OBJECT>\r\n";
    }

    CHelpCompiler Compiler() const { return CHelpCompiler(m_temp.Model("DocFiles\\"), m_strName); }
    bool Compile(std::vector<std::string>* lines = nullptr, bool bSkipUnchanged = false,
                 CHelpCompiler::ECompiler eCompiler = CHelpCompiler::ECompiler::Own)
    {
        CHelpCompiler compiler = Compiler();
        compiler.SetSkipUnchanged(bSkipUnchanged);
        compiler.SetCompiler(eCompiler);
        return compiler.Run([&](std::string_view line) {
            if (lines != nullptr)
                lines->push_back(Gb2312ToUtf8Lossy(line));
        });
    }
    std::string Book() const { return m_strDocFiles + "/" + m_strName + ".chm"; }

    // Declared first because m_strDocFiles is computed from it in the constructor.
    CTempDir m_temp;
    std::string m_strName;
    std::string m_strDocFiles;
    std::string m_strHhp, m_strHhc, m_strHhk;
    std::vector<std::string> m_pages;
};

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class ChmBookTest : public ::testing::Test
{
protected:
};

// The book spans many directory chunks with Chinese names: every reader finds
// every page under its UTF-8 name, and the help files stay as written.
void ExpectWholeForEveryReader(CHelpCompiler::ECompiler eCompiler)
{
    ChmProject project(6, 250);
    std::vector<std::string> lines;
    {
        // As for a user whose shell sets LC_ALL to a UTF-8 locale: the
        // compiler still gets GBK for its characters.
        const char* saved = getenv("LC_ALL");
        const std::optional<std::string> lcAll =
            saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
        setenv("LC_ALL", "C.UTF-8", 1);
        const bool bCompiled = project.Compile(&lines, false, eCompiler);
        if (lcAll)
            setenv("LC_ALL", lcAll->c_str(), 1);
        else
            unsetenv("LC_ALL");
        ASSERT_TRUE(bCompiled) << Joined(lines);
    }

    const std::string book = ReadAll(project.Book());
    ASSERT_GT(book.size(), 0x78u + 0x54u);
    const std::size_t itsp = 0x78;
    ASSERT_EQ(book.substr(itsp, 4), "ITSP");
    EXPECT_GT(Get32(book, itsp + 0x2C), 4u) << "the directory should span several chunks";
    EXPECT_EQ(Get32(book, itsp + 0x20), 0u) << "first listing chunk";
    EXPECT_NE(Get32(book, itsp + 0x1C), 0xFFFFFFFFu) << "index root";

    std::vector<std::string> wanted;
    for (const std::string& page : project.m_pages)
        wanted.push_back("/" + page);
    wanted.push_back("/index.htm");

    const std::set<std::string> chmlib = ChmlibListing(project.Book());
    const SMspackView mspack = MspackView(project.Book(), wanted);
    chmFile* file = chm_open(project.Book().c_str());
    ASSERT_NE(file, nullptr);
    CChmHelpBook ours;
    std::string error;
    ASSERT_TRUE(ours.OpenFile(project.Book(), error)) << Gb2312ToUtf8Lossy(error);
    // Many chunks, the index chunks among them: nothing reads as damaged.
    EXPECT_TRUE(ours.GetDamage().empty()) << Gb2312ToUtf8Lossy(ours.GetDamage().front());
    for (const std::string& name : wanted) {
        EXPECT_TRUE(chmlib.count(name)) << "chm_enumerate misses " << name;
        EXPECT_TRUE(mspack.listed.count(name)) << "libmspack's listing misses " << name;
        EXPECT_TRUE(mspack.found.count(name)) << "libmspack's index search misses " << name;
        std::string viaChmlib, viaOurs;
        EXPECT_TRUE(ChmlibRead(file, name, viaChmlib)) << name;
        EXPECT_EQ(viaChmlib, ReadAll(project.m_strDocFiles + name));
        std::string gb;
        ASSERT_TRUE(Utf8ToGb2312(name.substr(1), gb));
        EXPECT_TRUE(ours.ReadPage(gb, viaOurs)) << name;
        EXPECT_EQ(viaOurs, viaChmlib) << name;
    }
    chm_close(file);
    EXPECT_EQ(ours.GetContents().size(), 7u);

    // The help files in DocFiles are byte for byte what was written.
    EXPECT_EQ(ReadAll(project.m_strDocFiles + "/book.hhp"), project.m_strHhp);
    EXPECT_EQ(ReadAll(project.m_strDocFiles + "/Table of Contents.hhc"), project.m_strHhc);
    EXPECT_EQ(ReadAll(project.m_strDocFiles + "/Index.hhk"), project.m_strHhk);
    // The contents in the book use "/" in its page paths.
    std::string contents;
    ASSERT_TRUE(ours.ReadPage("Table of Contents.hhc", contents));
    EXPECT_EQ(contents, CChmStaging::SlashLocals(project.m_strHhc));
    EXPECT_EQ(contents.find(Gb("章节0") + "\\"), std::string::npos);

    // The compiler ran under a GBK locale: the binary index holds the Chinese
    // keywords (UTF-16), not "?".
    const SChmEntry* keywords = ours.GetContainer().Find("/$WWKeywordLinks/BTree");
    ASSERT_NE(keywords, nullptr);
    std::string btree;
    ASSERT_TRUE(ours.GetContainer().Read(*keywords, btree));
    const std::string keyword("\x73\x51\x2E\x95\x57\x5B", 6); // 关键字 in UTF-16LE
    EXPECT_NE(btree.find(keyword), std::string::npos);
}

TEST_F(ChmBookTest, AManyChunkChineseBookIsWholeForEveryReader)
{
    for (CHelpCompiler::ECompiler eCompiler :
         {CHelpCompiler::ECompiler::Own, CHelpCompiler::ECompiler::Chmcmd}) {
        SCOPED_TRACE(eCompiler == CHelpCompiler::ECompiler::Own ? "our own" : "chmcmd");
        if (eCompiler == CHelpCompiler::ECompiler::Chmcmd && !HaveChmcmd())
            GTEST_SKIP() << "chmcmd (Debian fp-utils) is not installed";
        ExpectWholeForEveryReader(eCompiler);
    }
}

// Names long enough to need two index levels: chmlib's descent through the
// index and libmspack's search through the quick-reference hints both find
// every name of the rewritten directory.
TEST(ChmDirectoryWriter, DeepIndexesAndHintsLeadEveryReaderToEveryName)
{
    CChmContainer container;
    std::string error;
    ASSERT_TRUE(container.LoadFile(kFixtureBook, error)) << error;
    // Padded names: chmlib reads names up to 512 bytes.
    for (const std::size_t nPad : {std::size_t{0}, std::size_t{40}, std::size_t{400}}) {
        std::map<std::string, std::string> renamed;
        std::vector<SChmEntry> entries;
        for (SChmEntry entry : container.GetEntries()) {
            const std::string stored = entry.strName;
            // Entries beginning with "/#", "/$" or "::" and folders keep their names, because
            // readers look for the system entries under fixed names.
            if (stored.size() >= 2 && stored[0] == '/' && stored[1] != '#' && stored[1] != '$' &&
                stored.back() != '/') {
                entry.strName = "/" + std::string(nPad, 'a') + stored.substr(1);
                // Remembers the old name, so that the expected bytes can be taken from the
                // untouched container later on.
                renamed[entry.strName] = stored;
            }
            entries.push_back(entry);
        }
        // More names that share the start page's bytes, enough for two index
        // levels at the longest names.
        const SChmEntry* start = container.Find("/index.htm");
        ASSERT_NE(start, nullptr);
        for (int i = 0; i < 300; ++i) {
            // A copy of the entry points at the same stored bytes, so 300 more names add to the
            // directory and not to the content.
            SChmEntry more = *start;
            more.strName = "/more/" + std::string(nPad, 'b') + std::to_string(i) + ".htm";
            renamed[more.strName] = "/index.htm";
            entries.push_back(more);
        }
        std::string out;
        // The names go in by number, so 2.htm comes before 10.htm, although text order is the
        // reverse. Searches through an index need sorted names, so the rewrite has to put them in
        // order.
        ASSERT_TRUE(CChmDirectoryWriter::Rewrite(container, entries, out, error)) << error;
        CTempDir temp;
        const std::string path = temp.Native("deep.chm");
        // The two libraries open a file by its path, while the program's own container below loads
        // the bytes from memory.
        WriteAll(path, out);
        CChmContainer reread;
        ASSERT_TRUE(reread.Load(out, error)) << error;
        EXPECT_EQ(reread.GetEntries().size(), entries.size());
        if (nPad == 400) {
            // A name of over 400 bytes fits at most nine times into a 4096-byte chunk. The 300
            // added names so need at least 34 listing chunks, more than one index chunk can point
            // to. That makes a listing level and two index levels, a depth of 3.
            EXPECT_GE(Get32(out, reread.GetLayout().nDirectoryOffset + 0x18), 3u) << "depth";
        }
        std::vector<std::string> names;
        for (const auto& [name, old] : renamed)
            names.push_back(name);
        const SMspackView mspack = MspackView(path, names);
        chmFile* file = chm_open(path.c_str());
        ASSERT_NE(file, nullptr);
        for (const auto& [name, old] : renamed) {
            std::string bytes, expected;
            EXPECT_TRUE(ChmlibRead(file, name, bytes)) << nPad << " " << name;
            // The lookup cannot give null here, as the old names were all taken from this same
            // container.
            ASSERT_TRUE(container.Read(*container.Find(old), expected));
            EXPECT_EQ(bytes, expected) << name;
            EXPECT_TRUE(mspack.found.count(name)) << nPad << " " << name;
            EXPECT_TRUE(mspack.listed.count(name)) << nPad << " " << name;
        }
        chm_close(file);
    }
}

// A listing of many short names fills chunks to the last byte: the count and
// hints at a chunk's end never overlap its entries.
TEST(ChmDirectoryWriter, FullChunksKeepEntriesAndHintsApart)
{
    // The counts sit around the step where hints begin: 1 and 5 entries need none, 6 is the first
    // count with one, since (6 - 1) / 5 = 1. The 2000 names alone take 24000 bytes, so they run
    // over several chunks.
    for (const std::size_t nEntries :
         {std::size_t{1}, std::size_t{5}, std::size_t{6}, std::size_t{199}, std::size_t{2000}}) {
        std::vector<SChmEntry> entries;
        for (std::size_t i = 0; i < nEntries; ++i) {
            char name[32];
            // The zero padding makes text order equal to number order, so the entries are already
            // sorted when they are handed over.
            std::snprintf(name, sizeof name, "/p%06zu.htm", i);
            entries.push_back({name, 0, i, 1});
        }
        std::string header("ITSP", 4);
        // Apart from the signature the header is zero, so the counts read back below must have
        // been filled in by WriteDirectory.
        header.resize(0x54, '\0');
        std::string directory, error;
        ASSERT_TRUE(CChmDirectoryWriter::WriteDirectory(entries, header, 0x1000, directory, error));
        const std::uint32_t nChunks = Get32(directory, 0x2C);
        // The directory is its header of 0x54 bytes followed by whole chunks, with index chunks
        // included in the count.
        ASSERT_EQ(directory.size(), 0x54 + std::size_t{nChunks} * 0x1000);
        std::size_t nListed = 0;
        // The field at 0x24 is the number of the last listing chunk, so the loop includes it.
        // Listing chunks come first, and the signature check below would fail on an index chunk
        // among them.
        for (std::uint32_t c = 0; c <= Get32(directory, 0x24); ++c) {
            const std::string chunk = directory.substr(0x54 + c * 0x1000, 0x1000);
            ASSERT_EQ(chunk.substr(0, 4), "PMGL");
            // The field at offset 4 is the length of the free space at the chunk's end, so this is
            // where the entries stop: 0x100 free bytes give 0xF00.
            const std::size_t nEnd = 0x1000 - Get32(chunk, 4);
            const std::size_t nCount =
                static_cast<unsigned char>(chunk[0xFFE]) | (chunk[0xFFF] << 8);
            // There is one hint for each five entries after the first, so 11 entries have 2. Zero
            // is handled apart because the unsigned subtraction would wrap.
            const std::size_t nHints = nCount == 0 ? 0 : (nCount - 1) / 5;
            // The last two bytes hold the entry count and the hints lie before it, two bytes each.
            // With 11 entries the entries must therefore end by 0x1000 - 6 = 0xFFA.
            EXPECT_LE(nEnd, 0x1000 - 2 - 2 * nHints) << nEntries << " chunk " << c;
            nListed += nCount;
        }
        // The sum over the chunks shows that no entry was dropped or written twice where one chunk
        // ends and the next begins.
        EXPECT_EQ(nListed, nEntries);
    }
}

// Crafted and damaged books: each one is refused or read without a crash, a
// hang or a read outside the bytes, and a book that cannot show its pages
// says it is damaged.
TEST(ChmContainer, DamagedBooksAreRefusedNeverFollowed)
{
    const std::string good = ReadAll(kFixtureBook);
    // An unreadable fixture comes back as an empty string, and cutting or patching that would
    // prove nothing.
    ASSERT_FALSE(good.empty());
    CChmContainer container;
    std::string error;
    ASSERT_TRUE(container.Load(good, error)) << error;
    const CChmContainer::SLayout layout = container.GetLayout();
    // The first chunk follows directly after the directory header; the offsets in the cases below
    // count from here.
    const std::size_t chunk0 = layout.nDirectoryOffset + 0x54;

    // The offset within the book of an entry's section number.
    auto sectionByte = [&](const std::string& name) -> std::size_t {
        // In an entry the section number comes straight after the name, so the end of the match is
        // its offset. This also works with the tail of a longer name, as in the reset table case.
        // The search starts in the directory to pass over bytes ahead of it.
        const std::size_t at = good.find(name, chunk0);
        return at == std::string::npos ? 0 : at + name.size();
    };
    struct SCase
    {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    const std::vector<SCase> cases = {
        {"control data in the compressed section",
         [&](std::string& b) {
             b[sectionByte("::DataSpace/Storage/MSCompressed/ControlData")] = 1;
         }},
        {"reset table in the compressed section",
         [&](std::string& b) { b[sectionByte("InstanceData/ResetTable")] = 1; }},
        {"a listing chunk that names itself",
         [&](std::string& b) {
             // The link to the next chunk at 0x10 and the index root at 0x1C both become chunk 0.
             // Following either one leads back to the same listing chunk, so a reader without a
             // limit would go round forever.
             Put32(b, chunk0 + 0x10, 0);
             Put32(b, layout.nDirectoryOffset + 0x1C, 0);
         }},
        {"free space beyond the chunk", [&](std::string& b) { Put32(b, chunk0 + 4, 0xFFFFFF00); }},
        {"an entry longer than its chunk",
         [&](std::string& b) {
             // In these numbers a set high bit means that another byte follows. FF 7F is 127 * 128
             // + 127 = 16383, a name length far beyond a 4096-byte chunk.
             b[chunk0 + 0x14] = static_cast<char>(0xFF);
             b[chunk0 + 0x15] = static_cast<char>(0x7F);
         }},
        {"a chunk count past the end",
         [&](std::string& b) { Put32(b, layout.nDirectoryOffset + 0x2C, 99999); }},
        {"a chunk size of zero",
         [&](std::string& b) { Put32(b, layout.nDirectoryOffset + 0x10, 0); }},
        {"content after the end", [&](std::string& b) { Put32(b, 0x58, 0x7FFFFFFF); }},
        {"directory after the end", [&](std::string& b) { Put32(b, 0x48, 0x7FFFFFF0); }},
        {"cut in the directory", [&](std::string& b) { b.resize(chunk0 + 100); }},
        {"cut in the content", [&](std::string& b) { b.resize(layout.nContentOffset + 200); }},
        {"compressed data overwritten",
         [&](std::string& b) {
             // Changes one byte in seven over the rest of the book, so the damage is spread widely
             // while the size stays the same.
             for (std::size_t i = layout.nContentOffset + 0x200; i < b.size(); i += 7)
                 b[i] = static_cast<char>(i * 31);
         }},
        {"window size of zero",
         [&](std::string& b) {
             const std::size_t at = b.find("LZXC");
             if (at != std::string::npos)
                 Put32(b, at + 8, 0);
         }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"header alone", [](std::string& b) { b.resize(0x60); }},
    };
    for (const SCase& c : cases) {
        // Each case damages its own copy, so the damage does not add up from one case to the next.
        std::string bytes = good;
        c.damage(bytes);
        // Opening and reading run on another thread, with their own copy of the bytes, so that the
        // wait below can notice a case that takes longer than 20 seconds.
        auto run = std::async(std::launch::async, [bytes] {
            CChmHelpBook book;
            std::string strError;
            if (!book.OpenBytes(bytes, strError))
                return strError;
            std::string page;
            // The result of a page read is ignored on purpose: a page may fail in a damaged book,
            // but the read has to come to an end.
            for (const std::string& path : book.GetPagePaths())
                book.ReadPage(path, page);
            return std::string("opened");
        });
        ASSERT_EQ(run.wait_for(std::chrono::seconds(20)), std::future_status::ready) << c.what;
        const std::string result = run.get();
        // A book that still opens is accepted too, since some damage touches just its pages. Any
        // other error text fails the case.
        EXPECT_TRUE(result == "opened" || result == TXT_HELPBOOK_DAMAGED ||
                    result == TXT_HELPBOOK_NOT_CHM)
            << c.what << ": " << Gb2312ToUtf8Lossy(result);
    }
}

TEST(ChmStaging, PagePathsStayInsideTheirFolder)
{
    // What counts is whether the path ever climbs above its start. "a/../b.htm" goes one level
    // down and back up, so it is inside; "a/../../b.htm" ends one level above and is outside. Both
    // kinds of slash separate folders, and an absolute path or a drive letter is refused. An empty
    // path is inside.
    const struct
    {
        const char* path;
        bool bInside;
    } cases[] = {
        {"a.htm", true},
        {"a\\b.htm#x", true},
        {"a/../b.htm", true},
        {"./a.htm", true},
        {"", true},
        {"../a.htm", false},
        {"a/../../b.htm", false},
        {"..\\..\\etc\\passwd", false},
        {"/etc/passwd", false},
        {"\\etc\\passwd", false},
        {"C:\\x.htm", false},
        {"a/..", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CChmStaging::StaysInside(c.path), c.bInside) << c.path;
}

TEST(ChmStaging, LocalsGetSlashesAndNothingElseChanges)
{
    // Covers the forms a parameter can take: upper case, a name without quotes and a value in
    // single quotes. The part after "#" is converted as well, while backslashes in other
    // parameters and outside tags must survive.
    const std::string text = "<param name=\"Name\" value=\"a\\b\">\r\n"
                             "<PARAM NAME=\"Local\" VALUE=\"x\\y\\z.htm#a\\b\">\r\n"
                             "<param name=Local value='p\\q.htm'>\r\n"
                             "\\ outside <param name=\"ImageNumber\" value=\"1\\2\">";
    EXPECT_EQ(CChmStaging::SlashLocals(text),
              "<param name=\"Name\" value=\"a\\b\">\r\n"
              "<PARAM NAME=\"Local\" VALUE=\"x/y/z.htm#a/b\">\r\n"
              "<param name=Local value='p/q.htm'>\r\n"
              "\\ outside <param name=\"ImageNumber\" value=\"1\\2\">");
}

// The staging folder goes where TMPDIR says when it is set; otherwise to a
// memory folder only when one has room for the book.
TEST(ChmStaging, TheStagingFolderGoesWhereThereIsRoom)
{
    const char* saved = std::getenv("TMPDIR");
    // The text is copied because the pointer may go stale once TMPDIR is changed; afterwards the
    // pointer just tells whether the variable was set.
    const std::string savedTmpdir = saved != nullptr ? saved : "";
    CTempDir temp;
    const std::string chosenTemp = fs::path(temp.Native("")).lexically_normal().string();

    setenv("TMPDIR", chosenTemp.c_str(), 1);
    EXPECT_EQ(fs::path(CChmStaging::ChooseRoot(1)).lexically_normal(), fs::path(chosenTemp));
    // A folder chosen by the user leaves no other candidates, so nothing is staged elsewhere
    // behind their back.
    EXPECT_EQ(CChmStaging::CandidateRoots().size(), 1u);

    unsetenv("TMPDIR");
    // Must come after unsetenv, since temp_directory_path looks at TMPDIR itself and would return
    // the test's own folder.
    const std::string system = fs::temp_directory_path().string();
    // No folder holds an exabyte.
    EXPECT_EQ(CChmStaging::ChooseRoot(1ull << 60), system);
    // One byte fits nearly anywhere, so the answer depends on which memory folders the machine
    // has; each possible one is accepted.
    const std::string small = CChmStaging::ChooseRoot(1);
    EXPECT_TRUE(
        small == system || small == "/dev/shm" ||
        (std::getenv("XDG_RUNTIME_DIR") != nullptr && small == std::getenv("XDG_RUNTIME_DIR")))
        << small;

    // If TMPDIR was not set before, it simply stays unset.
    if (saved != nullptr)
        setenv("TMPDIR", savedTmpdir.c_str(), 1);
}

// The book is placed like every other file: a link at its name is refused and
// never written through; a hard link's other name keeps its bytes.
TEST_F(ChmBookTest, TheBookIsNeverWrittenThroughALink)
{
    for (const bool bHard : {false, true}) {
        for (const bool bDangling : {false, true}) {
            // A hard link needs an existing file, so three cases remain: a symbolic link to a
            // file, a dangling one and a hard link.
            if (bHard && bDangling)
                continue;
            ChmProject project(1, 3);
            const std::string outside = project.m_temp.Native("outside.txt");
            if (!bDangling)
                WriteAll(outside, "precious");
            if (bHard)
                ASSERT_EQ(link(outside.c_str(), project.Book().c_str()), 0);
            else
                fs::create_symlink(outside, project.Book());
            for (const std::string& part : {project.Book() + ".part"}) {
                std::error_code ec;
                // A second link sits at the book's name with ".part" added, so a write through
                // that name would reach the outside file as well.
                fs::create_symlink(outside, part, ec);
            }
            std::vector<std::string> lines;
            const bool bOk = project.Compile(&lines);
            // A symbolic link makes the compile fail. A hard link is an ordinary file, so the
            // compile succeeds, but the book must replace the name and not write into the shared
            // bytes.
            EXPECT_EQ(bOk, bHard) << Joined(lines);
            if (bDangling)
                EXPECT_FALSE(fs::exists(outside));
            else
                EXPECT_EQ(ReadAll(outside), "precious") << Joined(lines);
            if (!bHard) {
                EXPECT_TRUE(fs::is_symlink(project.Book()));
            }
        }
    }
}

// Nothing from outside DocFiles reaches the book: a page path that leaves it
// is refused before the compiler runs, and a page that is a link to a file
// outside is not compiled in.
TEST_F(ChmBookTest, NothingFromOutsideDocFilesGetsIn)
{
    {
        ChmProject project(1, 2);
        // Replaces the valid contents file, so the path that leaves the folder is the one thing
        // wrong with the project.
        WriteAll(project.m_strDocFiles + "/Table of Contents.hhc",
                 "<UL>" + ChmProject::Item("x", "..\\..\\..\\..\\..\\..\\etc\\passwd") + "</UL>");
        std::vector<std::string> lines;
        EXPECT_FALSE(project.Compile(&lines));
        EXPECT_NE(Joined(lines).find("DocFiles"), std::string::npos) << Joined(lines);
        EXPECT_FALSE(fs::exists(project.Book()));
    }
    {
        ChmProject project(1, 2);
        const std::string secret = project.m_temp.Native("secret.htm");
        WriteAll(secret, "<html>secret</html>");
        fs::create_symlink(secret, project.m_strDocFiles + "/leak.htm");
        WriteAll(project.m_strDocFiles + "/inner.htm", "<html>inner</html>");
        // The counterpart to the leak: this link's target lies inside DocFiles, so its page has to
        // be in the book.
        fs::create_symlink(project.m_strDocFiles + "/inner.htm",
                           project.m_strDocFiles + "/alias.htm");
        // A folder whose names all stage as themselves is one link: what it
        // holds beyond its listed files stays out all the same.
        fs::create_directories(project.m_strDocFiles + "/Plain");
        WriteAll(project.m_strDocFiles + "/Plain/page.htm", "<html>plain</html>");
        WriteAll(project.m_strDocFiles + "/Plain/.secret.htm", "<html>secret</html>");
        WriteAll(project.m_strDocFiles + "/Plain/other.hhp", "[OPTIONS]\r\nTitle=secret\r\n");
        std::vector<std::string> lines;
        project.Compile(&lines);
        CChmHelpBook book;
        std::string error, bytes;
        ASSERT_TRUE(book.OpenFile(project.Book(), error)) << Joined(lines);
        EXPECT_FALSE(book.HasPage("leak.htm"));
        // The directory stores names uncompressed, so a search of the raw bytes finds a leaked
        // file name. Page text may be compressed and escape this search, which is why single names
        // are checked as well.
        EXPECT_EQ(ReadAll(project.Book()).find("secret"), std::string::npos);
        EXPECT_TRUE(book.ReadPage("alias.htm", bytes));
        EXPECT_EQ(bytes, "<html>inner</html>");
        EXPECT_TRUE(book.ReadPage("Plain/page.htm", bytes));
        EXPECT_FALSE(book.HasPage("Plain/.secret.htm"));
        EXPECT_FALSE(book.HasPage("Plain/other.hhp"));
    }
}

// A project whose name starts with "-" reaches the compiler as a file.
TEST_F(ChmBookTest, AProjectNameLikeAnOptionIsAFile)
{
    // The help project is then called -x.hhp, which a compiler given the bare name could take for
    // an option.
    ChmProject project(1, 2, "-x");
    std::vector<std::string> lines;
    EXPECT_TRUE(project.Compile(&lines)) << Joined(lines);
    EXPECT_TRUE(fs::is_regular_file(project.Book()));
}

std::vector<std::string> StagingFolders()
{
    std::vector<std::string> folders;
    for (const std::string& root : CChmStaging::CandidateRoots()) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(root, ec)) {
            const std::string name = entry.path().filename().string();
            // The process id keeps other test runs out of the result, and the dash after it stops
            // id 12 from matching a folder of id 123. A root that cannot be listed is passed over
            // through the error code.
            if (name.rfind("quillmate-chm-" + std::to_string(getpid()) + "-", 0) == 0)
                folders.push_back(entry.path().string());
        }
    }
    return folders;
}

// Cancelling stops the compiler, removes the staging folder and keeps the
// previous book; a failed compile leaves no staging folder either.
TEST_F(ChmBookTest, ACancelledOrFailedCompileLeavesNothingBehind)
{
    if (!HaveChmcmd())
        GTEST_SKIP() << "chmcmd (Debian fp-utils) is not installed";
    ChmProject project(1, 2);
    WriteAll(project.Book(), "previous book");
    const std::string pidFile = project.m_temp.Native("compiler.pid");
    const std::string slow = project.m_temp.Native("slow-compiler");
    WriteAll(slow, "#!/bin/sh\necho $$ > '" + pidFile + "'\nexec sleep 60\n");
    fs::permissions(slow, fs::perms::owner_all);

    CHelpCompiler compiler = project.Compiler();
    compiler.SetCompiler(CHelpCompiler::ECompiler::Chmcmd);
    compiler.SetCompilerProgram(slow);
    CRunContext run;
    compiler.SetRun(&run);
    std::thread cancel([&] {
        for (int i = 0; i < 200 && !fs::exists(pidFile); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        run.RequestCancel();
    });
    const auto start = std::chrono::steady_clock::now();
    const bool bOk = compiler.Run([](std::string_view) {});
    cancel.join();
    EXPECT_FALSE(bOk);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    const pid_t pid = std::stoi(ReadAll(pidFile));
    EXPECT_TRUE(kill(pid, 0) != 0) << "the compiler still runs";
    EXPECT_EQ(ReadAll(project.Book()), "previous book");
    EXPECT_TRUE(StagingFolders().empty());

    compiler.SetCompilerProgram("false");
    EXPECT_FALSE(compiler.Run([](std::string_view) {}));
    EXPECT_EQ(ReadAll(project.Book()), "previous book");
    EXPECT_TRUE(StagingFolders().empty());

    // A compile killed before it could clean up: its folder goes at the next.
    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    waitpid(dead, nullptr, 0);
    const fs::path abandoned =
        fs::temp_directory_path() / ("quillmate-chm-" + std::to_string(dead) + "-abcdef");
    fs::create_directories(abandoned / "sub");
    EXPECT_FALSE(compiler.Run([](std::string_view) {}));
    EXPECT_FALSE(fs::exists(abandoned));
}

// Our own writer stops at a cancel request too: the previous book stays and
// nothing new is left in DocFiles.
TEST_F(ChmBookTest, ACancelledOwnCompileKeepsThePreviousBook)
{
    ChmProject project(2, 40);
    WriteAll(project.Book(), "previous book");
    std::set<std::string> before;
    for (const auto& entry : fs::recursive_directory_iterator(project.m_strDocFiles))
        before.insert(entry.path().string());
    CHelpCompiler compiler = project.Compiler();
    CRunContext run;
    compiler.SetRun(&run);
    run.RequestCancel();
    std::vector<std::string> lines;
    const bool bOk = compiler.Run([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(bOk);
    EXPECT_EQ(ReadAll(project.Book()), "previous book");
    std::set<std::string> after;
    for (const auto& entry : fs::recursive_directory_iterator(project.m_strDocFiles))
        after.insert(entry.path().string());
    EXPECT_EQ(after, before);
    EXPECT_NE(Joined(lines).find(MSG_CANCELLED), std::string::npos) << Joined(lines);
}

// chmlib's search (through Python's pychm, Debian python3-chm) finds a hand
// page of a book we write by an English identifier, a two-character Chinese
// word and a single Chinese character, and shows its title.
TEST_F(ChmBookTest, ChmlibsSearchFindsCodeAndChineseOfAHandPage)
{
    const char* python = "/usr/bin/python3";
    if (std::system((std::string(python) + " -c 'import chm.chm' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "pychm (Debian python3-chm) is not installed";
    ChmProject project(2, 5);
    fs::create_directories(project.m_strDocFiles + "/" + "手写");
    WriteAll(project.m_strDocFiles + "/手写/页面.htm",
             "<html><head><title>" + Gb("手写页面") + "</title></head><body><p>" +
                 Gb("调用 deflateBound 之前先压缩，再关闭句柄。") + "</p></body></html>");
    std::vector<std::string> lines;
    ASSERT_TRUE(project.Compile(&lines)) << Joined(lines);

    const std::string script = project.m_temp.Native("search.py");
    WriteAll(script,
             "import sys\n"
             "from chm.chm import CHMFile\n"
             "f = CHMFile()\n"
             "f.LoadCHM(sys.argv[1])\n"
             "for q in sys.argv[2:]:\n"
             "    found, hits = f.Search(bytes.fromhex(q), 1, 0)\n"
             "    print(' '.join(sorted(t.hex() + '=' + u.decode() for t, u in hits.items())))\n");
    auto hex = [](const std::string& bytes) {
        std::string out;
        for (unsigned char c : bytes) {
            const char digits[] = "0123456789abcdef";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
        return out;
    };
    const std::string command = std::string(python) + " '" + script + "' '" + project.Book() +
                                "' " + hex("deflateBound") + " " + hex(Gb("压缩")) + " " +
                                hex(Gb("句")) + " " + hex("nowhere");
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    ASSERT_EQ(pclose(pipe), 0) << output;
    const std::string hit = hex(Gb("手写页面")) + "=手写/页面.htm\n";
    EXPECT_EQ(output, hit + hit + hit + "\n");
}

// A build compiles again only when something the book is made of changed.
TEST_F(ChmBookTest, AnUnchangedBookIsNotCompiledAgain)
{
    ChmProject project(1, 3);
    // Files safely older than the compile: a coarse clock cannot hide a change.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : fs::recursive_directory_iterator(project.m_strDocFiles))
        fs::last_write_time(entry.path(), old);
    std::vector<std::string> lines;
    ASSERT_TRUE(project.Compile(&lines, true)) << Joined(lines);
    // Without this the search below would also see the lines of the first compile.
    lines.clear();
    ASSERT_TRUE(project.Compile(&lines, true));
    EXPECT_NE(Joined(lines).find("无需重新编译"), std::string::npos) << Joined(lines);

    // A page edited (its time set back to the old one) is still seen by size.
    const std::string page = project.m_strDocFiles + "/" + project.m_pages[1];
    // The new page has more than 300 bytes against 261 before, so the size differs although the
    // time is set back.
    WriteAll(page, "<html>changed, and longer than before....................</html>" +
                       std::string(300, 'y'));
    fs::last_write_time(page, old);
    lines.clear();
    ASSERT_TRUE(project.Compile(&lines, true));
    EXPECT_EQ(Joined(lines).find("无需重新编译"), std::string::npos) << Joined(lines);
    CChmHelpBook book;
    std::string error, bytes;
    ASSERT_TRUE(book.OpenFile(project.Book(), error));
    ASSERT_TRUE(book.ReadPage(Gb(project.m_pages[1]), bytes));
    EXPECT_EQ(bytes, ReadAll(page));
}

// Files just written, as a build leaves them before its compile: the next
// build finds the book current all the same, and still sees a page rewritten
// within the same tick of the clock (same size, same time) by its bytes.
TEST_F(ChmBookTest, ABookOfNewFilesIsCurrentUntilABytesChange)
{
    ChmProject project(1, 3);
    std::vector<std::string> lines;
    ASSERT_TRUE(project.Compile(&lines, true)) << Joined(lines);
    lines.clear();
    ASSERT_TRUE(project.Compile(&lines, true)) << Joined(lines);
    EXPECT_NE(Joined(lines).find("无需重新编译"), std::string::npos) << Joined(lines);

    const std::string page = project.m_strDocFiles + "/" + project.m_pages[1];
    const auto time = fs::last_write_time(page);
    std::string bytes = ReadAll(page);
    bytes[bytes.size() / 2] ^= 1;
    WriteAll(page, bytes);
    fs::last_write_time(page, time);
    lines.clear();
    ASSERT_TRUE(project.Compile(&lines, true)) << Joined(lines);
    EXPECT_EQ(Joined(lines).find("无需重新编译"), std::string::npos) << Joined(lines);
    CChmHelpBook book;
    std::string error, inBook;
    ASSERT_TRUE(book.OpenFile(project.Book(), error));
    ASSERT_TRUE(book.ReadPage(Gb(project.m_pages[1]), inBook));
    EXPECT_EQ(inBook, bytes);
    lines.clear();
    ASSERT_TRUE(project.Compile(&lines, true)) << Joined(lines);
    EXPECT_NE(Joined(lines).find("无需重新编译"), std::string::npos) << Joined(lines);
}

// Whatever changes among the files the book is made of, a build compiles
// again; the program's own records do not count. Each change keeps the old
// times where it can, so only what the record compares can tell.
TEST_F(ChmBookTest, EveryChangeToWhatTheBookHoldsCompilesAgain)
{
    ChmProject project(1, 3);
    const std::string& docs = project.m_strDocFiles;
    WriteAll(docs + "/style.css", "body { color: black; }");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : fs::recursive_directory_iterator(docs))
        fs::last_write_time(entry.path(), old);
    // The same number of bytes, one other: the one after `mark`.
    const auto rewrite = [&](const std::string& path, const std::string& mark, auto time) {
        // Flipping the lowest bit of one byte keeps the size: after the mark <body> the letter p
        // becomes q. The caller chooses the time, so a case can hide the change from a comparison
        // by time. A missing mark fails the test, as nothing would have been changed.
        std::string bytes = ReadAll(path);
        const std::size_t at = bytes.find(mark);
        ASSERT_NE(at, std::string::npos) << path;
        bytes[at + mark.size()] ^= 1;
        WriteAll(path, bytes);
        fs::last_write_time(path, time);
    };
    // Page 2 lies in the Widget folder, whose names are all ASCII, so this is the folder that is
    // staged as one link.
    const std::string chapter = docs + "/" + fs::path(project.m_pages[2]).parent_path().string();
    struct SCase
    {
        const char* what;
        std::function<void()> change;
        bool bCompiles;
    };
    // The cases run in this order on one project and build on each other: the rename needs the
    // page added by the first case, and nothing is undone in between.
    const SCase cases[] = {
        {"a page added",
         [&] {
             WriteAll(chapter + "/added.htm", "<html>added</html>");
             fs::last_write_time(chapter + "/added.htm", old);
         },
         true},
        {"an image added to a folder staged as one link",
         [&] {
             WriteAll(chapter + "/picture.png", "png");
             fs::last_write_time(chapter + "/picture.png", old);
         },
         true},
        {"a style sheet removed", [&] { fs::remove(docs + "/style.css"); }, true},
        {"a page renamed", [&] { fs::rename(chapter + "/added.htm", chapter + "/renamed.htm"); },
         true},
        {"a page of the same size with a new time",
         [&] { rewrite(docs + "/" + project.m_pages[0], "<body>", old + std::chrono::seconds(1)); },
         true},
        {"the contents file changed, its size and time kept",
         [&] { rewrite(docs + "/Table of Contents.hhc", "value=\"", old); }, true},
        {"the index file changed, its size and time kept",
         [&] { rewrite(docs + "/Index.hhk", Gb("关键字"), old); }, true},
        {"the help project changed, its size and time kept",
         [&] { rewrite(docs + "/" + project.m_strName + ".hhp", "Title=", old); }, true},
        {"the book replaced by a copy of itself",
         [&] {
             // The copy has the same bytes but is another file, so comparing the book's content
             // alone would miss the exchange.
             fs::copy_file(project.Book(), docs + "/copy");
             fs::rename(docs + "/copy", project.Book());
         },
         true},
        {"a record of the program's own added",
         [&] {
             WriteAll(docs + "/.quillmate-other", "state");
             WriteAll(chapter + "/.hidden", "state");
         },
         false},
    };
    std::vector<std::string> lines;
    ASSERT_TRUE(project.Compile(&lines, true)) << Joined(lines);
    for (const SCase& c : cases) {
        lines.clear();
        ASSERT_TRUE(project.Compile(&lines, true)) << c.what << "\n" << Joined(lines);
        // An unchanged project must be skipped before the change is made. Otherwise a compile
        // afterwards could be due to an earlier case.
        ASSERT_NE(Joined(lines).find("无需重新编译"), std::string::npos)
            << "before: " << c.what << "\n"
            << Joined(lines);
        c.change();
        lines.clear();
        ASSERT_TRUE(project.Compile(&lines, true)) << c.what << "\n" << Joined(lines);
        // Without the skip message the compiler has run, so the absence of the text must agree
        // with what the case expects.
        EXPECT_EQ(Joined(lines).find("无需重新编译") == std::string::npos, c.bCompiles)
            << c.what << "\n"
            << Joined(lines);
    }
}

// The check reads every page of the book back and compares it with its file:
// pages that differ are named, wherever they lie in the compressed data
// (the check unpacks it in two halves, each with its own decoder).
TEST_F(ChmBookTest, PagesThatDifferFromTheirFilesAreNamed)
{
    if (!HaveChmcmd())
        GTEST_SKIP() << "chmcmd (Debian fp-utils) is not installed";
    ChmProject project(2, 150);
    // A compiler that keeps a copy of the book it makes.
    const std::string kept = project.m_temp.Native("kept.chm");
    const std::string keeping = project.m_temp.Native("keeping-compiler");
    WriteAll(keeping, "#!/bin/sh\nchmcmd \"$@\" && cp book.chm '" + kept + "'\n");
    fs::permissions(keeping, fs::perms::owner_all);
    CHelpCompiler compiler = project.Compiler();
    compiler.SetCompiler(CHelpCompiler::ECompiler::Chmcmd);
    compiler.SetCompilerProgram(keeping);
    std::vector<std::string> lines;
    ASSERT_TRUE(compiler.Run([&](std::string_view line) { lines.push_back(std::string(line)); }))
        << Joined(lines);

    // Pages changed after that book was made: the same book again no longer
    // matches them.
    std::set<std::string> changed;
    for (std::size_t i = 7; i < project.m_pages.size(); i += 61) {
        const std::string page = project.m_strDocFiles + "/" + project.m_pages[i];
        std::string bytes = ReadAll(page);
        bytes[bytes.size() / 2] = 'Z';
        WriteAll(page, bytes);
        changed.insert(project.m_pages[i]);
    }
    ASSERT_GE(changed.size(), 4u);
    const std::string replaying = project.m_temp.Native("replaying-compiler");
    WriteAll(replaying, "#!/bin/sh\ncp '" + kept + "' book.chm\n");
    fs::permissions(replaying, fs::perms::owner_all);
    compiler.SetCompilerProgram(replaying);
    lines.clear();
    EXPECT_FALSE(
        compiler.Run([&](std::string_view line) { lines.push_back(Gb2312ToUtf8Lossy(line)); }));
    std::set<std::string> named;
    for (std::string missing : compiler.GetMissingPages()) {
        std::replace(missing.begin(), missing.end(), '\\', '/');
        named.insert(Gb2312ToUtf8Lossy(missing));
    }
    EXPECT_EQ(named, changed) << Joined(lines);
    EXPECT_NE(Joined(lines).find("\xE4\xB8\x8D\xE5\x90\x8C"), std::string::npos) // 不同
        << Joined(lines);
    EXPECT_EQ(compiler.GetPagesChecked(), static_cast<int>(project.m_pages.size()) + 1);
}

} // namespace

#include <chm_lib.h>
#include <gtest/gtest.h>
#include <mspack.h>

#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "book/ChmContainer.h"
#include "book/ChmWriter.h"
#include "book/LzxCompressor.h"

namespace {

using Files = std::map<std::string, std::string>;

std::string WriteBook(const Files& files, unsigned nThreads = 0)
{
    CChmWriter writer;
    writer.SetThreads(nThreads);
    for (const auto& [name, bytes] : files)
        writer.Add(name, bytes);
    std::string book, strError;
    EXPECT_TRUE(writer.Write(book, strError)) << strError;
    return book;
}

std::string SaveBook(const CTempDir& dir, const std::string& book)
{
    const std::string path = dir.GetNativePath() + "/book.chm";
    std::ofstream(path, std::ios::binary) << book;
    return path;
}

// What the three readers give for every file: ours (libmspack's decoder
// over our container), chmlib, and libmspack's own container reader.
void ExpectReadersAgree(const std::string& book, const Files& files)
{
    CChmContainer container;
    std::string strError;
    ASSERT_TRUE(container.Load(book, strError)) << strError;
    for (const auto& [name, bytes] : files) {
        const SChmEntry* entry = container.Find(name);
        ASSERT_NE(entry, nullptr) << name;
        std::string read;
        EXPECT_TRUE(container.Read(*entry, read)) << name;
        EXPECT_TRUE(read == bytes) << "ours differs: " << name;
    }

    CTempDir dir;
    const std::string path = SaveBook(dir, book);
    chmFile* chm = chm_open(path.c_str());
    ASSERT_NE(chm, nullptr);
    std::set<std::string> listed;
    chm_enumerate(
        chm, CHM_ENUMERATE_ALL,
        [](chmFile*, chmUnitInfo* info, void* context) {
            static_cast<std::set<std::string>*>(context)->insert(info->path);
            return CHM_ENUMERATOR_CONTINUE;
        },
        &listed);
    for (const auto& [name, bytes] : files) {
        EXPECT_TRUE(listed.count(name)) << "chmlib does not list " << name;
        chmUnitInfo info;
        ASSERT_EQ(chm_resolve_object(chm, name.c_str(), &info), CHM_RESOLVE_SUCCESS) << name;
        std::string read(info.length, '\0');
        if (info.length != 0) {
            EXPECT_EQ(chm_retrieve_object(chm, &info, reinterpret_cast<unsigned char*>(read.data()),
                                          0, LONGINT64(info.length)),
                      LONGINT64(info.length))
                << name;
        }
        EXPECT_TRUE(read == bytes) << "chmlib differs: " << name;
    }
    chm_close(chm);

    mschm_decompressor* chmd = mspack_create_chm_decompressor(nullptr);
    mschmd_header* header = chmd->open(chmd, path.c_str());
    ASSERT_NE(header, nullptr);
    int nFound = 0;
    for (mschmd_file* file = header->files; file != nullptr; file = file->next) {
        auto it = files.find(file->filename);
        if (it == files.end())
            continue;
        ++nFound;
        const std::string out = dir.GetNativePath() + "/out";
        ASSERT_EQ(chmd->extract(chmd, file, out.c_str()), MSPACK_ERR_OK) << file->filename;
        std::ifstream in(out, std::ios::binary);
        const std::string read((std::istreambuf_iterator<char>(in)), {});
        EXPECT_TRUE(read == it->second) << "libmspack differs: " << file->filename;
    }
    EXPECT_EQ(nFound, static_cast<int>(files.size()));
    chmd->close(chmd, header);
    mspack_destroy_chm_decompressor(chmd);
}

std::string RandomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Text of words from a small vocabulary: matches of every length and offset,
// many of them running up to a frame's end.
std::string WordText(std::size_t n, unsigned seed)
{
    static const char* words[] = {"class ",   "wxWindow", "::",   "GetSize() ", "<p>",
                                  "</p>\r\n", "const ",   "int ", "返回",       "窗口",
                                  "句柄",     "&amp;",    "\t"};
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < n)
        text += words[random() % std::size(words)];
    text.resize(n);
    return text;
}

} // namespace

TEST(ChmWriterTest, EveryReaderGetsEveryFileBack)
{
    const std::size_t interval =
        std::size_t{CLzxCompressor::RESET_FRAMES} * CLzxCompressor::FRAME_SIZE;
    struct SCase
    {
        const char* what;
        Files files;
    } cases[] = {
        {"one small page", {{"/index.htm", "<html>hello</html>"}}},
        {"an empty file among others", {{"/a.htm", ""}, {"/b.htm", "b"}}},
        {"incompressible bytes over several resets",
         {{"/r.bin", RandomBytes(3 * interval + 5, 1)}}},
        {"text over several resets", {{"/t.htm", WordText(5 * interval + 77, 2)}}},
        {"long runs of one byte",
         {{"/z.bin", std::string(interval + 3, '\0')}, {"/y.bin", std::string(70000, 'y')}}},
        {"files ending on a frame and on a reset",
         {{"/f1", WordText(CLzxCompressor::FRAME_SIZE, 3)},
          {"/f2", WordText(interval - CLzxCompressor::FRAME_SIZE, 4)},
          {"/f3", WordText(10, 5)}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectReadersAgree(WriteBook(c.files), c.files);
    }
}

TEST(ChmWriterTest, ManyFilesWithChineseNamesFillSeveralChunks)
{
    Files files;
    for (int i = 0; i < 600; ++i)
        files["/第" + std::to_string(i) + "章/页面" + std::to_string(i) + ".htm"] =
            "<p>" + std::to_string(i) + " 压缩</p>";
    files["/#SYSTEM"] = RandomBytes(100, 7);
    const std::string book = WriteBook(files);
    CChmContainer container;
    std::string strError;
    ASSERT_TRUE(container.Load(book, strError)) << strError;
    EXPECT_GT(container.GetLayout().nDirectoryLength, 0x54u + 2 * 0x1000u);
    ExpectReadersAgree(book, files);
}

TEST(ChmWriterTest, SameBytesWhateverTheThreads)
{
    const std::size_t interval =
        std::size_t{CLzxCompressor::RESET_FRAMES} * CLzxCompressor::FRAME_SIZE;
    const Files files = {{"/a.htm", WordText(7 * interval + 1000, 9)},
                         {"/b.bin", RandomBytes(interval, 3)}};
    const std::string one = WriteBook(files, 1);
    EXPECT_TRUE(one == WriteBook(files, 3));
    EXPECT_TRUE(one == WriteBook(files, 16));
}

TEST(ChmWriterTest, TextIsCompressed)
{
    const Files files = {{"/t.htm", WordText(1 << 20, 11)}};
    EXPECT_LT(WriteBook(files).size(), (std::size_t{1} << 20) / 3);
}

TEST(ChmWriterTest, RefusesANameGivenTwice)
{
    CChmWriter writer;
    writer.Add("/Index.htm", "a");
    writer.Add("/index.htm", "b");
    std::string book, strError;
    EXPECT_FALSE(writer.Write(book, strError));
    EXPECT_NE(strError.find("/index.htm"), std::string::npos);
}

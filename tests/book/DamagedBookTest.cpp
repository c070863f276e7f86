#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "book/BookTexts.h"
#include "book/ChmContainer.h"
#include "book/ChmHelpBook.h"
#include "platform/CodePage.h"

// Damaged copies of the fixture book, made here: cut at many lengths, one
// byte of the directory or of the reset table flipped. A copy is either
// refused as damaged, or opens with every page it names read as it was, or
// says what is damaged: an empty contents, a page missing or a page whose
// bytes may not be its own never pass as a whole book.
namespace {

const std::string kFixtureBook = QUILLMATE_TEST_DATA_DIR "/helpbook/Book.chm";

std::uint32_t Get32(const std::string& b, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return value;
}

class DamagedBookTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::ifstream in(kFixtureBook, std::ios::binary);
        m_good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        CChmHelpBook book;
        std::string error;
        ASSERT_TRUE(book.OpenBytes(m_good, error)) << error;
        // A whole book has nothing to say.
        ASSERT_TRUE(book.GetDamage().empty()) << Gb2312ToUtf8Lossy(book.GetDamage().front());
        ASSERT_FALSE(book.GetContents().empty());
        m_pages[book.GetDefaultTopic()];
        auto walk = [this](const std::vector<CSitemapEntry>& entries, auto& self) -> void {
            for (const CSitemapEntry& entry : entries) {
                for (const std::string& local : entry.m_vecLocal)
                    m_pages[CHelpBook::NormalizePath(local.substr(0, local.find('#')))];
                self(entry.m_children, self);
            }
        };
        walk(book.GetContents(), walk);
        walk(book.GetIndex(), walk);
        for (auto& [path, bytes] : m_pages)
            ASSERT_TRUE(book.ReadPage(path, bytes)) << path;
        m_layout = book.GetContainer().GetLayout();
        m_nChunks = Get32(m_good, m_layout.nDirectoryOffset + 0x2C);
        for (const SChmEntry& entry : book.GetContainer().GetEntries()) {
            if (entry.strName.find("ResetTable") != std::string::npos) {
                m_nResetTable = m_layout.nContentOffset + entry.nOffset;
                m_nResetTableLength = entry.nLength;
            }
        }
        ASSERT_GT(m_nResetTableLength, 0u);
    }

    // The damage of `bytes` shows: refused, or said, or harmless.
    void ExpectNothingSilent(const std::string& bytes, const std::string& what)
    {
        CChmHelpBook book;
        std::string error;
        if (!book.OpenBytes(bytes, error)) {
            EXPECT_TRUE(error == TXT_HELPBOOK_DAMAGED || error == TXT_HELPBOOK_NOT_CHM)
                << what << ": " << Gb2312ToUtf8Lossy(error);
            return;
        }
        ++m_nOpened;
        const bool bSaid = !book.GetDamage().empty();
        EXPECT_TRUE(!book.GetContents().empty() || bSaid) << what << ": an empty contents";
        for (const auto& [path, good] : m_pages) {
            std::string read;
            if (book.ReadPage(path, read)) {
                EXPECT_TRUE(read == good || book.IsPageSuspect(path))
                    << what << ": " << path << " shows other bytes as its own";
            } else if (!book.HasPage(path)) {
                EXPECT_TRUE(bSaid) << what << ": " << path << " is missing without a word";
            }
            // Held but unreadable: the viewer's pane says so when it is shown.
        }
    }

    std::string m_good;
    std::map<std::string, std::string> m_pages;
    CChmContainer::SLayout m_layout;
    std::uint32_t m_nChunks = 0;
    std::size_t m_nResetTable = 0;
    std::size_t m_nResetTableLength = 0;
    int m_nOpened = 0;
};

} // namespace

TEST_F(DamagedBookTest, CutBooksAreRefusedOrSayWhatIsLost)
{
    for (std::size_t nSize = 0; nSize < m_good.size(); nSize += 97)
        ExpectNothingSilent(m_good.substr(0, nSize), "cut at " + std::to_string(nSize));
}

TEST_F(DamagedBookTest, AFlippedDirectoryByteNeverHidesPagesOrMovesThem)
{
    for (std::uint32_t c = 0; c < m_nChunks; ++c) {
        const std::size_t chunk = m_layout.nDirectoryOffset + 0x54 + c * m_layout.nChunkSize;
        const std::size_t nUsed = m_layout.nChunkSize - Get32(m_good, chunk + 4);
        for (std::size_t at = chunk; at < chunk + nUsed; ++at) {
            for (const unsigned char flip : {0x01, 0x40, 0x80}) {
                std::string bytes = m_good;
                bytes[at] = static_cast<char>(bytes[at] ^ flip);
                ExpectNothingSilent(bytes, "directory byte " + std::to_string(at) + " ^ " +
                                               std::to_string(flip));
            }
        }
    }
    // Most of these still open: what is left of the book stays readable.
    EXPECT_GT(m_nOpened, 0);
}

TEST_F(DamagedBookTest, AFlippedResetTableByteNeverPassesForWhole)
{
    for (std::size_t at = m_nResetTable; at < m_nResetTable + m_nResetTableLength; ++at) {
        for (const unsigned char flip : {0x01, 0x80}) {
            std::string bytes = m_good;
            bytes[at] = static_cast<char>(bytes[at] ^ flip);
            ExpectNothingSilent(bytes, "reset table byte " + std::to_string(at - m_nResetTable) +
                                           " ^ " + std::to_string(flip));
        }
    }
}

// The damage each kind of fault is told by, one book for each.
TEST_F(DamagedBookTest, SaysWhatIsDamaged)
{
    const std::size_t chunk0 = m_layout.nDirectoryOffset + 0x54;
    auto open = [](const std::string& bytes, CChmHelpBook& book) {
        std::string error;
        return book.OpenBytes(bytes, error);
    };
    {
        // A listing chunk's mark gone: its entries are lost, and so the
        // pages the contents name.
        std::string bytes = m_good;
        bytes[chunk0 + 1] = 'X';
        CChmHelpBook book;
        if (open(bytes, book)) {
            ASSERT_FALSE(book.GetDamage().empty());
            EXPECT_EQ(book.GetDamage().front(), TXT_HELPBOOK_LOST_CHUNKS);
        }
    }
    {
        // One page's length one byte short: it and its neighbour (the page
        // after the gap) are suspect, the others are not.
        CChmHelpBook good;
        ASSERT_TRUE(open(m_good, good));
        const SChmEntry* entry = good.GetContainer().Find("/index.htm");
        ASSERT_NE(entry, nullptr);
        std::string encoded;
        for (std::uint64_t n = entry->nLength; n > 0; n >>= 7)
            encoded.insert(encoded.begin(),
                           static_cast<char>((n & 0x7F) | (encoded.empty() ? 0 : 0x80)));
        const std::string name = "/index.htm";
        const std::size_t at = m_good.find(name, chunk0);
        ASSERT_NE(at, std::string::npos);
        std::string bytes = m_good;
        // Name, section, offset, then the length.
        std::size_t length = at + name.size() + 1;
        while (static_cast<unsigned char>(bytes[length]) & 0x80)
            ++length;
        ++length;
        ASSERT_EQ(bytes.substr(length, encoded.size()), encoded);
        bytes[length + encoded.size() - 1] =
            static_cast<char>(bytes[length + encoded.size() - 1] - 1);
        CChmHelpBook book;
        ASSERT_TRUE(open(bytes, book));
        EXPECT_TRUE(book.IsPageSuspect("index.htm"));
        EXPECT_TRUE(book.IsPageSuspect(Utf8ToGb2312WithReferences("指南/guide.htm")));
        EXPECT_FALSE(book.IsPageSuspect("pic.png"));
        ASSERT_FALSE(book.GetDamage().empty());
        EXPECT_NE(Gb2312ToUtf8Lossy(book.GetDamage().back()).find("2 个页面的位置已损坏"),
                  std::string::npos)
            << Gb2312ToUtf8Lossy(book.GetDamage().back());
    }
}

/*
 * Tests how a generated page is guarded against overwriting a user's work. RecordPageTime stores
 * the page's last-write time after it is written, and before the next generation CheckPageFile
 * compares that record with the file on disk and returns a TRACK_ code. The tests set file times
 * explicitly, so no result depends on the clock or on how fast the tests run. GetTrackingText
 * turns the codes into messages.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "TempDir.h"
#include "model/PageTracking.h"

namespace {

// 2023-11-14 22:13:20.123456789 UTC
constexpr std::int64_t kFileNs = 1700000000123456789LL;
// The decision table moves this value by one unit in each direction to test the exact boundary of
// the comparison.
const FileTime kFileTime = FileTimeFromUnixNanoseconds(kFileNs);

class TrackingTest : public ::testing::Test
{
protected:
    // A page file whose last-write time is `ns`.
    void MakePage(std::int64_t ns = kFileNs)
    {
        // The content has to be written before the time is set, since writing updates the
        // last-write time.
        ASSERT_TRUE(WriteFileBytes(m_tmp.Native("page.htm"), "<html></html>\r\n"));
        ASSERT_TRUE(SetFileMtime(m_tmp.Native("page.htm"), ns));
    }

    // The tracking functions take the Model form of a path, while system calls and the file
    // helpers here take the Native form.
    std::string Page() const { return m_tmp.Model("page.htm"); }

    CTempDir m_tmp;
};

// With nothing on disk the answer is TRACK_OK, recorded or not. Without a record, whatever exists
// counts as existing before, and the time passed in is ignored even if it matches. With a record,
// only a file strictly later than it is user-modified; an equal or earlier time passes.
TEST_F(TrackingTest, DecisionTable)
{
    enum class At
    {
        nothing,
        file,
        folder
    };
    const struct
    {
        const char* name;
        At at;
        bool recorded;
        FileTime record;
        int code;
    } rows[] = {
        {"no file, not recorded", At::nothing, false, 0, TRACK_OK},
        {"no file, recorded", At::nothing, true, kFileTime, TRACK_OK},
        {"file, not recorded", At::file, false, 0, TRACK_EXISTED_BEFORE},
        {"file, not recorded, time matches", At::file, false, kFileTime, TRACK_EXISTED_BEFORE},
        {"file later than record", At::file, true, kFileTime - 1, TRACK_USER_MODIFIED},
        {"file much later than record", At::file, true, 0, TRACK_USER_MODIFIED},
        {"file equal to record", At::file, true, kFileTime, TRACK_OK},
        {"file earlier than record", At::file, true, kFileTime + 1, TRACK_OK},
        {"folder, not recorded", At::folder, false, 0, TRACK_EXISTED_BEFORE},
        {"folder, recorded", At::folder, true, kFileTime, TRACK_CANNOT_OPEN},
    };
    for (const auto& row : rows) {
        // A fresh folder for each row keeps one row's file from turning up in the next.
        CTempDir tmp;
        const std::string native = tmp.Native("page.htm");
        if (row.at == At::file) {
            ASSERT_TRUE(WriteFileBytes(native, "page"));
            ASSERT_TRUE(SetFileMtime(native, kFileNs));
        } else if (row.at == At::folder) {
            ASSERT_EQ(::mkdir(native.c_str(), 0777), 0);
            // The folder gets exactly the recorded time, so a check that looked at times alone
            // would wrongly answer TRACK_OK for the recorded row.
            ASSERT_TRUE(SetFileMtime(native, kFileNs));
        }
        EXPECT_EQ(CheckPageFile(row.recorded, row.record, tmp.Model("page.htm")), row.code)
            << row.name;
        // Read-only: the file and its time are left alone.
        if (row.at == At::file) {
            EXPECT_EQ(ReadFileBytes(native), "page") << row.name;
            FileTime after = 0;
            ASSERT_TRUE(GetLastWriteTime(tmp.Model("page.htm"), after));
            EXPECT_EQ(after, kFileTime) << row.name;
        }
    }
}

TEST_F(TrackingTest, UnreadableFileCannotBeOpened)
{
    // The superuser can open a file whatever its mode, so the expected failure would not occur.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    MakePage();
    ASSERT_EQ(::chmod(m_tmp.Native("page.htm").c_str(), 0), 0);
    EXPECT_EQ(CheckPageFile(true, kFileTime, Page()), TRACK_CANNOT_OPEN);
    // An arbitrary nonzero value, to show that a failed call leaves the caller's record alone.
    // Overwriting it would lose the time needed for the next check.
    FileTime time = 7;
    EXPECT_EQ(RecordPageTime(time, Page()), TRACK_CANNOT_OPEN);
    EXPECT_EQ(time, 7U);
}

// The time moves from .123456789 to .123456889 within one second. Comparing whole seconds would
// call these equal and let the edit be overwritten.
TEST_F(TrackingTest, EditWithinTheSameSecondIsSeen)
{
    MakePage(kFileNs);
    FileTime record = 0;
    ASSERT_EQ(RecordPageTime(record, Page()), TRACK_OK);
    // The author saves 100 ns later.
    ASSERT_TRUE(SetFileMtime(m_tmp.Native("page.htm"), kFileNs + 100));
    EXPECT_EQ(CheckPageFile(true, record, Page()), TRACK_USER_MODIFIED);
}

TEST_F(TrackingTest, RecordPageTimeReadsTheFileTime)
{
    MakePage();
    FileTime record = 0;
    EXPECT_EQ(RecordPageTime(record, Page()), TRACK_OK);
    EXPECT_EQ(record, kFileTime);

    // Carried through both failing calls, a missing file and a folder, and expected to keep its
    // value after each.
    FileTime untouched = 99;
    EXPECT_EQ(RecordPageTime(untouched, m_tmp.Model("missing.htm")), TRACK_CANNOT_OPEN);
    EXPECT_EQ(untouched, 99U);
    ASSERT_EQ(::mkdir(m_tmp.Native("folder.htm").c_str(), 0777), 0);
    EXPECT_EQ(RecordPageTime(untouched, m_tmp.Model("folder.htm")), TRACK_CANNOT_OPEN);
    EXPECT_EQ(untouched, 99U);
}

TEST_F(TrackingTest, GenerationCycle)
{
    // First generation: nothing there.
    EXPECT_EQ(CheckPageFile(false, 0, Page()), TRACK_OK);
    MakePage(kFileNs);
    FileTime record = 0;
    ASSERT_EQ(RecordPageTime(record, Page()), TRACK_OK);

    // Generated again at once: the page is overwritten and stamped anew.
    EXPECT_EQ(CheckPageFile(true, record, Page()), TRACK_OK);
    MakePage(kFileNs + 5000000000LL);
    // Recording again is essential after every write. With the old record, the page stamped 5
    // seconds later would be reported as TRACK_USER_MODIFIED although no one had touched it.
    ASSERT_EQ(RecordPageTime(record, Page()), TRACK_OK);

    // The author edits it, then deletes it.
    ASSERT_TRUE(SetFileMtime(m_tmp.Native("page.htm"), kFileNs + 9000000000LL));
    // The file is now at +9 seconds and the record at +5, so the edit is seen. Once the file is
    // deleted there is nothing left to protect, and the same record gives TRACK_OK.
    EXPECT_EQ(CheckPageFile(true, record, Page()), TRACK_USER_MODIFIED);
    ASSERT_EQ(::unlink(m_tmp.Native("page.htm").c_str()), 0);
    EXPECT_EQ(CheckPageFile(true, record, Page()), TRACK_OK);
}

TEST(Tracking, Texts)
{
    // 在 Quillmate 首次产生此文件之前就已经存在。 文件被用户修改。 无法打开文件。
    // 无法得到文件时间。 未知错误。
    const std::pair<int, const char*> cases[] = {
        {0, "OK"},
        {1, "\xD4\xDA Quillmate \xCA\xD7\xB4\xCE\xB2\xFA\xC9\xFA\xB4\xCB\xCE\xC4\xBC\xFE\xD6\xAE"
            "\xC7\xB0\xBE\xCD\xD2\xD1\xBE\xAD\xB4\xE6\xD4\xDA\xA1\xA3"},
        {2, "\xCE\xC4\xBC\xFE\xB1\xBB\xD3\xC3\xBB\xA7\xD0\xDE\xB8\xC4\xA1\xA3"},
        {3, "\xCE\xDE\xB7\xA8\xB4\xF2\xBF\xAA\xCE\xC4\xBC\xFE\xA1\xA3"},
        {4, "\xCE\xDE\xB7\xA8\xB5\xC3\xB5\xBD\xCE\xC4\xBC\xFE\xCA\xB1\xBC\xE4\xA1\xA3"},
        {5, "\xCE\xB4\xD6\xAA\xB4\xED\xCE\xF3\xA1\xA3"},
        {-1, "\xCE\xB4\xD6\xAA\xB4\xED\xCE\xF3\xA1\xA3"},
    };
    // Both 5, just past the codes that have their own text, and -1 must give the fallback text, so
    // the function has to accept values outside its range.
    for (const auto& [code, text] : cases)
        EXPECT_STREQ(GetTrackingText(code), text) << code;
}

} // namespace

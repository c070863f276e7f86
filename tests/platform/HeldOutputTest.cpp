#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/HeldOutput.h"
#include "platform/LogSink.h"
#include "platform/UnrepeatedOutput.h"

namespace {

// A sink that records what it is given, as a build's output recorder does:
// Position counts the bytes kept, DropFrom forgets whole lines.
class CRecordingSink : public ILogSink, public CUnrepeatedOutput::IRecorder
{
public:
    void AppendLog(std::string_view text) override { Keep("L:", text); }
    void ShowLog() override {}
    void AppendGenerateDoc(std::string_view text) override { Keep("G:", text); }
    void ClearShowGenerateDoc() override {}
    std::size_t Position() const override { return m_nKept; }
    void DropFrom(std::size_t position) override
    {
        while (!m_sizes.empty() && m_nKept - m_sizes.back() >= position) {
            m_nKept -= m_sizes.back();
            m_sizes.pop_back();
            m_kept.pop_back();
        }
    }

    std::vector<std::string> m_shown;
    std::vector<std::string> m_kept;

private:
    void Keep(const char* pane, std::string_view text)
    {
        m_shown.push_back(pane + std::string(text));
        m_kept.push_back(pane + std::string(text));
        m_sizes.push_back(text.size());
        m_nKept += text.size();
    }
    std::vector<std::size_t> m_sizes;
    std::size_t m_nKept = 0;
};

class HeldOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pPrevious = SetLogSink(&m_sink);
        m_held.SetRecorder(&m_sink);
    }
    void TearDown() override { SetLogSink(m_pPrevious); }

    CRecordingSink m_sink;
    CHeldOutput m_held;
    ILogSink* m_pPrevious = nullptr;
};

// What is logged after a point waits for it; what passing it logs comes out
// at its place, before what waited behind it; with no point left, nothing
// waits, and the sink that was there is put back.
TEST_F(HeldOutputTest, LinesComeOutInTheOrderOfTheirPoints)
{
    LogText("a");
    m_held.AddPoint();
    GenerateDocText("b");
    m_held.AddPoint();
    LogText("c");
    EXPECT_EQ(m_sink.m_shown, std::vector<std::string>({"L:a\r\n"}));
    m_held.PassPoint([] { GenerateDocText("x"); });
    m_held.PassPoint([] { GenerateDocText("y"); });
    LogText("d");
    EXPECT_EQ(m_sink.m_shown, std::vector<std::string>({"L:a\r\n", "G:x\r\n", "G:b\r\n", "G:y\r\n",
                                                        "L:c\r\n", "L:d\r\n"}));
    m_held.Uninstall();
    EXPECT_EQ(GetLogSink(), &m_sink);
}

// A page's scope of unrepeated output drops from the record what making the
// page printed and nothing else, whether the page's outcome comes while
// other pages' lines wait behind it (taken at its point) or at once while
// earlier pages are still open (its lines held).
TEST_F(HeldOutputTest, AConfirmedScopeDropsOnlyItsOwnLinesFromTheRecord)
{
    // Page 1 is open; page 2 warns and is open; page 3 is made at once.
    m_held.AddPoint();
    auto second = std::make_shared<CUnrepeatedOutput>(m_held.GetRecorder());
    GenerateDocText("warning of page 2");
    m_held.AddPoint();
    GenerateDocText("Generating page 3");
    {
        CUnrepeatedOutput third(m_held.GetRecorder());
        GenerateDocText("warning of page 3");
        third.Confirm();
    }
    GenerateDocText("Generating page 4");
    m_held.PassPoint([] {});
    m_held.PassPoint([&] {
        second->Confirm();
        second.reset();
    });
    EXPECT_EQ(m_sink.m_shown,
              std::vector<std::string>({"G:warning of page 2\r\n", "G:Generating page 3\r\n",
                                        "G:warning of page 3\r\n", "G:Generating page 4\r\n"}));
    EXPECT_EQ(m_sink.m_kept,
              std::vector<std::string>({"G:Generating page 3\r\n", "G:Generating page 4\r\n"}));
}

// Scopes that end in the order of their points each drop their own lines and
// nothing else: not when one before them dropped its lines after they were
// opened, nor when one before them added a line at its place (a failure)
// ahead of lines already held.
TEST_F(HeldOutputTest, ScopesEndingAtTheirPointsDropOnlyTheirOwnLines)
{
    std::vector<std::shared_ptr<CUnrepeatedOutput>> scopes;
    for (const char* page : {"1", "2", "3"}) {
        GenerateDocText(std::string("Generating ") + page);
        scopes.push_back(std::make_shared<CUnrepeatedOutput>(m_held.GetRecorder()));
        GenerateDocText(std::string("warning of page ") + page);
        m_held.AddPoint();
    }
    for (std::size_t i = 0; i < scopes.size(); ++i) {
        m_held.PassPoint([&] {
            // Page 1 cannot be written: its lines stay, and a line says why.
            if (i == 0)
                GenerateDocText("page 1 failed");
            else
                scopes[i]->Confirm();
            scopes[i].reset();
        });
    }
    EXPECT_EQ(m_sink.m_shown.size(), 7u);
    EXPECT_EQ(m_sink.m_kept,
              std::vector<std::string>({"G:Generating 1\r\n", "G:warning of page 1\r\n",
                                        "G:page 1 failed\r\n", "G:Generating 2\r\n",
                                        "G:Generating 3\r\n"}));
}

} // namespace

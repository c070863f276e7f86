#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProjectFixture.h"
#include "build/BuildOperation.h"
#include "build/OutputRecorder.h"
#include "platform/RunContext.h"
#include "project/BuildMark.h"
#include "project/ProjectLock.h"

namespace {

// Every report as one line: its kind and its text, or the step reached.
class CReportLines : public IBuildReport
{
public:
    void AppendLog(std::string_view text) override { m_lines.push_back("log " + Line(text)); }
    void ShowLog() override {}
    void AppendGenerateDoc(std::string_view text) override
    {
        m_lines.push_back("doc " + Line(text));
    }
    void ClearShowGenerateDoc() override {}
    void Error(std::string_view gbMessage) override
    {
        m_lines.push_back("error " + std::string(gbMessage));
    }
    void OnStep(EStep step, CRunContext&) override { m_steps.push_back(step); }

    std::vector<std::string> m_lines;
    std::vector<EStep> m_steps;

private:
    static std::string Line(std::string_view text)
    {
        if (text.ends_with("\r\n"))
            text.remove_suffix(2);
        return std::string(text);
    }
};

// What a run reports is kept for the run with nothing to do, less what a
// confirmed unrepeated scope reported (a page made), and comes back in its
// order and kinds, also through the mark's bytes.
TEST(OutputRecorderTest, KeepsWhatARunWithNothingToDoReportsAgain)
{
    CReportLines live;
    CRunContext run;
    std::vector<CBuildMark::SChunk> kept;
    {
        COutputRecorder recorder(live, run);
        recorder.InstallAsLogSink();
        LogText("start");
        {
            CUnrepeatedOutput made(run.GetRecorder());
            GenerateDocText("page made");
            LogText("page written");
            made.Confirm();
        }
        {
            CUnrepeatedOutput kept(run.GetRecorder());
            GenerateDocText("page changed by its author");
        }
        recorder.Error("cannot save");
        kept = recorder.Take();
    }
    EXPECT_EQ(GetLogSink(), nullptr);
    EXPECT_EQ(run.GetRecorder(), nullptr);
    const std::vector<std::string> all = {"log start", "doc page made", "log page written",
                                          "doc page changed by its author", "error cannot save"};
    EXPECT_EQ(live.m_lines, all);

    CBuildMark mark;
    mark.m_output = kept;
    CBuildMark decoded;
    ASSERT_TRUE(CBuildMark::Decode(mark.Encode(), decoded));
    CReportLines replayed;
    COutputRecorder::Replay(decoded.m_output, replayed);
    EXPECT_EQ(replayed.m_lines,
              (std::vector<std::string>{"log start", "doc page changed by its author",
                                        "error cannot save"}));
}

class BuildOperationTest : public CProjectTest
{
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        std::unique_ptr<CQuillmateDoc> doc = NewProject("Demo");
        AddChapter(doc->GetRoot(), "Guide");
        std::string error;
        ASSERT_TRUE(doc->DoFileSave(error)) << error;
        m_project = doc->GetProjectFilePath();
    }

    std::string m_project;
};

TEST_F(BuildOperationTest, ABuildTellsItsStepsAndSaves)
{
    CReportLines report;
    EXPECT_TRUE(CBuildOperation(report).Build(m_project, false));
    EXPECT_EQ(report.m_steps, (std::vector<IBuildReport::EStep>{IBuildReport::STEP_IMPORT,
                                                                IBuildReport::STEP_GENERATE,
                                                                IBuildReport::STEP_HELP_FILES}));
    EXPECT_TRUE(std::filesystem::exists(m_temp.Native("Demo/DocFiles/Demo.hhp")));
    // The operation's sink is gone with it.
    EXPECT_EQ(GetLogSink(), &m_log);
}

// The compile's step ends however the compile ends: the command line's
// interrupt handling and the desktop's progress end with it.
TEST_F(BuildOperationTest, ACompileThatFailsStillEndsItsStep)
{
    ASSERT_TRUE(WriteFileBytes(m_temp.Native("Demo/DocFiles"), "a file, not a folder"));
    CReportLines report;
    EXPECT_FALSE(CBuildOperation(report).Compile(m_project));
    EXPECT_EQ(report.m_steps, (std::vector<IBuildReport::EStep>{IBuildReport::STEP_COMPILE,
                                                                IBuildReport::STEP_DONE}));
}

TEST_F(BuildOperationTest, ALockedProjectIsNeitherBuiltNorCompiled)
{
    const std::string before = ReadFileBytes(m_temp.Native("Demo/Demo.qmp"));
    CProjectLock held;
    ASSERT_EQ(held.Acquire(m_project), CProjectLock::acquired);
    for (bool bBuild : {true, false}) {
        CReportLines report;
        CBuildOperation operation(report);
        EXPECT_FALSE(bBuild ? operation.Build(m_project, true) : operation.Compile(m_project));
        ASSERT_EQ(report.m_lines.size(), 1u);
        EXPECT_EQ(report.m_lines[0].rfind("error ", 0), 0u);
        EXPECT_NE(report.m_lines[0].find(m_temp.Native("Demo")), std::string::npos)
            << report.m_lines[0];
        EXPECT_TRUE(report.m_steps.empty());
    }
    EXPECT_EQ(ReadFileBytes(m_temp.Native("Demo/Demo.qmp")), before);
}

} // namespace

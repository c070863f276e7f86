/*
 * Checks which document counts as current while documents are made current, forgotten and
 * destroyed. The result is that of a list in order of use: the last entry is current, GetLocalOpt
 * follows it, and a destroyed document drops out. This state is shared by the whole process, so
 * each test has to leave no document behind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "project/CurrentProject.h"
#include "project/ProjSetting.h"
#include "project/QuillmateDoc.h"

TEST(CurrentProject, DocumentationFolderIsBelowTheProjectFolder)
{
    CProjSetting setting;
    setting.m_strProjectDir = "C:\\Docs\\Demo\\";
    EXPECT_EQ(setting.GetDocFilesFolder(), "C:\\Docs\\Demo\\DocFiles\\");
}

TEST(CurrentProject, NoneBeforeAProjectIsMadeCurrent)
{
    CQuillmateDoc doc; // constructed, never created or opened
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_EQ(GetLocalOpt(), nullptr);
}

TEST(CurrentProject, FallsBackToTheEarlierDocumentWhenTheCurrentGoes)
{
    auto first = std::make_unique<CQuillmateDoc>();
    auto second = std::make_unique<CQuillmateDoc>();
    MakeCurrentDoc(first.get());
    MakeCurrentDoc(second.get());
    EXPECT_EQ(GetCurrentDoc(), second.get());
    EXPECT_EQ(GetLocalOpt(), &second->m_localOpt);

    second.reset();
    EXPECT_EQ(GetCurrentDoc(), first.get());
    EXPECT_EQ(GetLocalOpt(), &first->m_localOpt);

    first.reset();
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_EQ(GetLocalOpt(), nullptr);
}

TEST(CurrentProject, DestroyingAnEarlierDocumentKeepsTheCurrentOne)
{
    auto first = std::make_unique<CQuillmateDoc>();
    auto second = std::make_unique<CQuillmateDoc>();
    MakeCurrentDoc(first.get());
    MakeCurrentDoc(second.get());
    // Removes an entry that is not the last; if it stayed, the later second.reset() would fall
    // back to a destroyed document.
    first.reset();
    EXPECT_EQ(GetCurrentDoc(), second.get());
    second.reset();
    EXPECT_EQ(GetCurrentDoc(), nullptr);
}

TEST(CurrentProject, MakingADocumentCurrentAgainPutsItLast)
{
    CQuillmateDoc first;
    {
        CQuillmateDoc second;
        MakeCurrentDoc(&first);
        MakeCurrentDoc(&second);
        // The order is now second, first, so forgetting first makes second current.
        MakeCurrentDoc(&first);
        EXPECT_EQ(GetCurrentDoc(), &first);
        ForgetDoc(&first);
        EXPECT_EQ(GetCurrentDoc(), &second);
        MakeCurrentDoc(&first);
    }
    EXPECT_EQ(GetCurrentDoc(), &first);
}

/*
 * Checks the shared record of open documents, in which the document made current last answers for
 * GetCurrentDoc and GetLocalOpt. ForgetDoc takes a document out wherever it stands, and the one
 * before it takes over when the last goes. Each test that registers documents also forgets them,
 * so the record is empty again before the next test.
 */
#include <gtest/gtest.h>

#include "CurrentProject.h"
#include "project/QuillmateDoc.h"

TEST(CurrentProject, NoneBeforeAProjectIsMadeCurrent)
{
    CQuillmateDoc doc; // constructed, never created or opened
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_EQ(GetLocalOpt(), nullptr);
}

TEST(CurrentProject, FallsBackToTheEarlierDocumentWhenTheCurrentGoes)
{
    CQuillmateDoc first;
    CQuillmateDoc second;
    MakeCurrentDoc(&first);
    MakeCurrentDoc(&second);
    EXPECT_EQ(GetCurrentDoc(), &second);
    EXPECT_EQ(GetLocalOpt(), &second.m_localOpt);

    ForgetDoc(&second);
    EXPECT_EQ(GetCurrentDoc(), &first);
    EXPECT_EQ(GetLocalOpt(), &first.m_localOpt);

    ForgetDoc(&first);
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_EQ(GetLocalOpt(), nullptr);
}

TEST(CurrentProject, ForgettingAnEarlierDocumentKeepsTheCurrentOne)
{
    CQuillmateDoc first;
    CQuillmateDoc second;
    MakeCurrentDoc(&first);
    MakeCurrentDoc(&second);
    ForgetDoc(&first);
    EXPECT_EQ(GetCurrentDoc(), &second);
    ForgetDoc(&second);
    EXPECT_EQ(GetCurrentDoc(), nullptr);
}

TEST(CurrentProject, MakingADocumentCurrentAgainPutsItLast)
{
    CQuillmateDoc first;
    CQuillmateDoc second;
    MakeCurrentDoc(&first);
    MakeCurrentDoc(&second);
    // The order changes from first, second to second, first. One ForgetDoc(&first) must then be
    // enough to bring second back.
    MakeCurrentDoc(&first);
    EXPECT_EQ(GetCurrentDoc(), &first);
    ForgetDoc(&first);
    EXPECT_EQ(GetCurrentDoc(), &second);
    MakeCurrentDoc(&first);
    ForgetDoc(&second);
    EXPECT_EQ(GetCurrentDoc(), &first);
    ForgetDoc(&first);
}

#pragma once

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "platform/CodePage.h"
#include "platform/TextTwin.h"

// Every text of a table says what its UTF-8 twin says: its GB2312 bytes
// decode to exactly the twin, and the twin encodes back to exactly the bytes
// the core writes (so no byte of the text is lost or replaced on the way).
// No name is listed twice.
inline void ExpectTwinsAgree(std::span<const CTextTwin> texts)
{
    ASSERT_FALSE(texts.empty());
    std::set<std::string> names;
    for (const CTextTwin& text : texts) {
        SCOPED_TRACE(text.m_pszName);
        EXPECT_TRUE(names.insert(text.m_pszName).second) << "listed twice";

        std::string utf8;
        EXPECT_TRUE(Gb2312ToUtf8(text.m_pszGb, utf8)) << "not GB2312";
        EXPECT_EQ(utf8, text.m_pszUtf8);

        std::string gb;
        EXPECT_TRUE(Utf8ToGb2312(text.m_pszUtf8, gb)) << "twin has no GB2312 form";
        EXPECT_EQ(gb, text.m_pszGb);
    }
}

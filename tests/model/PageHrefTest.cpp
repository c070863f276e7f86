#include <gtest/gtest.h>

#include "model/PageHref.h"

namespace {

TEST(PageHrefTest, LinksRelativeToTheEditedPage)
{
    const struct
    {
        const char* from;
        const char* to;
        const char* href;
    } cases[] = {
        {"D:\\Doc\\Guide\\index.htm", "D:\\Doc\\Guide\\Start.htm", "Start.htm"},
        {"D:\\Doc\\Guide\\CFoo\\index.htm", "D:\\Doc\\Guide\\index.htm", "../index.htm"},
        {"D:\\Doc\\index.htm", "D:\\Doc\\Guide\\CFoo\\Bar.htm", "Guide/CFoo/Bar.htm"},
        {"D:\\Doc\\A\\B\\x.htm", "D:\\Doc\\C\\y.htm", "../../C/y.htm"},
        // A folder named like the start of another is not shared.
        {"D:\\Doc\\Gui\\x.htm", "D:\\Doc\\Guide\\y.htm", "../Guide/y.htm"},
        {"D:\\Doc\\x.htm", "D:\\Doc\\x.htm", "x.htm"},
        {"D:\\Doc\\x.htm", "D:\\Doc\\My Page #2.htm", "My%20Page%20%232.htm"},
        {"D:\\Doc\\x.htm", "D:\\Doc\\a&b \"c\".htm", "a&amp;b%20%22c%22.htm"},
        {"D:\\Doc\\x.htm", "D:\\Doc\\100%?.htm", "100%25%3F.htm"},
        // GB2312 names stay bytes, as generated links keep them.
        {"D:\\Doc\\x.htm", "D:\\Doc\\\xD6\xD0\xCE\xC4.htm", "\xD6\xD0\xCE\xC4.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPageHref::Between(c.from, c.to), c.href) << c.from << " -> " << c.to;
}

} // namespace

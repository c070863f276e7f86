#include <gtest/gtest.h>
#include <locale.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/CodePage.h"
#include "platform/SystemText.h"

namespace {

// Sets the C locale for one test and puts the one before back.
class CScopedLocale
{
public:
    explicit CScopedLocale(const char* name)
        : m_strBefore(setlocale(LC_ALL, nullptr)), m_bSet(setlocale(LC_ALL, name) != nullptr)
    {
    }
    ~CScopedLocale() { setlocale(LC_ALL, m_strBefore.c_str()); }
    bool IsSet() const { return m_bSet; }

private:
    std::string m_strBefore;
    bool m_bSet;
};

} // namespace

// The system's reason reaches a GB2312 message whole, in the language of the
// locale it comes in. Locales the machine lacks are left out (CI makes
// zh_CN.UTF-8 and zh_CN.GBK and runs the tests with LOCPATH pointing there).
TEST(SystemText, ReasonsComeInTheLocalesLanguageAsGb2312)
{
    // The reason for EEXIST: fixed English under C; under the Chinese
    // locales whatever the system says, from UTF-8 or from GBK bytes (which
    // are GB2312's for these characters).
    enum EFrom
    {
        ENGLISH,
        FROM_UTF8,
        FROM_GBK,
    };
    const std::pair<const char*, EFrom> cases[] = {
        {"C.UTF-8", ENGLISH},
        {"C", ENGLISH},
        {"zh_CN.UTF-8", FROM_UTF8},
        {"zh_CN.GBK", FROM_GBK},
    };
    for (const auto& [name, from] : cases) {
        CScopedLocale locale(name);
        if (!locale.IsSet())
            continue;
        const std::string system = std::strerror(EEXIST);
        const std::string gb = SystemErrorText(EEXIST);
        std::string utf8;
        ASSERT_TRUE(Gb2312ToUtf8(gb, utf8)) << name;
        if (from == ENGLISH)
            EXPECT_EQ(utf8, "File exists") << name;
        else if (from == FROM_UTF8)
            EXPECT_EQ(utf8, system) << name;
        else
            EXPECT_EQ(gb, system) << name;
    }
}

TEST(SystemText, TextGb2312CannotHoldIsRefused)
{
    CScopedLocale locale("C.UTF-8");
    if (!locale.IsSet())
        GTEST_SKIP() << "no C.UTF-8";
    std::string out = "kept";
    EXPECT_FALSE(LocaleTextToGb2312("caf\xC3\xA9 \xE2\x82\xAC", out));
    EXPECT_FALSE(LocaleTextToGb2312("\xFF\xFE", out));
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(LocaleTextToGb2312("\xE4\xB8\xAD", out));
    EXPECT_EQ(out, "\xD6\xD0");
}

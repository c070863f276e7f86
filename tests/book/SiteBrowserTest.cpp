// The site in a real browser: headless Chromium opens it from file://, runs
// its script and hands back the page as the script left it (--dump-dom after
// a virtual-time budget, so every script the page loads has run).
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "LogRecorder.h"
#include "SiteBook.h"
#include "book/SiteWriter.h"

namespace {

namespace fs = std::filesystem;

// Debian's chromium, or the one QUILLMATE_CHROMIUM names; empty when there
// is none.
std::string FindChromium()
{
    if (const char* chosen = std::getenv("QUILLMATE_CHROMIUM"))
        return access(chosen, X_OK) == 0 ? chosen : "";
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        for (const char* name : {"chromium", "chromium-browser"}) {
            const std::string candidate = folder + "/" + name;
            if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
    }
    return {};
}

std::string Quote(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class SiteBrowserTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_strChromium = FindChromium();
        if (m_strChromium.empty())
            GTEST_SKIP() << "chromium is not installed";
        CLogRecorder log;
        ILogSink* previous = SetLogSink(&log);
        ASSERT_TRUE(CSiteWriter::Write(m_book.Book(), m_book.Site()).bOk);
        SetLogSink(previous);
    }

    std::string Url(const std::string& path) const { return "file://" + m_book.Site(path); }

    // Chromium's output for `args`, standard error dropped.
    std::string RunChromium(const std::string& args) const
    {
        const std::string command = Quote(m_strChromium) +
                                    " --headless --no-sandbox --disable-gpu --no-first-run "
                                    "--user-data-dir=" +
                                    Quote(m_book.Dir().Native("profile")) + " " + args +
                                    " 2>/dev/null";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            std::array<char, 65536> buffer;
            std::size_t n;
            while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
                out.append(buffer.data(), n);
            pclose(pipe);
        }
        return out;
    }

    // The page at `url` once its scripts have run.
    std::string Dom(const std::string& url) const
    {
        return RunChromium("--virtual-time-budget=10000 --dump-dom " + Quote(url));
    }

    // The search results of `query`, as the result titles in order.
    std::vector<std::string> Results(const std::string& query, std::string* pDom = nullptr) const
    {
        const std::string dom = Dom(Url("index.html") + "?q=" + query);
        if (pDom)
            *pDom = dom;
        std::vector<std::string> titles;
        const std::size_t start = dom.find("id=\"search-results\"");
        if (start == std::string::npos)
            return {"(no search-results element)"};
        const std::regex link("<li><a href=\"([^\"]*)\">(.*?)</a>");
        const std::string rest = dom.substr(start);
        for (auto it = std::sregex_iterator(rest.begin(), rest.end(), link);
             it != std::sregex_iterator(); ++it)
            titles.push_back(std::regex_replace((*it)[2].str(), std::regex("</?mark>"), "") + " " +
                             (*it)[1].str());
        return titles;
    }

    CSiteBook m_book;
    std::string m_strChromium;
};

TEST_F(SiteBrowserTest, HomeOpensTheDefaultTopicAndTheTreeLeadsOn)
{
    const std::string home = Dom(Url("index.html"));
    // The default topic, in the frame, its entry current and its branch open.
    EXPECT_NE(home.find("本手册说明窗口类。"), std::string::npos) << home;
    EXPECT_NE(home.find("role=\"tree\""), std::string::npos);
    EXPECT_TRUE(std::regex_search(
        home, std::regex("role=\"treeitem\" aria-level=\"1\"[^>]*aria-expanded=\"true\"[^>]*"
                         "class=\"qm-current\" aria-current=\"page\"")))
        << home;

    // Follow the tree's link to a class page: there the class is current.
    std::smatch found;
    ASSERT_TRUE(std::regex_search(home, found, std::regex("<a href=\"([^\"]*CWindow/index.htm)\"")))
        << home;
    const std::string page = Dom(Url(found[1].str()));
    EXPECT_NE(page.find("<p>A window.</p>"), std::string::npos) << page;
    EXPECT_TRUE(std::regex_search(
        page, std::regex("aria-current=\"page\"[^>]*><div class=\"qm-row\"><span "
                         "class=\"qm-twist\" aria-hidden=\"true\"></span><a href=\"[^\"]*\" "
                         "tabindex=\"-1\">CWindow</a>")))
        << page;
    // Breadcrumb and the neighbours in contents order.
    EXPECT_NE(page.find("<a rel=\"prev\" href=\"../指南/guide.htm\">‹ 指南</a>"),
              std::string::npos);
    EXPECT_NE(page.find("<a rel=\"next\" href=\"../CWindow/GetLabel.htm\">GetLabel ›</a>"),
              std::string::npos);
}

TEST_F(SiteBrowserTest, SearchFindsChineseIdentifiersAndTheirParts)
{
    std::string dom;
    const std::vector<std::string> chinese = Results("窗口标题", &dom);
    EXPECT_EQ(chinese, (std::vector<std::string>{"使用指南 指南/guide.htm"}));
    EXPECT_NE(dom.find("<mark>窗口</mark>"), std::string::npos) << dom;
    // Both pages with the word; equal weights keep the order of the paths.
    EXPECT_EQ(Results("窗口"),
              (std::vector<std::string>{"概述 index.htm", "使用指南 指南/guide.htm"}));
    EXPECT_EQ(Results("deflateBound"),
              (std::vector<std::string>{"CWindow::GetLabel CWindow/GetLabel.htm"}));
    EXPECT_EQ(Results("bound"),
              (std::vector<std::string>{"CWindow::GetLabel CWindow/GetLabel.htm"}));
    // The title counts most: the two GetLabel pages before the page that
    // only mentions it.
    const std::vector<std::string> label = Results("label");
    ASSERT_EQ(label.size(), 3u);
    EXPECT_EQ(label[2], "使用指南 指南/guide.htm");
    EXPECT_EQ(Results("nosuchword"), std::vector<std::string>{});
    EXPECT_NE(Dom(Url("index.html") + "?q=nosuchword").find("没有找到“nosuchword”的结果。"),
              std::string::npos);
}

// The tree from the keyboard: a page of the site that holds the frame and
// presses keys in it, writing where the focus went into the page.
TEST_F(SiteBrowserTest, TheTreeFollowsTheKeyboard)
{
    ASSERT_TRUE(WriteFileBytes(
        m_book.Site("keys.html"),
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
        "<script src=\"_site/toc.js\" defer></script><script src=\"_site/site.js\" "
        "defer></script><script src=\"keys.js\" defer></script></head><body>"
        "<div class=\"qm-frame\" data-qm-root=\"\" data-qm-page=\"index.htm\"><header "
        "class=\"qm-top\"></header><nav id=\"qm-side\"></nav></div><pre "
        "id=\"out\"></pre></body></html>"));
    ASSERT_TRUE(WriteFileBytes(
        m_book.Site("keys.js"),
        "document.addEventListener('DOMContentLoaded', function () {\n"
        "  var steps = [];\n"
        "  function where() {\n"
        "    var li = document.activeElement;\n"
        "    var text = li.querySelector('.qm-row').textContent;\n"
        "    var open = li.getAttribute('aria-expanded');\n"
        "    steps.push(text + (open === 'true' ? '+' : open === 'false' ? '-' : ''));\n"
        "  }\n"
        "  document.querySelector('[aria-current=\"page\"]').focus();\n"
        "  where();\n"
        "  ['ArrowDown', 'ArrowDown', 'ArrowRight', 'ArrowRight', 'ArrowLeft', 'ArrowLeft',\n"
        "   'End', 'Home'].forEach(function (key) {\n"
        "    document.activeElement.dispatchEvent(\n"
        "        new KeyboardEvent('keydown', {key: key, bubbles: true}));\n"
        "    where();\n"
        "  });\n"
        "  document.getElementById('out').textContent = steps.join('|');\n"
        "});\n"));
    const std::string dom = Dom(Url("keys.html"));
    EXPECT_NE(dom.find("<pre id=\"out\">概述+|指南|CWindow-|CWindow+|GetLabel|CWindow+|CWindow-|"
                       "CFrame-|概述+</pre>"),
              std::string::npos)
        << dom;
}

// Screenshots for a person to look at: they are left in the system's
// temporary folder, named on the test's output.
TEST_F(SiteBrowserTest, TakesScreenshotsAtPhoneAndDesktopWidth)
{
    const fs::path folder = fs::temp_directory_path() / "quillmate-site-screenshots";
    fs::create_directories(folder);
    struct SShot
    {
        const char* pszName;
        const char* pszSize;
        std::string url;
    } shots[] = {
        {"desktop-page.png", "1280,800", Url("指南/guide.htm")},
        {"desktop-search.png", "1280,800", Url("index.html") + "?q=窗口"},
        {"phone-page.png", "390,844", Url("CWindow/GetLabel.htm")},
        {"phone-search.png", "390,844", Url("index.html") + "?q=label"},
    };
    for (const SShot& shot : shots) {
        const fs::path file = folder / shot.pszName;
        fs::remove(file);
        RunChromium(std::string("--hide-scrollbars --virtual-time-budget=10000 --window-size=") +
                    shot.pszSize + " --screenshot=" + Quote(file.string()) + " " + Quote(shot.url));
        EXPECT_TRUE(fs::exists(file)) << file;
        std::cout << "screenshot: " << file.string() << "\n";
    }
}

} // namespace

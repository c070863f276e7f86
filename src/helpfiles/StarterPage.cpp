#include "StarterPage.h"

#include "HelpFilesTexts.h"
#include "model/ContTreeNode.h"
#include "model/ContTreeNodeManual.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/LogSink.h"
#include "platform/MarkupText.h"
#include "platform/PlatformPath.h"
#include "platform/UnrepeatedOutput.h"
#include "project/ImportSettings.h"
#include "project/ProjectTexts.h"
#include "project/QuillmateDoc.h"

namespace {

constexpr const char* PAGE_NAME = "index.htm";

// A page below the documentation folder as a link from the folder itself.
std::string RelativeLink(const std::string& folder, const std::string& target)
{
    // A target outside the folder is kept whole. With folder "D\" the target "D\A\b.htm" becomes
    // "A\b.htm", and the loop below makes it "A/b.htm".
    std::string link =
        target.compare(0, folder.size(), folder) == 0 ? target.substr(folder.size()) : target;
    for (char& c : link) {
        if (c == '\\')
            c = '/';
    }
    return link;
}

std::string BookTitle(const CQuillmateDoc& doc)
{
    // An untitled book goes by its project name.
    return doc.m_strTitle.empty() ? doc.m_strProjName : doc.m_strTitle;
}

} // namespace

std::string CStarterPage::GetPath(const CQuillmateDoc& doc)
{
    return doc.GetDocFilesFolder() + PAGE_NAME;
}

EPageLanguage CStarterPage::GetLanguage(const CQuillmateDoc& doc)
{
    // A settings file that cannot be read stops every build before the page
    // is wanted; until then the page takes the default.
    CImportSettings settings;
    std::string error;
    if (doc.GetPathName().empty() || !settings.ReadForProject(doc.GetProjectFilePath(), error))
        return PAGE_LANGUAGE_ENGLISH;
    return settings.GetPageLanguage();
}

std::string CStarterPage::MakeText(const CQuillmateDoc& doc, EPageLanguage language)
{
    const bool bChinese = language == PAGE_LANGUAGE_CHINESE;
    const std::string title = EscapeHtml(BookTitle(doc));
    std::string text =
        "<html>\n<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
        "<title>" +
        title + "</title>\n</head>\n<body>\n<h1>" + title + "</h1>\n<p>" +
        (bChinese ? TXT_STARTER_PAGE_HINT
                  : "This is the book's home page: write here what the book covers and "
                    "where a reader starts. The page is yours; Quillmate never rewrites it.") +
        "</p>\n";
    const CContTreeNodeManual* root = doc.GetRoot();
    std::string items;
    const std::string folder = doc.GetDocFilesFolder();
    for (int i = 0; root != nullptr && i < root->GetChildCount(); ++i) {
        const CContTreeNode* chapter = root->GetChild(i);
        if (!chapter->GetCheck())
            continue;
        const std::string name = EscapeHtml(chapter->GetTitle());
        if (chapter->GetDocFile().empty())
            items += "<li>" + name + "</li>\n";
        else
            items += "<li><a href=\"" +
                     EscapeHtml(RelativeLink(folder, chapter->GetTargetPath(folder))) + "\">" +
                     name + "</a></li>\n";
    }
    if (!items.empty())
        text += std::string("<h2>") + (bChinese ? TXT_STARTER_PAGE_CHAPTERS : "Chapters") +
                "</h2>\n<ul>\n" + items + "</ul>\n";
    text += "</body>\n</html>\n";
    return text;
}

std::string CStarterPage::MakePageText(std::string_view title)
{
    const std::string escaped = EscapeMarkup(title);
    return "<html>\n<head>\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
           "<title>" +
           escaped + "</title>\n</head>\n<body>\n<h1>" + escaped +
           "</h1>\n<p></p>\n</body>\n</html>\n";
}

bool CStarterPage::WriteIfMissing(const CQuillmateDoc& doc, bool bLog)
{
    const std::string path = GetPath(doc);
    if (PathExists(path))
        return true;
    std::string folder = doc.GetDocFilesFolder();
    folder.pop_back();
    if (!IsFolder(folder))
        CreateSingleFolder(folder);
    // Text-mode lines, as every page of the book.
    const std::string bytes = ToCrLf(MakeText(doc, GetLanguage(doc)));
    int nErrno = 0;
    if (CAtomicFile::Write(path, bytes, false, nErrno) != ATOMIC_OK) {
        LogText(std::string(MSG_CANNOT_WRITE_FILE) + ToNativePathText(path));
        return false;
    }
    if (bLog) {
        // A run that finds the page there says nothing of it.
        CUnrepeatedOutput unrepeated(doc.GetRun().GetRecorder());
        LogText(MSG_STARTER_PAGE_WRITTEN + ToNativePathText(path));
        unrepeated.Confirm();
    }
    return true;
}

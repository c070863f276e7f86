#include "book/FolderHelpBook.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "book/BookTexts.h"

namespace {

std::string Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

bool CFolderHelpBook::OpenFolder(const std::string& nativeFolder, std::string& strError)
{
    namespace fs = std::filesystem;
    m_strFolder = nativeFolder;
    if (m_strFolder.empty() || m_strFolder.back() != '/')
        m_strFolder += '/';

    std::error_code ec;
    const fs::path root(m_strFolder);
    // Symbolic links are not followed: a link loop must not hang the viewer.
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::none, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && !it->is_symlink(typeError))
            AddObject(it->path().lexically_relative(root).generic_string());
    }
    if (ec && !fs::is_directory(root)) {
        strError = TXT_HELPBOOK_MISSING;
        return false;
    }

    std::string contentsName, indexName;
    const std::string project = FindBySuffix(".hhp");
    std::string text;
    if (!project.empty() && ReadObject(project, text)) {
        bool bOptions = false;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string line = Trim(std::string_view(text).substr(start, end - start));
            start = end + 1;
            if (!line.empty() && line.front() == '[') {
                bOptions = EqualsNoCase(line, "[OPTIONS]");
                continue;
            }
            const std::size_t equals = line.find('=');
            if (!bOptions || equals == std::string::npos)
                continue;
            const std::string key = Trim(std::string_view(line).substr(0, equals));
            const std::string value = Trim(std::string_view(line).substr(equals + 1));
            if (EqualsNoCase(key, "Contents file"))
                contentsName = value;
            else if (EqualsNoCase(key, "Index file"))
                indexName = value;
            else if (EqualsNoCase(key, "Default topic"))
                m_strDefaultTopic = NormalizePath(value);
            else if (EqualsNoCase(key, "Title"))
                m_strTitle = value;
        }
    }
    if (contentsName.empty() || !HasPage(contentsName))
        contentsName =
            HasPage("Table of Contents.hhc") ? "Table of Contents.hhc" : FindBySuffix(".hhc");
    if (indexName.empty() || !HasPage(indexName))
        indexName = HasPage("index.hhk") ? "index.hhk" : FindBySuffix(".hhk");
    if (project.empty() && contentsName.empty()) {
        strError = TXT_HELPBOOK_NO_PROJECT;
        return false;
    }
    ReadSitemaps(contentsName, indexName);
    return true;
}

bool CFolderHelpBook::ReadObject(const std::string& storedName, std::string& bytes) const
{
    std::ifstream in(m_strFolder + storedName, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

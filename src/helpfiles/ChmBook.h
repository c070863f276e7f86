#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "helpfiles/SitemapLines.h"

struct chmFile;

// A compiled help book (.chm) opened for reading, through chmlib. Object
// paths are the names inside the book: "/" followed by the path with slashes,
// in the bytes the help project used (GB2312 here), for example
// "/Guide/CFoo/index.htm". The book compares them without regard to letter
// case.
class CChmBook
{
public:
    CChmBook() = default;
    ~CChmBook();
    CChmBook(const CChmBook&) = delete;
    CChmBook& operator=(const CChmBook&) = delete;

    // Opens the book at a model path; false when it is not there or is no book.
    bool Open(std::string_view winPath);
    void Close();
    bool IsOpen() const { return m_pFile != nullptr; }

    // The object path of a contents or index "Local" value ("Guide\CFoo\index.htm"
    // gives "/Guide/CFoo/index.htm"); an anchor after "#" is left out.
    static std::string GetObjectPath(std::string_view local);

    bool HasObject(std::string_view objectPath) const;
    // The whole object; false when the book has no such object or it cannot
    // be read.
    bool ReadObject(std::string_view objectPath, std::string& bytes) const;
    // The paths of every file the book holds, in the book's order.
    std::vector<std::string> ListObjects() const;

    // What the book says about itself (its #SYSTEM object); empty when the
    // book does not say.
    std::string GetContentsFile() const { return m_strContentsFile; }
    std::string GetIndexFile() const { return m_strIndexFile; }
    std::string GetDefaultTopic() const { return m_strDefaultTopic; }
    std::string GetTitle() const { return m_strTitle; }

    // The entries of the book's contents file, read from the book.
    bool ReadContents(std::vector<CSitemapLine>& entries) const;

private:
    void ReadSystemObject();

    chmFile* m_pFile = nullptr;
    std::string m_strContentsFile;
    std::string m_strIndexFile;
    std::string m_strDefaultTopic;
    std::string m_strTitle;
};

#pragma once

#include <string>

#include "helpfiles/HelpBook.h"

struct chmFile;

// A compiled help book read with chmlib. The contents and index are the
// sitemap files compiled into the book; the default topic, the title and
// the names of those files come from the book's #SYSTEM record when it has
// them.
class CChmHelpBook : public CHelpBook
{
public:
    CChmHelpBook() = default;
    ~CChmHelpBook() override;
    CChmHelpBook(const CChmHelpBook&) = delete;
    CChmHelpBook& operator=(const CChmHelpBook&) = delete;

    // False with `strError` (GB2312) when the file is missing or not a book.
    bool OpenFile(const std::string& nativePath, std::string& strError);

protected:
    bool ReadObject(const std::string& storedName, std::string& bytes) const override;

private:
    // Reads #SYSTEM: default topic, title, contents and index file names.
    void ReadSystem(std::string& contentsName, std::string& indexName);

    chmFile* m_pFile = nullptr;
};

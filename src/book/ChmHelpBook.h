#pragma once

#include <string>

#include "book/ChmContainer.h"
#include "book/HelpBook.h"

// A compiled help book, read through CChmContainer. The contents and index
// are the sitemap files compiled into the book; the default topic, the title
// and the names of those files come from the book's #SYSTEM record when it
// has them.
class CChmHelpBook : public CHelpBook
{
public:
    // False with `strError` (GB2312) when the file is missing, not a book, or
    // damaged.
    bool OpenFile(const std::string& nativePath, std::string& strError);
    // The same for a book's bytes. Without `bParseSitemaps` the contents and
    // index are only unpacked (a damaged book still fails), not read into
    // GetContents and GetIndex.
    bool OpenBytes(std::string bytes, std::string& strError, bool bParseSitemaps = true);

    const CChmContainer& GetContainer() const { return m_container; }

protected:
    bool ReadObject(const std::string& storedName, std::string& bytes) const override;

private:
    bool ReadBook(std::string& strError, bool bParseSitemaps = true);
    // Reads #SYSTEM: default topic, title, contents and index file names.
    void ReadSystem(std::string& contentsName, std::string& indexName);

    CChmContainer m_container;
};

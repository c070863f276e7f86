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
    bool IsPageSuspect(std::string_view path) const override;

protected:
    bool ReadObject(const std::string& storedName, std::string& bytes) const override;

private:
    bool ReadBook(std::string& strError, bool bParseSitemaps = true);
    // Reads #SYSTEM: default topic, title, contents and index file names.
    void ReadSystem(std::string& contentsName, std::string& indexName);
    // Fills m_damage: what the container passed over, the sitemaps and
    // pages that are not what the book says they are.
    void NoteDamage(const std::string& namedContents, const std::string& contentsName,
                    const std::string& namedIndex, const std::string& indexName,
                    const std::string& namedTopic);

    CChmContainer m_container;
};

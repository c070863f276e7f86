#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "book/SitemapEntry.h"

// A help book to read: its contents, its keyword index and the bytes of its
// pages, from a compiled .chm (CChmHelpBook) or from the uncompiled files of
// a help project folder (CFolderHelpBook).
//
// Page paths are the book's own names: relative to the book's root, "/" or
// "\" as separators, GB2312 text, compared without regard to the case of
// ASCII letters (as the help system compares them). A book stores a name
// either as GB2312 bytes (a .chm compiled from GB2312 sitemaps) or as the
// UTF-8 name of this system's files; lookups accept the GB2312 form for both,
// and the stored bytes themselves first (GB2312 bytes can also read as UTF-8).
// An anchor ("#...") after a page path is ignored.
//
// Books are opened by native path: a viewer opens books from anywhere on the
// system, and their file names need not be expressible in GB2312.
class CHelpBook
{
public:
    virtual ~CHelpBook() = default;

    // A .chm file or a folder holding a help project; null with `strError`
    // set (GB2312) when it cannot be read.
    static std::unique_ptr<CHelpBook> Open(const std::string& nativePath, std::string& strError);

    const std::string& GetTitle() const { return m_strTitle; }
    // The page shown first; empty when the book names none and has no pages.
    const std::string& GetDefaultTopic() const { return m_strDefaultTopic; }
    const std::vector<CSitemapEntry>& GetContents() const { return m_contents; }
    const std::vector<CSitemapEntry>& GetIndex() const { return m_index; }

    // What is damaged in a book that opened all the same (GB2312, one line
    // each, for the user); empty for a whole book.
    const std::vector<std::string>& GetDamage() const { return m_damage; }

    // The bytes of the object at `path`; false when the book holds none, or
    // holds it damaged (HasPage is then true).
    bool ReadPage(std::string_view path, std::string& bytes) const;
    bool HasPage(std::string_view path) const;
    // True when the book holds the page at `path` but its bytes may not be
    // its own (a part of them, or another object's).
    virtual bool IsPageSuspect(std::string_view /*path*/) const { return false; }
    // Every HTML page of the book (".htm", ".html"), as GB2312 page paths
    // with "/" separators, in name order.
    std::vector<std::string> GetPagePaths() const;

    // "a\b/./c/../d" -> "a/b/d": "/" separators, no leading "/", "." and ".."
    // resolved (a ".." above the root is dropped).
    static std::string NormalizePath(std::string_view path);

protected:
    // Reads one object by the name the book stores it under.
    virtual bool ReadObject(const std::string& storedName, std::string& bytes) const = 0;
    // Records an object of the book under its stored name ("/" separators,
    // no leading "/").
    void AddObject(const std::string& storedName);
    // The stored name that `path` (anchor allowed) designates, or empty.
    std::string FindObject(std::string_view path) const;
    // Fills contents and index from the sitemap objects of the book, and the
    // default topic when it is still empty.
    void ReadSitemaps(std::string_view contentsName, std::string_view indexName);
    // The first object whose name ends with `suffix` (any letter case), or empty.
    std::string FindBySuffix(std::string_view suffix) const;

    std::string m_strTitle;
    std::string m_strDefaultTopic;
    std::vector<CSitemapEntry> m_contents;
    std::vector<CSitemapEntry> m_index;
    std::vector<std::string> m_damage;

private:
    // Lower-case GB2312 path -> stored name.
    std::map<std::string, std::string> m_objects;
    // Lower-case stored name -> stored name.
    std::map<std::string, std::string> m_storedNames;
};

#pragma once

#include <string>
#include <string_view>

#include "model/PageWords.h"

class CQuillmateDoc;

// The book's home page, DocFiles\index.htm, the default topic of the help
// project. A new project gets a starter one (the title, a line saying what
// to write there, links to the chapters); from then on it is the author's
// and is never written again. A build or compile of a project without one
// writes it, so that the first compiled book has its default topic.
class CStarterPage
{
public:
    // The page's model path.
    static std::string GetPath(const CQuillmateDoc& doc);
    // The project's page language, which the page is written in.
    static EPageLanguage GetLanguage(const CQuillmateDoc& doc);
    // The page's bytes (GB2312, LF line ends; the writer makes them CR LF).
    static std::string MakeText(const CQuillmateDoc& doc, EPageLanguage language);
    // A new page of a chapter, in the same frame: the title (GB2312) as the
    // page's title and heading, and an empty paragraph to write in.
    static std::string MakePageText(std::string_view title);
    // Writes the page unless something is there already, with a Log line
    // when bLog; false (with a Log line) when it could not be written.
    static bool WriteIfMissing(const CQuillmateDoc& doc, bool bLog = true);
};

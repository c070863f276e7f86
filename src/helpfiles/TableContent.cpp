/*
 * Formats sitemap markup and sends it to one current output file that all callers share.
 * SitemapSetFile has to name that file before the element functions have any effect. Only the
 * pointer is kept, so it must be replaced or set to null before the file object goes away.
 */
#include "helpfiles/TableContent.h"

#include <string>

#include "platform/TextFile.h"

namespace {

// Borrowed: nothing here opens, closes or deletes the file.
CTextFile* g_pSitemapFile = nullptr;

void AppendIndent(std::string& line, int level)
{
    // -1 means no indentation; no other negative level is passed.
    if (level > 0)
        line.append(static_cast<std::size_t>(level), '\t');
}

void WriteLine(const std::string& line)
{
    // With no current file the text is dropped without an error.
    if (g_pSitemapFile != nullptr)
        g_pSitemapFile->Write(line);
}

void WriteElement(int level, std::string_view text)
{
    std::string line;
    AppendIndent(line, level);
    line.append(text);
    WriteLine(line);
}

} // namespace

void SitemapSetFile(CTextFile* file)
{
    g_pSitemapFile = file;
}

CTextFile* SitemapGetFile()
{
    return g_pSitemapFile;
}

void SitemapIndent(int level)
{
    WriteElement(level, {});
}

void SitemapObjectBegin(std::string_view type, int level)
{
    std::string line;
    AppendIndent(line, level);
    line += "<OBJECT type=\"";
    line.append(type);
    line += "\">\n";
    WriteLine(line);
}

void SitemapObjectEnd(int level)
{
    WriteElement(level, "</OBJECT>\n");
}

void SitemapListBegin(int level)
{
    WriteElement(level, "<UL>\n");
}

void SitemapListEnd(int level)
{
    WriteElement(level, "</UL>\n");
}

void SitemapParam(std::string_view name, std::string_view value, int level)
{
    std::string line;
    AppendIndent(line, level);
    line += "<param name=\"";
    line.append(name);
    line += "\" value=\"";
    line.append(value);
    line += "\">\n";
    WriteLine(line);
}

void SitemapListItem(int level)
{
    // The line is left open so that an object begun at level 0 continues it.
    WriteElement(level, "<LI> ");
}

#pragma once

#include <string_view>

class CTextFile;

// Sitemap elements of the .hhc and .hhk files, tab-indented, written to the
// current output file. Level n >= 0 means n tabs; -1 means none. Values are
// written byte for byte (no escaping).
void SitemapSetFile(CTextFile* file);
CTextFile* SitemapGetFile();
void SitemapIndent(int level);
void SitemapObjectBegin(std::string_view type, int level);
void SitemapObjectEnd(int level);
void SitemapListBegin(int level);
void SitemapListEnd(int level);
void SitemapParam(std::string_view name, std::string_view value, int level);
void SitemapListItem(int level);

#pragma once

#include <string>
#include <vector>

// The locale the help compiler runs under. chmcmd turns the index keywords
// into the book's code page with the locale it runs in: under a UTF-8 locale
// a Chinese keyword becomes "?" bytes. A GBK locale keeps them right.
//
// The system's zh_CN.GBK is used when it is installed; otherwise a private
// copy made with localedef (no root needed) in
// ${XDG_DATA_HOME:-~/.local/share}/quillmate/locale, which scripts/run.sh
// and scripts/test.sh make and which is made here on first need.
class CCompilerLocale
{
public:
    // The environment entries for the compiler (zh_CN.GBK for every
    // category but collation, which stays byte order, and "LOCPATH=..." for
    // the private copy); empty when no GBK locale can be had (the compiler
    // then runs as before).
    static std::vector<std::string> Environment();

    // The folder of the private copy.
    static std::string PrivateFolder();
};

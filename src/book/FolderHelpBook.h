#pragma once

#include <string>

#include "book/HelpBook.h"

// The uncompiled help of a project: the folder that the help-files command
// writes ("DocFiles"), with its help project file, contents file, keyword
// index and pages. The help project file names the contents, the index, the
// default topic and the title, as it does for the help compiler; without
// one, "Table of Contents.hhc" and "index.hhk" are read. The list of files is
// taken when the folder is opened; a page's bytes when it is asked for, so a
// page changed on disk shows its new text.
class CFolderHelpBook : public CHelpBook
{
public:
    // False with `strError` (GB2312) when the folder holds neither a help
    // project file nor a contents file.
    bool OpenFolder(const std::string& nativeFolder, std::string& strError);

protected:
    bool ReadObject(const std::string& storedName, std::string& bytes) const override;

private:
    std::string m_strFolder; // native, with a trailing "/"
};

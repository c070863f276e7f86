#pragma once

#include <ostream>
#include <string>

#include "CliCommand.h"

class CQuillmateDoc;

// site PROJECT [--out DIR]: writes the help files as helpfiles does, then the
// web help of the book into DIR (by default the folder Site beside the
// project file; never inside DocFiles).
class CSiteCommand : public CCliCommand
{
public:
    CLI::App* Register(CLI::App& parent) override;
    int Execute(std::ostream& out, std::ostream& err) override;

    // The site of the project's book, from the help files as they are now;
    // `nativeOut` empty for the default folder. Broken links are also named
    // on `err`. False when the site could not be written or a contents or
    // index target is missing.
    static bool WriteSite(const CQuillmateDoc& doc, const std::string& nativeProject,
                          const std::string& nativeOut, std::ostream& err);

private:
    std::string m_strProject;
    std::string m_strOut;
};

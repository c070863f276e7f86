#pragma once

#include <string>

// A listed source file that an import could not read. While a chapter has
// one, its import removes no class or function: they may be defined there.
struct CImportFailure
{
    std::string m_strPath;   // the full path (model form)
    std::string m_strReason; // why, GB2312
};

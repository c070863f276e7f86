#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "helpfiles/TableContent.h"
#include "platform/TextFile.h"

// Makes a text file over memory the current sitemap file while it lives.
class CSitemapCapture
{
public:
    CSitemapCapture()
        : m_pStream(open_memstream(&m_pBuffer, &m_nSize)), m_pPrevious(SitemapGetFile())
    {
        m_file.Attach(m_pStream);
        SitemapSetFile(&m_file);
    }

    ~CSitemapCapture()
    {
        SitemapSetFile(m_pPrevious);
        m_file.Close();
        std::fclose(m_pStream);
        std::free(m_pBuffer);
    }

    CSitemapCapture(const CSitemapCapture&) = delete;
    CSitemapCapture& operator=(const CSitemapCapture&) = delete;

    CTextFile& File() { return m_file; }

    std::string Written()
    {
        std::fflush(m_pStream);
        return std::string(m_pBuffer, m_nSize);
    }

private:
    char* m_pBuffer = nullptr;
    std::size_t m_nSize = 0;
    std::FILE* m_pStream;
    CTextFile* m_pPrevious;
    CTextFile m_file;
};

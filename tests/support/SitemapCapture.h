/*
 * Collects sitemap output in a growing memory stream, which the writer reaches through a text file
 * attached to it.
 */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "helpfiles/SitemapWriter.h"
#include "platform/TextFile.h"

// A sitemap writer over a text file in memory.
class CSitemapCapture
{
public:
    CSitemapCapture() : m_pStream(open_memstream(&m_pBuffer, &m_nSize)), m_writer(m_file)
    {
        m_file.Attach(m_pStream);
    }

    ~CSitemapCapture()
    {
        m_file.Close();
        // Closing the stream can still update the buffer, so the buffer is freed last.
        std::fclose(m_pStream);
        std::free(m_pBuffer);
    }

    CSitemapCapture(const CSitemapCapture&) = delete;
    CSitemapCapture& operator=(const CSitemapCapture&) = delete;

    CSitemapWriter& Writer() { return m_writer; }

    std::string Written()
    {
        // The buffer pointer and size are only current after a flush.
        std::fflush(m_pStream);
        return std::string(m_pBuffer, m_nSize);
    }

private:
    char* m_pBuffer = nullptr;
    std::size_t m_nSize = 0;
    std::FILE* m_pStream;
    CTextFile m_file;
    CSitemapWriter m_writer;
};

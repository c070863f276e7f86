#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a compiled help book's container from its files: the headers, the
// directory (CChmDirectoryWriter), the stored section with the files the
// readers need uncompressed (the names of the sections, the compressed
// section's stream, control data, span and reset table) and the compressed
// section (CLzxCompressor) with every file added here.
class CChmWriter
{
public:
    // `name` as stored ("/" separators, a leading "/"); `bytes` its content.
    // Files go into the compressed section in the order added.
    void Add(std::string name, std::string bytes);
    // The language of the container headers (a Windows locale identifier).
    void SetLanguage(std::uint32_t nLanguage) { m_nLanguage = nLanguage; }
    // Threads for the compression (0: the machine's cores); the bytes are
    // the same for any number.
    void SetThreads(unsigned nThreads) { m_nThreads = nThreads; }

    // The book. False with `strError` when its directory cannot be written
    // (a name too long for a directory chunk) or a name is given twice.
    bool Write(std::string& out, std::string& strError);

private:
    struct SFile
    {
        std::string strName;
        std::string bytes;
    };
    std::vector<SFile> m_files;
    std::uint32_t m_nLanguage = 0x0804;
    unsigned m_nThreads = 0;
};

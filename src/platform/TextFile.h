#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// An output file in emulated Windows text mode: every "\n" written reaches
// the file as CR LF. Bytes are otherwise written unchanged (GB2312 text).
class CTextFile
{
public:
    CTextFile() = default;
    ~CTextFile();
    CTextFile(const CTextFile&) = delete;
    CTextFile& operator=(const CTextFile&) = delete;

    // Creates or replaces the file at the model path.
    bool Open(std::string_view winPath);
    // Writes to an already open stdio stream (not owned, not closed here).
    void Attach(std::FILE* stream);
    // Writes into memory; GetMemory holds the bytes so far (help files are
    // built whole before they reach the disk).
    void OpenMemory();
    const std::string& GetMemory() const { return m_memory; }
    bool IsOpen() const { return m_pFile != nullptr || m_bMemory; }

    void Write(std::string_view text);
    void WriteFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // True when every write so far succeeded.
    bool Good() const { return m_bGood; }
    // Flushes and closes; false when a write or the close failed.
    bool Close();

private:
    std::FILE* m_pFile = nullptr;
    bool m_bOwned = false;
    bool m_bMemory = false;
    std::string m_memory;
    bool m_bGood = true;
};

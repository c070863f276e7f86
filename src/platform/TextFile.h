#pragma once

#include <cstdio>
#include <functional>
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
    // built whole before they reach the disk). nReserve: the bytes expected.
    void OpenMemory(std::size_t nReserve = 0);
    const std::string& GetMemory() const { return m_memory; }
    // Keeps nothing, only counts the bytes the file would get (GetCount).
    void OpenCounter();
    // Hands the bytes to `sink` in pieces of some tens of kilobytes, the last
    // on Close; a sink that answers false fails the file.
    void OpenSink(std::function<bool(std::string_view)> sink);
    std::size_t GetCount() const { return m_nCount; }
    bool IsOpen() const { return m_pFile != nullptr || m_bMemory; }

    void Write(std::string_view text);
    void WriteFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // True when every write so far succeeded.
    bool Good() const { return m_bGood; }
    // Flushes and closes; false when a write or the close failed.
    bool Close();

private:
    static constexpr std::size_t SINK_PIECE_SIZE = 64 * 1024;
    void FlushSink();

    std::FILE* m_pFile = nullptr;
    bool m_bOwned = false;
    bool m_bMemory = false;
    bool m_bCountOnly = false;
    std::string m_memory;
    std::size_t m_nCount = 0;
    std::function<bool(std::string_view)> m_sink;
    bool m_bGood = true;
};

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Per-user, per-project options kept in the ".lopt" file beside the project.
class CLocalOpt
{
public:
    virtual ~CLocalOpt() = default;

    // Largest options file read; a real one is a few hundred bytes.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{1} << 20;

    bool Write(std::string_view path) const;
    // On any failure (missing, foreign, short file) m_strSourceRoot keeps its
    // previous value. Only a regular file of at most MAX_FILE_BYTES is read;
    // when the file cannot be read at all, `pstrReason` (when given) gets the
    // reason (GB2312), and stays empty for a file read but not understood.
    bool Read(std::string_view path, std::string* pstrReason = nullptr);

    std::string m_strSourceRoot;
};

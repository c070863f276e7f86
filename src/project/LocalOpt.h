#pragma once

#include <string>
#include <string_view>

// Per-user, per-project options kept in the ".lopt" file beside the project.
class CLocalOpt
{
public:
    virtual ~CLocalOpt() = default;

    bool Write(std::string_view path) const;
    // On any failure (missing, foreign, short file) m_strSourceRoot keeps its
    // previous value.
    bool Read(std::string_view path);
    // The source root followed by the path when the path is relative;
    // otherwise the path unchanged.
    std::string MakeAbsolute(std::string_view path) const;

    std::string m_strSourceRoot;
};

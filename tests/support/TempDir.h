#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/PlatformPath.h"

// A fresh folder below the system's temporary folder, removed with everything
// in it when the object goes. It is known by two names: the native path
// ("/tmp/quillmate-ab12Cd") and the model path, its Windows form with a
// trailing backslash ("\tmp\quillmate-ab12Cd\"), ready for appending names.
class CTempDir
{
public:
    CTempDir()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillmate-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        m_strNativePath = pattern;
        if (!FromNativePath(m_strNativePath, m_strModelPath))
            throw std::runtime_error("temporary folder has no model path: " + m_strNativePath);
        m_strModelPath += '\\';
    }

    ~CTempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_strNativePath, ec);
    }

    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    // No trailing slash.
    const std::string& GetNativePath() const { return m_strNativePath; }
    // With a trailing backslash.
    const std::string& GetModelPath() const { return m_strModelPath; }

    // A name below the folder; `relative` uses slashes.
    std::string Native(std::string_view relative) const
    {
        return m_strNativePath + "/" + std::string(relative);
    }
    // A name below the folder; `relative` uses backslashes (GB2312 text).
    std::string Model(std::string_view relative) const
    {
        return m_strModelPath + std::string(relative);
    }

private:
    std::string m_strNativePath;
    std::string m_strModelPath;
};

// The whole content of a native file; empty when it cannot be read.
inline std::string ReadFileBytes(const std::string& nativePath)
{
    std::string bytes;
    std::FILE* file = std::fopen(nativePath.c_str(), "rb");
    if (file == nullptr)
        return bytes;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

// Creates or replaces a native file with exactly these bytes.
inline bool WriteFileBytes(const std::string& nativePath, std::string_view bytes)
{
    std::FILE* file = std::fopen(nativePath.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

// Sets the last-write (and access) time of a native file or folder, in
// nanoseconds since the Unix epoch.
inline bool SetFileMtime(const std::string& nativePath, std::int64_t unixNanoseconds)
{
    std::int64_t sec = unixNanoseconds / 1000000000;
    std::int64_t nsec = unixNanoseconds % 1000000000;
    if (nsec < 0) {
        nsec += 1000000000;
        --sec;
    }
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(sec);
    times[0].tv_nsec = static_cast<long>(nsec);
    times[1] = times[0];
    return utimensat(AT_FDCWD, nativePath.c_str(), times, 0) == 0;
}

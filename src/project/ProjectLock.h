#pragma once

#include <string>
#include <string_view>

// The writer lock of a project: whoever changes a project holds it from the
// moment it reads the project file until its save has replaced it, so two
// writers never both work from the same old file and one change lost.
//
// The lock is an flock on the project's folder. The folder is there whenever
// a project is read or saved, a save never replaces it (the project file is
// replaced by a rename, which would leave a lock on the file behind), and it
// leaves no file behind. Two projects kept in one folder share the lock.
// The system releases it when the holder ends, however it ends.
class CProjectLock
{
public:
    // How long a writer waits for another one to finish before it gives up:
    // a saving command is done in well under a second, a long build is not
    // worth waiting for.
    static constexpr int DEFAULT_WAIT_MS = 3000;

    enum EResult
    {
        acquired,
        busy,     // another process held it for the whole wait
        noFolder, // the folder cannot be opened (or locked): nothing to protect
    };

    CProjectLock() = default;
    ~CProjectLock();
    CProjectLock(const CProjectLock&) = delete;
    CProjectLock& operator=(const CProjectLock&) = delete;

    // Locks the folder of the project file at the model path, waiting at most
    // nWaitMs while another process holds it. A lock already held is
    // released first.
    EResult Acquire(std::string_view projectPath, int nWaitMs = DEFAULT_WAIT_MS);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }
    // Whether the lock held covers the project file at the model path (the
    // same folder, however the path spells it).
    bool Covers(std::string_view projectPath) const;

private:
    int m_fd = -1;
};

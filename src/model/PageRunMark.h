#pragma once

// The sign in the documentation folder that a run is writing there, so that
// what a run killed half-way leaves behind is found and removed by the next
// one without every run looking into every folder.
//
// Every file reaches the folder through a temporary (CAtomicFile) that a
// run killed before its rename leaves in place. Before its first write, a
// run makes the file FILE_NAME in the documentation folder and holds a
// shared flock on it; after its last write it removes the file, unless
// another run writing into the same folder holds it too. A mark that is
// there and held by nobody was left by a run that died: the next run to open
// the folder removes the temporaries anywhere below it, then the mark. A
// run that sees the mark held leaves it alone, as its holders are writing.
class CPageRunMark
{
public:
    static constexpr const char* FILE_NAME = ".quillmate-writing";

    CPageRunMark() = default;
    ~CPageRunMark();
    CPageRunMark(const CPageRunMark&) = delete;
    CPageRunMark& operator=(const CPageRunMark&) = delete;

    // When a run that wrote into the open documentation folder died, removes
    // the temporaries it left below the folder (never through a link), then
    // its mark.
    static void RemoveLeftovers(int rootFd);

    // Before the run's first write into the open documentation folder: the
    // mark is made and held until Release. A mark that cannot be made (a
    // full disk) only leaves nothing for a later run to go by.
    void Hold(int rootFd);
    // After the run's last write.
    void Release(int rootFd);

private:
    int m_fd = -1;
    bool m_bTried = false;
};

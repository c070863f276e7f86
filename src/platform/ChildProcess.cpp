/*
 * Runs a program with its standard output and error joined in one pipe and hands the text to a
 * callback line by line. A second pipe tells the parent whether exec worked. Run waits for that
 * answer first, then reads output until the pipe ends, and only then collects the exit status.
 * Between reads it asks the cancel callback and, if told to stop, ends the child in two stages.
 */
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace {

// Closes the descriptors it holds when it goes.
class CPipe
{
public:
    CPipe() = default;
    ~CPipe()
    {
        CloseRead();
        CloseWrite();
    }
    // A copy would close the same descriptors a second time, by then perhaps belonging to
    // something else.
    CPipe(const CPipe&) = delete;
    CPipe& operator=(const CPipe&) = delete;

    // O_CLOEXEC makes a successful exec close the child's end of the failure pipe, which is how
    // the parent learns of the success. The copies dup2 puts on 1 and 2 do not carry the flag and
    // stay open.
    bool Open() { return pipe2(m_fds, O_CLOEXEC) == 0; }
    int Read() const { return m_fds[0]; }
    int Write() const { return m_fds[1]; }
    void CloseRead() { Close(m_fds[0]); }
    void CloseWrite() { Close(m_fds[1]); }

private:
    static void Close(int& fd)
    {
        if (fd >= 0)
            close(fd);
        // The -1 makes a repeated close, such as the one in the destructor, do nothing.
        fd = -1;
    }
    int m_fds[2] = {-1, -1};
};

// Hands every complete line of `pending` to onLine and keeps the rest.
void FlushLines(std::string& pending, const CChildProcess::LineHandler& onLine, bool bAll)
{
    std::size_t start = 0;
    for (;;) {
        std::size_t end = pending.find('\n', start);
        if (end == std::string::npos)
            break;
        // The view points into pending, so a handler that wants to keep the line has to copy it.
        std::string_view line(pending.data() + start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        onLine(line);
        start = end + 1;
    }
    // Erased once after the loop, not per line: "a\r\nb" hands over "a" and leaves "b" for the
    // next read.
    pending.erase(0, start);
    if (bAll && !pending.empty()) {
        onLine(pending);
        pending.clear();
    }
}

// This process's environment with `extra` added; an entry of `extra` replaces
// the one of the same name.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra)
{
    std::vector<std::string> result;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        // An entry without '=' counts as a name as a whole. With "LANG=C" in extra, an inherited
        // "LANG=en" is dropped.
        const std::string_view name = text.substr(0, text.find('='));
        bool bReplaced = false;
        for (const std::string& added : extra)
            bReplaced = bReplaced || std::string_view(added).substr(0, added.find('=')) == name;
        if (!bReplaced)
            result.emplace_back(text);
    }
    result.insert(result.end(), extra.begin(), extra.end());
    return result;
}

} // namespace

bool CChildProcess::Run(const std::vector<std::string>& args, const std::string& workDir,
                        const LineHandler& onLine)
{
    m_nStartError = 0;
    m_nExitCode = -1;
    m_bCancelled = false;
    if (args.empty()) {
        m_nStartError = EINVAL;
        return false;
    }

    CPipe output;
    CPipe failure; // carries errno when the program cannot be started
    if (!output.Open() || !failure.Open()) {
        m_nStartError = errno;
        return false;
    }

    // Everything the child needs is made before fork: after it, only calls
    // that are safe in a copy of a threaded process.
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const std::vector<std::string> environment = MergedEnvironment(m_environment);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    const pid_t parent = getpid();

    const pid_t pid = fork();
    if (pid < 0) {
        m_nStartError = errno;
        return false;
    }
    if (pid == 0) {
        // The kernel kills the child when the thread that forked it ends. The comparison with
        // parent covers a parent that died before this call took effect, when no signal would
        // come.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        int nError = 0;
        const int devNull = open("/dev/null", O_RDONLY);
        // Standard input reads as empty, so a program that asks for input does not wait on the
        // user's terminal.
        if (devNull < 0 || dup2(devNull, 0) < 0 || dup2(output.Write(), 1) < 0 ||
            dup2(output.Write(), 2) < 0 || (!workDir.empty() && chdir(workDir.c_str()) != 0)) {
            nError = errno;
        } else {
            execvpe(argv[0], argv.data(), envp.data());
            nError = errno;
        }
        // Reached only when setup or exec failed. _exit skips the exit handlers and stdio buffers
        // copied from the parent.
        [[maybe_unused]] const ssize_t n = write(failure.Write(), &nError, sizeof nError);
        _exit(127);
    }
    // While the parent held its own write ends open, neither pipe would ever report its end and
    // the reads below would hang.
    output.CloseWrite();
    failure.CloseWrite();
    int nChildError = 0;
    ssize_t nFailure = 0;
    while ((nFailure = read(failure.Read(), &nChildError, sizeof nChildError)) < 0 &&
           errno == EINTR) {
    }
    // A whole number means the program did not start; the child is still waited for so that no
    // zombie remains. An end without data, 0, is what a successful exec leaves.
    if (nFailure == static_cast<ssize_t>(sizeof nChildError)) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        m_nStartError = nChildError;
        return false;
    }

    std::string pending;
    char buffer[4096];
    auto stopAt = std::chrono::steady_clock::time_point::max();
    for (;;) {
        // The callback is not asked again once it has answered true, so SIGTERM is sent once. The
        // child then has three seconds before SIGKILL, and its output is still read meanwhile.
        if (!m_bCancelled && m_cancel && m_cancel()) {
            m_bCancelled = true;
            kill(pid, SIGTERM);
            stopAt = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        }
        if (m_bCancelled && std::chrono::steady_clock::now() > stopAt)
            kill(pid, SIGKILL);
        pollfd fds{output.Read(), POLLIN, 0};
        // With a cancel callback the wait ends every 100 ms so that it gets asked even when the
        // child is silent; without one it lasts until output or the end arrives.
        const int ready = poll(&fds, 1, m_cancel ? 100 : -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            continue;
        const ssize_t n = read(output.Read(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(n));
        FlushLines(pending, onLine, false);
    }
    // The last line may lack a newline and is handed over here.
    FlushLines(pending, onLine, true);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit code and leaves -1. The result is true all the same:
    // it says that the program started, not that it succeeded.
    m_nExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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
    CPipe(const CPipe&) = delete;
    CPipe& operator=(const CPipe&) = delete;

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
        std::string_view line(pending.data() + start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        onLine(line);
        start = end + 1;
    }
    pending.erase(0, start);
    if (bAll && !pending.empty()) {
        onLine(pending);
        pending.clear();
    }
}

} // namespace

bool CChildProcess::Run(const std::vector<std::string>& args, const std::string& workDir,
                        const LineHandler& onLine)
{
    m_nStartError = 0;
    m_nExitCode = -1;
    if (args.empty()) {
        m_nStartError = EINVAL;
        return false;
    }

    CPipe output;
    if (!output.Open()) {
        m_nStartError = errno;
        return false;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.Write(), 1);
    posix_spawn_file_actions_adddup2(&actions, output.Write(), 2);
    if (!workDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());

    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    output.CloseWrite();
    if (spawned != 0) {
        m_nStartError = spawned;
        return false;
    }

    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(output.Read(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(n));
        FlushLines(pending, onLine, false);
    }
    FlushLines(pending, onLine, true);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_nExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

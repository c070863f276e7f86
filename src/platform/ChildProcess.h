#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Runs another program and hands over its output line by line while it runs.
// The program is started without a shell: the arguments reach it as given,
// whatever characters they hold. It is looked up on PATH like a shell would.
// It ends with this process: a program left running after its parent was
// killed would write into folders nobody cleans up.
class CChildProcess
{
public:
    using LineHandler = std::function<void(std::string_view line)>;

    // Starts args[0] with the arguments in the native folder `workDir`, its
    // standard input empty and its standard output and error joined, calls
    // onLine for each line of output (without its line end) and waits for it
    // to end. False when it could not be started: GetStartError then holds
    // the errno value (ENOENT: no such program).
    bool Run(const std::vector<std::string>& args, const std::string& workDir,
             const LineHandler& onLine);

    // Entries "NAME=value" that the program gets in addition to (or instead
    // of) this process's environment.
    void SetEnvironment(std::vector<std::string> entries) { m_environment = std::move(entries); }
    // Asked while the program runs; when it answers true the program is
    // stopped (SIGTERM, then SIGKILL) and Run returns once it has ended.
    void SetCancelCheck(std::function<bool()> cancel) { m_cancel = std::move(cancel); }
    bool WasCancelled() const { return m_bCancelled; }

    int GetStartError() const { return m_nStartError; }
    // The exit status, or -1 when a signal ended the program.
    int GetExitCode() const { return m_nExitCode; }

private:
    std::vector<std::string> m_environment;
    std::function<bool()> m_cancel;
    bool m_bCancelled = false;
    int m_nStartError = 0;
    int m_nExitCode = -1;
};

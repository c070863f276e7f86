/*
 * Starts real child processes and checks what the caller of Run gets back: the exit code, the
 * lines of both output streams passed to one callback, and the errno value when the program can't
 * be started.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/ChildProcess.h"

namespace {

TEST(ChildProcess, ArgumentsArriveAsGivenAndLinesComeBackWithoutTheirEnds)
{
    CTempDir temp;
    CChildProcess process;
    std::vector<std::string> lines;
    // No shell: the quotes, the space and "$HOME" reach the program unchanged.
    ASSERT_TRUE(process.Run(
        {"sh", "-c", "pwd; printf '%s\\n' \"$1\" \"$2\"; printf 'dos\\r\\nerr' >&2; exit 3", "sh",
         "a \"b\" $HOME", "c;d"},
        temp.GetNativePath(), [&](std::string_view line) { lines.emplace_back(line); }));
    // Run returned true although the child failed: a non-zero exit code is a result, not a start
    // error.
    EXPECT_EQ(process.GetExitCode(), 3);
    // "dos" loses its CR as well as its LF, and "err" is delivered although no newline ends it.
    const std::vector<std::string> expected = {temp.GetNativePath(), "a \"b\" $HOME", "c;d", "dos",
                                               "err"};
    EXPECT_EQ(lines, expected);
}

TEST(ChildProcess, AMissingProgramIsAStartError)
{
    CChildProcess process;
    bool bCalled = false;
    EXPECT_FALSE(
        process.Run({"quillmate-no-such-program"}, {}, [&](std::string_view) { bCalled = true; }));
    EXPECT_EQ(process.GetStartError(), ENOENT);
    EXPECT_FALSE(bCalled);
}

} // namespace

#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

// A target's own default for libFuzzer's -max_len, for a run that gives
// none: a reader's faults show in small inputs, and the executions a second
// fall with the input's length. Called from LLVMFuzzerInitialize, which
// libFuzzer runs before it reads its flags.
inline void SetDefaultMaxLen(int* argc, char*** argv, std::size_t nMaxLen)
{
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0)
            return;
    }
    static std::string flag;
    static std::vector<char*> args;
    flag = "-max_len=" + std::to_string(nMaxLen);
    args.assign(*argv, *argv + *argc);
    // Before the corpus folders: libFuzzer reads flags wherever they stand.
    args.insert(args.begin() + 1, flag.data());
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}

/*
 * Maps the result code of a failed shell launch to its message by a plain switch, with no state.
 */
#include "model/ShellErrorText.h"

#include "model/ModelTexts.h"

// A code not listed, 0 and negative ones included, gets the general text, so no code is left
// without an answer.
const char* GetShellErrorText(int code)
{
    switch (code) {
    case 2:
        return TXT_SHELL_FILE_NOT_FOUND;
    case 3:
        return TXT_SHELL_PATH_NOT_FOUND;
    case 5:
        return TXT_SHELL_ACCESS_DENIED;
    case 8:
        return TXT_SHELL_OUT_OF_MEMORY;
    case 11:
        return TXT_SHELL_BAD_FORMAT;
    case 26:
        return TXT_SHELL_SHARE;
    case 27:
        return TXT_SHELL_ASSOC_INCOMPLETE;
    case 28:
        return TXT_SHELL_DDE_TIMEOUT;
    case 29:
        return TXT_SHELL_DDE_FAIL;
    case 31:
        return TXT_SHELL_NO_ASSOC;
    case 32:
        return TXT_SHELL_DLL_NOT_FOUND;
    default:
        // 30, a busy DDE conversation, has no text of its own.
        return TXT_SHELL_UNKNOWN;
    }
}

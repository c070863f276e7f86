#pragma once

// The message text for a failed shell launch result code (GB2312).
const char* GetShellErrorText(int code);

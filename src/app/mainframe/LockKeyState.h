#pragma once

#include <optional>

// The lock keys' states as the window system reports them. Only X11 does,
// through XKB; elsewhere (Wayland, offscreen) there is nothing to read.
class CLockKeyState
{
public:
    enum
    {
        CAPS_LOCK = 1,
        NUM_LOCK = 2,
        SCROLL_LOCK = 4,
    };
    // The keys that are on, or nothing where the states cannot be read.
    static std::optional<int> Read();
};

#pragma once

// A window inside the multiple-document area that serves commands of the
// menus and the toolbar (print, the file list's add and remove). The main
// frame offers such commands to the active window first, as the Windows
// version's command routing did.
class ICommandTarget
{
public:
    virtual ~ICommandTarget() = default;
    // Whether this window serves the command and it is available now.
    virtual bool IsCommandEnabled(int nId) const = 0;
    // Runs the command; false when this window does not serve it.
    virtual bool OnCommand(int nId) = 0;
};

#pragma once

#include <QStringList>

class QPrinter;

// What the main frame asks of the application that owns it: the recent
// files for its menu, and the projects' save and close when the author
// saves or closes the window. The frame knows the application only through
// this, so the two do not include each other.
class IFrameOwner
{
public:
    virtual ~IFrameOwner() = default;
    // The names the recent-file menu shows, newest first.
    virtual QStringList GetRecentFileNames() const = 0;
    virtual void OpenRecentFile(int nIndex) = 0;
    // The same for the compiled books opened in the help viewer.
    virtual QStringList GetRecentBookNames() const = 0;
    virtual void OpenRecentBook(int nIndex) = 0;
    // Opens a project (or page) the author dropped on the window.
    virtual void OpenDroppedFile(const QString& nativePath) = 0;
    // Saves the current project; false when it was not saved.
    virtual bool SaveCurrentProject() = 0;
    // Asks to save every modified project and closes them all; false when
    // the author cancelled.
    virtual bool CloseAllProjects() = 0;
    // The printer that Print Setup prepares and the project windows print on.
    virtual QPrinter& GetPrinter() = 0;
};

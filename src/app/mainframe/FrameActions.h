#pragma once

#include <map>

class QAction;
class QWidget;

// The main window's commands: one QAction per command id, with its text,
// prompt (status bar and tooltip), icon and keys, made once and found by id.
// The actions belong to the window and are added to it, so that their keys
// work whichever menu shows; what a command does the window connects.
class CFrameActions
{
public:
    explicit CFrameActions(QWidget* window) : m_pWindow(window) {}

    void Create();
    // The command's action, or null for an id that has none.
    QAction* Get(int nId) const;

private:
    // `prompt` is the status bar text, then after a line break the tooltip.
    QAction* Add(int nId, const char* text, const char* prompt = nullptr);
    void CreateFileActions();
    void CreateEditActions();
    void CreateTreeActions();
    void CreateViewActions();
    void CreateProjectActions();
    void CreateWindowActions();
    void CreateHelpActions();

    QWidget* m_pWindow;
    std::map<int, QAction*> m_actions;
};

#pragma once

#include <string>

#include <QString>

class QWidget;

// Starts the browse or edit command on a page and, when that fails, tells
// the author in plain words what went wrong.
class CPageLauncher
{
public:
    // A launcher's failure code (CShellLauncher) in words.
    static QString GetLaunchErrorText(int nCode);
    // `verb` as the preferences keep it; false (after the message) when the
    // command did not start.
    static bool Launch(QWidget* parent, const std::string& verb, const QString& nativePath);
};

#pragma once

#include <QDialog>

// The first start's question: which language the interface speaks. Its
// texts are in both languages, since none is chosen yet; each language is
// a button named in its own words. Closing it another way keeps the
// system's language.
class CLanguageDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CLanguageDlg(QWidget* parent = nullptr);

    // A CAppLanguage choice; LANGUAGE_SYSTEM until a button is pressed.
    int m_nLanguage;

    // On the first start only: asks, and stores the answer before the
    // interface is built, so that it already speaks it.
    static void AskOnFirstStart();
};

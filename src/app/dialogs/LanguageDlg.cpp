#include "LanguageDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppLanguage.h"
#include "AppText.h"

CLanguageDlg::CLanguageDlg(QWidget* parent)
    : QDialog(parent), m_nLanguage(CAppLanguage::LANGUAGE_SYSTEM)
{
    setWindowTitle(QStringLiteral("Quillmate"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(TXT_LANGUAGE_FIRST_START), this));
    auto* buttons = new QHBoxLayout;
    const bool bChinese = CAppLanguage::IsChineseLocale(CAppLanguage::GetSystemLocaleName());
    const struct
    {
        const char* m_pszName;
        const char* m_pszText;
        int m_nLanguage;
    } choices[] = {
        {"chineseButton", "中文", CAppLanguage::LANGUAGE_CHINESE},
        {"englishButton", "English", CAppLanguage::LANGUAGE_ENGLISH},
    };
    for (const auto& choice : choices) {
        auto* button = new QPushButton(QString::fromUtf8(choice.m_pszText), this);
        button->setObjectName(QLatin1String(choice.m_pszName));
        // The system's language is the one Enter takes.
        button->setDefault((choice.m_nLanguage == CAppLanguage::LANGUAGE_CHINESE) == bChinese);
        const int nLanguage = choice.m_nLanguage;
        connect(button, &QPushButton::clicked, this, [this, nLanguage] {
            m_nLanguage = nLanguage;
            accept();
        });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    layout->addWidget(new QLabel(QString::fromUtf8(TXT_LANGUAGE_LATER), this));
}

void CLanguageDlg::AskOnFirstStart()
{
    if (!CAppLanguage::IsFirstStart())
        return;
    CLanguageDlg dlg;
    dlg.exec();
    CAppLanguage::SetChoice(dlg.m_nLanguage);
}

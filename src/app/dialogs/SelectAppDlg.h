#pragma once

#include <string>

#include <QDialog>

class QListWidget;

// Lists the verbs with which a page can be opened ("open", "edit" and the
// applications registered for HTML files) and lets the user pick one.
class CSelectAppDlg : public QDialog
{
    Q_OBJECT

public:
    // The item data that holds an entry's verb.
    static constexpr int VERB_ROLE = Qt::UserRole;

    explicit CSelectAppDlg(QWidget* parent = nullptr);

    // The current verb before the dialog runs; the chosen verb after OK
    // (unchanged when nothing is selected).
    std::string m_strVerb;

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void InitDialog();

    QListWidget* m_pList;
    bool m_bInitialized = false;
};

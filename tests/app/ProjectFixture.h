/*
 * Makes projects and chapters by filling in the real dialogs, then finds and selects the resulting
 * tree items. CreateProject comes first, as InsertChapter adds to the open project. Both queue
 * their handlers before triggering the command, and find fields by object name. Projects are kept
 * under m_dir, and the item lookups return borrowed pointers, null when nothing matches.
 */
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "AppTestSupport.h"
#include "LogGenerateDocForm.h"
#include "NewProjectDlg.h"
#include "NewTypeDlg.h"
#include "NodePropertyDlg.h"
#include "OutputForm.h"
#include "project/ImportSettings.h"

// The application with a folder for projects, and the user's ways of making
// a project and its chapters through the real commands and dialogs.
class ProjectTestBase : public AppTestBase
{
protected:
    // QUILLMATE_SOURCE_DIR must be a string literal set by the build, as it is joined to
    // "/examples" at compile time.
    static QString ExampleDir() { return QStringLiteral(QUILLMATE_SOURCE_DIR "/examples"); }
    // Each path must begin with ExampleDir(): tests that copy the sources cut that prefix off to
    // get the relative part.
    static QStringList ExampleSources()
    {
        const QString dir = ExampleDir();
        return {dir + QLatin1String("/include/Shape.h"), dir + QLatin1String("/include/Canvas.h"),
                dir + QLatin1String("/src/Shape.cpp"), dir + QLatin1String("/src/Canvas.cpp")};
    }

    QString Location() const { return m_dir.path(); }
    // A project lies in a folder of its own name: Demo gives Demo/Demo.qmp under Location().
    QString ProjectFile(const QString& name) const
    {
        return m_dir.path() + QLatin1Char('/') + name + QLatin1Char('/') + name +
               QLatin1String(".qmp");
    }
    // Ends with a slash, so a page's relative path can be appended directly.
    QString DocFiles(const QString& name) const
    {
        return m_dir.path() + QLatin1Char('/') + name + QLatin1String("/DocFiles/");
    }

    // New -> "Quillm" -> the new-project dialog filled in and confirmed.
    void CreateProject(const QString& name, const QString& sourceRoot = ExampleDir())
    {
        using namespace AppTest;
        // The inner handler is queued before OK is clicked in the chooser, because the next dialog
        // follows from that click. Both capture this call's parameters by reference, so they must
        // run before Trigger returns.
        OnNextModal([&](QWidget* chooser) {
            ASSERT_NE(qobject_cast<CNewTypeDlg*>(chooser), nullptr);
            OnNextModal([&](QWidget* dialog) {
                ASSERT_NE(qobject_cast<CNewProjectDlg*>(dialog), nullptr);
                Child<QLineEdit>(dialog, "nameEdit")->setText(name);
                Child<QLineEdit>(dialog, "locationEdit")->setText(Location());
                Child<QLineEdit>(dialog, "sourceRootEdit")->setText(sourceRoot);
                // The flows these tests follow expect the compatible engine's trees.
                auto* engine = Child<QComboBox>(dialog, "engineCombo");
                // Found by its data, so neither the shown text nor the order of the entries
                // matters.
                engine->setCurrentIndex(engine->findData(CImportSettings::ENGINE_COMPATIBLE));
                ClickButton(dialog, TXT_BTN_OK);
            });
            ClickButton(chooser, TXT_BTN_OK);
        });
        Trigger(ID_FILE_NEW);
    }

    // Insert node with the property dialog: title, page, sources chosen with
    // the file dialog, and the top-level box.
    void InsertChapter(const QString& title, const QStringList& sources = {},
                       const QString& page = QString(), bool bTopLevel = false)
    {
        using namespace AppTest;
        OnNextModal([&](QWidget* dialog) {
            ASSERT_NE(qobject_cast<CNodePropertyDlg*>(dialog), nullptr);
            Child<QLineEdit>(dialog, "titleEdit")->setText(title);
            Child<QLineEdit>(dialog, "documentEdit")->setText(page);
            Child<QCheckBox>(dialog, "topLevelCheck")->setChecked(bTopLevel);
            if (!sources.isEmpty()) {
                // Queued before the click that opens the file dialog; without sources that dialog
                // is never opened.
                OnNextModal([&](QWidget* files) { ChooseFiles(files, sources); });
                Child<QPushButton>(dialog, "browseButton")->click();
            }
            ClickButton(dialog, TXT_BTN_OK);
        });
        Trigger(ID_INSERT_NODE);
    }

    // Compares the whole text and returns the first match, so chapters with equal titles cannot be
    // told apart here.
    QTreeWidgetItem* TopItem(const QString& text) const
    {
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i) {
            if (Tree()->topLevelItem(i)->text(0) == text)
                return Tree()->topLevelItem(i);
        }
        return nullptr;
    }

    // A null parent gives null, so calls can be nested and a missing level shows up as one null
    // result.
    static QTreeWidgetItem* ChildItem(QTreeWidgetItem* parent, const QString& text)
    {
        for (int i = 0; parent != nullptr && i < parent->childCount(); ++i) {
            if (parent->child(i)->text(0) == text)
                return parent->child(i);
        }
        return nullptr;
    }

    // Without a parent, lists the top level of the tree.
    static QStringList ChildTexts(const QTreeWidget* tree, QTreeWidgetItem* parent = nullptr)
    {
        QStringList texts;
        const int count = parent ? parent->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < count; ++i)
            texts.append((parent ? parent->child(i) : tree->topLevelItem(i))->text(0));
        return texts;
    }

    // An item with no image number also gives 0.
    static int Image(const QTreeWidgetItem* item)
    {
        return item->data(0, CContentsTreeView::IMAGE_ROLE).toInt();
    }

    // Leaves at most this item selected. With null nothing is selected, but the current item
    // stays, since clearSelection() does not change it.
    void Select(QTreeWidgetItem* item)
    {
        Tree()->clearSelection();
        if (item != nullptr) {
            Tree()->setCurrentItem(item);
            item->setSelected(true);
        }
    }

    QString LogText() const { return Frame()->GetOutputForm()->GetText(); }
    QString GenerateDocText() const { return Frame()->GetGenerateDocForm()->GetText(); }

    // Deletes the folder when the fixture is destroyed, which googletest does after TearDown.
    QTemporaryDir m_dir;
};

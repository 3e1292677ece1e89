#pragma once

#include <QObject>
#include <QString>

class QMenu;
class QMimeData;
class QWidget;
class TDocumentEditor;
struct TDesktopInfo;

// The File menu's data-file commands: new, open, save, save as, the files used last, a data
// file dropped on the window, and the channel table as CSV. It keeps the name of the file the
// document belongs to; the main window owns it and shows what it says. Messages and file
// dialogs go through the program's replaceable points (ShowMsg, ShowOpenDialog...).
class TFileCommands : public QObject
{
    Q_OBJECT
public:
    // `window` is the dialogs' parent and takes the drops; the editor and `desktop` (whose
    // RecentFiles this keeps up to date) outlive it.
    TFileCommands(TDocumentEditor *editor, TDesktopInfo &desktop, QWidget *window);

    void NewData();
    void OpenData();
    // Save: to the current file, or to a name asked for. False when nothing was written.
    bool SaveData();
    void SaveAs();
    // Opens a data file as File > Open does, after the save question.
    void OpenFile(const QString &fileName);
    // The channel table as CSV, in the program's own columns or the common tools' ones.
    void ImportChannels();
    void ExportChannels();

    // The save question for changed data. False when the user wants the data kept (a Yes
    // whose save was cancelled or failed): the caller stops.
    bool AskToSave();
    // An empty channel table that belongs to no file and has nothing to save.
    void ClearDocument();
    // The document no longer belongs to its file (data read from a radio took its place).
    void ForgetFileName() { m_fileName.clear(); }
    QString FileName() const { return m_fileName; }

    // The menu that lists the files used last; it is kept up to date from here on.
    void SetRecentMenu(QMenu *menu);

    // The one data file a drag brings, or nothing.
    static QString DroppedDataFile(const QMimeData *data);

signals:
    // The file name or the saved state changed: the caption follows.
    void fileChanged();
    // A file is about to be opened from the recent list or a drop: cell editing ends first.
    void opening();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadFile(const QString &fileName);
    bool WriteFile(const QString &fileName);
    // Saves under `name`, or a name asked for when it is empty.
    bool SaveUnder(QString name);
    // Where a file dialog opens: at `file` when given, else in the document's folder.
    QString DialogStart(const QString &file = QString()) const;
    void UpdateRecentMenu();
    // A file picked in the recent list or dropped, opened as a command.
    void OpenAsCommand(const QString &fileName);

    TDocumentEditor *m_editor;
    TDesktopInfo &m_desktop;
    QWidget *m_window;
    QMenu *m_recentMenu = nullptr;
    QString m_fileName;
};

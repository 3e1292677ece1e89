/*
 * Carries out the File menu's commands on a TDocumentEditor's document: new, open, save, save as,
 * CSV import and export, the recent-file submenu, and dropping a single .dat file onto the window.
 * It keeps the current file name and shares the desktop's recent-file list. Each path that
 * replaces the document (new, open, recent, drop) asks about unsaved changes first. fileChanged
 * follows any change to the name or the content. opening is emitted only for opens that come from
 * a drop or the recent menu.
 */
#include "tfilecommands.h"

#include "channelcsv.h"
#include "channelcsvnotes.h"
#include "checkedfile.h"
#include "common/filedialogs.h"
#include "datafile.h"
#include "document/tdocumenteditor.h"
#include "shellmessages.h"
#include "tsysinfo.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace
{

QString DataFilter()
{
    return QStringLiteral("数据文件(*.dat)");
}

QString CsvFilter()
{
    return QStringLiteral("CSV(*.csv)");
}

} // namespace

TFileCommands::TFileCommands(TDocumentEditor *editor, TDesktopInfo &desktop, QWidget *window)
    : QObject(window), m_editor(editor), m_desktop(desktop), m_window(window)
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

QString TFileCommands::DroppedDataFile(const QMimeData *data)
{
    // Only a single URL is taken: dropping two files gives no name.
    if (!data || !data->hasUrls() || data->urls().size() != 1) return QString();
    const QUrl url = data->urls().first();
    if (!url.isLocalFile()) return QString();
    const QString file = url.toLocalFile();
    // The extension check ignores case, so "A.DAT" is accepted as well.
    return file.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive) ? file : QString();
}

bool TFileCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window) return false;
    if (event->type() == QEvent::DragEnter) {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        // Every DragEnter is consumed here. A non-.dat drag is simply not accepted, so the window
        // shows it cannot be dropped.
        if (!DroppedDataFile(enter->mimeData()).isEmpty()) enter->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString file = DroppedDataFile(drop->mimeData());
        // A drop with no usable file is consumed without being accepted.
        if (file.isEmpty()) return true;
        drop->acceptProposedAction();
        OpenAsCommand(file);
        return true;
    }
    return false;
}

void TFileCommands::SetRecentMenu(QMenu *menu)
{
    m_recentMenu = menu;
    UpdateRecentMenu();
}

void TFileCommands::UpdateRecentMenu()
{
    if (!m_recentMenu) return;
    // The menu is rebuilt from scratch on each update. Numbering starts at 1, so the first entry
    // reads "&1 name" and has 1 as its mnemonic.
    m_recentMenu->clear();
    for (int i = 0; i < m_desktop.RecentFiles.size(); ++i) {
        const QString file = m_desktop.RecentFiles.at(i);
        QAction *item = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(file));
        // file is captured by value, so an item opens the name it was built with even if the list
        // changes later.
        connect(item, &QAction::triggered, this, [this, file] { OpenAsCommand(file); });
    }
    // An empty list leaves the submenu disabled.
    m_recentMenu->setEnabled(!m_desktop.RecentFiles.isEmpty());
}

void TFileCommands::OpenAsCommand(const QString &fileName)
{
    // opening is emitted before the dirty check, so it fires even when the user then declines to
    // save and stops.
    emit opening();
    OpenFile(fileName);
}

// The caller may go on when the answer is No, which drops the changes, or when the answer is Yes
// and SaveData succeeds.
bool TFileCommands::AskToSave()
{
    // A Yes whose save did not happen (cancelled, failed) keeps the data: the caller stops.
    return AskUser(App().Lang.SaveProgram) != MsgYes || SaveData();
}

bool TFileCommands::WriteFile(const QString &fileName)
{
    if (SaveDataFile(fileName, m_editor->Document()) == TSaveResult::Ok) {
        // Undoing back to here returns to what the file holds.
        m_editor->MarkSaved();
        return true;
    }
    // Any result other than Ok gives the same SaveError note. MarkSaved is not called, so the
    // document stays unsaved.
    TellUser(App().Lang.SaveError);
    return false;
}

void TFileCommands::ClearDocument()
{
    // Dirty is cleared after the reset, so the emptied document counts as unchanged and the next
    // New or Open does not ask.
    m_editor->ResetChannels();
    m_fileName.clear();
    m_editor->Document().All.Dirty = false;
    emit fileChanged();
}

void TFileCommands::NewData()
{
    // Unsaved changes prompt first. A failed or cancelled save leaves the document as it is.
    if (m_editor->Document().All.Dirty && !AskToSave()) return;
    ClearDocument();
}

void TFileCommands::OpenData()
{
    if (m_editor->Document().All.Dirty && !AskToSave()) return;
    const QString name = ShowOpenDialog(m_window, DataFilter(), DialogStart());
    if (name.isEmpty()) return;
    LoadFile(name);
}

void TFileCommands::OpenFile(const QString &fileName)
{
    // This repeats the check that OpenData makes, because drops and recent items arrive here
    // directly.
    if (m_editor->Document().All.Dirty && !AskToSave()) return;
    LoadFile(fileName);
}

void TFileCommands::LoadFile(const QString &name)
{
    // A file that is gone is said so by its name: the user may have moved it.
    if (!QFileInfo::exists(name)) {
        TellUser(App().Lang.FileMissing.arg(QDir::toNativeSeparators(name)));
        // The name is made absolute before removal, so a relative name still matches an absolute
        // entry in the list.
        m_desktop.RecentFiles.removeAll(QFileInfo(name).absoluteFilePath());
        UpdateRecentMenu();
        return;
    }
    const TOpenResult result = OpenDataFile(name, m_editor->Document());
    if (result != TOpenResult::Ok) {
        // The document is as it was, and so is the file it belongs to.
        TellUser(result == TOpenResult::ModError ? App().Lang.ModError : App().Lang.FileError);
        return;
    }
    m_fileName = name;
    // DocumentReplaced comes only after OpenDataFile succeeded, so on failure the editor's view is
    // left alone.
    m_editor->DocumentReplaced();
    m_desktop.AddRecent(name);
    UpdateRecentMenu();
    emit fileChanged();
}

bool TFileCommands::SaveData()
{
    return SaveUnder(m_fileName);
}

bool TFileCommands::SaveUnder(QString name)
{
    // An untitled document (no name) opens the dialog. Since m_fileName is empty there, the dialog
    // starts in the most recent file's folder.
    if (name.isEmpty())
        name =
            ShowSaveDialog(m_window, DataFilter(), QStringLiteral("dat"), DialogStart(m_fileName));
    // The document takes the new name only once it is in that file.
    const bool saved = !name.isEmpty() && WriteFile(name);
    if (saved) {
        m_fileName = name;
        m_desktop.AddRecent(name);
        UpdateRecentMenu();
    }
    // fileChanged is emitted even after a cancelled dialog or a failed write.
    emit fileChanged();
    return saved;
}

void TFileCommands::SaveAs()
{
    // Asks for a name whatever the document has; a cancelled dialog changes nothing.
    const QString name =
        ShowSaveDialog(m_window, DataFilter(), QStringLiteral("dat"), DialogStart(m_fileName));
    // SaveUnder with a name skips its own dialog.
    if (!name.isEmpty()) SaveUnder(name);
}

QString TFileCommands::DialogStart(const QString &file) const
{
    // Where the user keeps this radio's files: the document's folder, else the last file's.
    if (!file.isEmpty()) return file;
    // For example, with no document name and a recent list starting "/d/r/a.dat", the dialog
    // starts in "/d/r". A file passed in is returned as it is, so the dialog opens on that file.
    const QString last = m_fileName.isEmpty() ? m_desktop.RecentFiles.value(0) : m_fileName;
    return last.isEmpty() ? QString() : QFileInfo(last).absolutePath();
}

void TFileCommands::ImportChannels()
{
    const QString name = ShowOpenDialog(m_window, CsvFilter(), DialogStart());
    if (name.isEmpty()) return;
    QString error;
    TCsvImport read;
    // If the read fails, read keeps its default state and error holds the reader's message for the
    // refusal note below.
    if (const auto bytes = CheckedFile::ReadFile(name, MaxChannelCsvSize, error))
        read = ImportChannelsCsv(*bytes, m_editor->Document());
    // The import's notes in the window's language; a long list is cut to what a box shows.
    const auto say = [](const TCsvNote &note) {
        return WordCsvNote(note, [](const QString &key) { return App().Lang.Text(key); });
    };
    QStringList notes;
    constexpr int kShown = 30;
    // With 45 warnings, the first 30 are shown, followed by "... (+15)".
    for (int i = 0; i < read.Warnings.size() && i < kShown; ++i)
        notes << say(read.Warnings.at(i));
    if (read.Warnings.size() > kShown)
        notes << QStringLiteral("... (+%1)").arg(read.Warnings.size() - kShown);
    if (!read.Document) {
        // A refusal found by the import replaces the read error in the message.
        if (read.Refusal) error = say(*read.Refusal);
        TellUser(App().Lang.ImportRefused + QLatin1Char('\n') + QFileInfo(name).fileName() +
                 QStringLiteral(": ") + error +
                 (notes.isEmpty() ? QString() : QLatin1Char('\n') + notes.join(QLatin1Char('\n'))));
        return;
    }
    // The whole table as one step: the channels the file leaves empty are cleared.
    TChannelEdits edits;
    // Channels are numbered 1 to Count, and every one is included, so slots the file leaves empty
    // overwrite existing channels.
    for (int n = 1; n <= read.Document->Channels.Count(); ++n)
        edits.append({n, read.Document->Channels.At(n)});
    m_editor->EditChannels(edits);
    // Notes are reported after a successful import too, once the table has been replaced.
    if (!notes.isEmpty())
        TellUser(App().Lang.ImportNotes + QLatin1Char('\n') + notes.join(QLatin1Char('\n')));
}

void TFileCommands::ExportChannels()
{
    const QString name =
        ShowSaveDialog(m_window, CsvFilter(), QStringLiteral("csv"), DialogStart());
    if (name.isEmpty()) return;
    // Yes picks the common column set; any other answer picks the program's own.
    const TCsvColumns columns =
        AskUser(App().Lang.Text(QStringLiteral("CsvExportCommon"))) == MsgYes ? TCsvColumns::Common
                                                                              : TCsvColumns::Own;
    QString error;
    if (!CheckedFile::WriteFile(name, ChannelsToCsv(m_editor->Document(), columns), error))
        TellUser(App().Lang.SaveError + QLatin1Char('\n') + name + QStringLiteral(": ") + error);
}

#pragma once

#include <QBrush>
#include <QMainWindow>
#include <QPixmap>

#include "commands.h"
#include "tsysinfo.h"

#include <map>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class TALL;
class TDocumentEditor;
class TfChInfo;
class THelpWindow;

// The main window: menu, toolbar, model and band strip, status bar with the clock, the
// background pictures and the channel table as its permanent child. Every command arrives at
// Dispatch with its Tag. objectName "fMainFrm".
class TfMainFrm : public QMainWindow
{
    Q_OBJECT
public:
    // The window shows and changes the editor's document; the editor outlives it.
    explicit TfMainFrm(TDocumentEditor *editor, QWidget *parent = nullptr);
    ~TfMainFrm() override;

    // Ends any cell editing in the channel table, then runs the command of the Tag; a Tag
    // without a command does nothing.
    void Dispatch(TCmd tag);
    // Whether a Tag has a command behind it (the others are disabled entries).
    static bool HasCommand(TCmd tag);

    // Caption, header strip and status bar from the global state and the file name.
    void UpdateCaption();

    // Save: to the current file, or to a name asked for. False when nothing was written.
    bool SaveData();
    void NewData();
    void OpenData();
    void SaveAs();
    void ChangeModel();
    void ChangeLanguage();
    void ShowHelp();
    // The help page at a topic's section (THelpWindow::TopicFor), over the window in front.
    void ShowHelpAt(const QString &topic);
    // Turns the help window to the current language's page, at `topic` when one is given.
    void ShowHelpPage(THelpWindow *help, const QString &topic);
    // Opens a data file as File > Open does, after the save question.
    void OpenFile(const QString &fileName);
    // Shows the window where it was at the last exit (maximized the first time).
    void ShowAsBefore();
    // The channel table as CSV, in the program's own columns or the common tools' ones.
    void ImportChannels();
    void ExportChannels();
    const TDesktopInfo &Desktop() const { return m_desktop; }
    void ShowAbout();
    void SetPicture(int picId);

    QString FileName() const { return m_fileName; }
    TfChInfo *ChannelTable() const { return m_chInfo; }
    QString StatusPanel(int panel) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    using THandler = void (TfMainFrm::*)();
    static const std::map<TCmd, THandler> &Handlers();

    void BuildMenus();
    void BuildViewMenu(QMenu *view);
    void BuildHistoryItems(QMenu *edit);
    void AddClipboardItems();
    void UpdateRecentMenu();
    void LoadFile(const QString &fileName);
    void ConnectHistoryItems();
    void BuildToolBar();
    void BuildHeader();
    void BuildStatusBar();
    void FirstShow();
    void SelectPort();
    void ShowChannelTable();
    void FitChannelWindow();
    void UpdateClock();
    // The title's mark for changes that are not in a file.
    void ShowModified();

    // The data-file steps the commands share.
    TALL &All() const;
    bool AskToSave();
    bool WriteFile(const QString &fileName);
    // Saves under `name`, or a name asked for when it is empty.
    bool SaveUnder(QString name);
    // Where a file dialog opens: at `file` when given, else in the document's folder.
    QString DialogStart(const QString &file = QString()) const;
    void ClearDocument();

    void SaveCommand();
    // The channel editors: they write into the channel table as the user changes a field.
    void EditChannel();
    void EditBatch();
    void UndoChannels();
    void RedoChannels();
    // The settings windows: modal, they load when shown and store on OK.
    template <class TDialog> void ExecDialog();
    // A settings window whose OK changes the settings adds an undo step.
    template <class TDialog> void ExecSettingsDialog();
    void PrintSettings(bool preview);
    void ReadRadio();
    void WriteRadio();
    void FleetWrite();
    void RadioInfo();
    void SetPort();
    void Print();
    void PrintPreview();
    void CascadeWindows();
    void TileHorizontal();
    void TileVertical();
    void TileStrips(bool horizontal);
    void ArrangeIcons();
    void CloseAllWindows();

    QMenuBar *m_menuBar = nullptr;
    QFrame *m_toolBarFrame = nullptr;
    QToolBar *m_toolBar = nullptr;
    QFrame *m_header = nullptr;
    QLabel *m_modelCaption = nullptr;
    QLabel *m_modelText = nullptr;
    QLabel *m_bandCaption = nullptr;
    QLabel *m_bandText = nullptr;
    QLabel *m_portCaption = nullptr;
    QComboBox *m_bandList = nullptr;
    QComboBox *m_portList = nullptr;
    QLabel *m_panels[5] = {};
    QTimer *m_clock = nullptr;
    QMdiArea *m_mdi = nullptr;
    QAction *m_pictureItems[4] = {};
    QAction *m_toolBarItem = nullptr;
    QAction *m_statusBarItem = nullptr;
    QAction *m_undoItem = nullptr;
    QAction *m_redoItem = nullptr;
    QMenu *m_recentMenu = nullptr;
    TDesktopInfo m_desktop;
    QPixmap m_pictures[4];
    QBrush m_plainBackground;

    TDocumentEditor *m_editor;
    TfChInfo *m_chInfo = nullptr;
    QMdiSubWindow *m_chInfoWindow = nullptr;
    QString m_fileName;
    bool m_singleModel = false;
    bool m_shown = false;
};

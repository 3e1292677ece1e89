#pragma once

#include <QBrush>
#include <QMainWindow>
#include <QPixmap>

#include "commandmenus.h"
#include "tsysinfo.h"

#include <functional>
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
class TAppSettings;
class TDocumentEditor;
class TfChInfo;
class TFileCommands;
class TRadioCommands;

// The main window: menu, toolbar, model and band strip, status bar with the clock, the
// background pictures and the channel table as its permanent child. Every command arrives at
// Dispatch with its Tag; the data-file commands are TFileCommands', the radio and link ones
// TRadioCommands'. objectName "fMainFrm".
class TfMainFrm : public QMainWindow
{
    Q_OBJECT
public:
    // The window shows and changes the editor's document and the program's settings; both
    // outlive it. It keeps the settings and its own place in SysInfo.Ini at exit.
    TfMainFrm(TDocumentEditor *editor, TAppSettings *settings, QWidget *parent = nullptr);
    ~TfMainFrm() override;

    // Ends any cell editing in the channel table, then runs the command of the Tag; a Tag
    // without a command does nothing.
    void Dispatch(TCmd tag);
    // Whether a Tag has a command behind it (the others are disabled entries).
    static bool HasCommand(TCmd tag);

    // Caption, header strip and status bar from the document, the settings and the file name.
    void UpdateCaption();

    // Opens a data file as File > Open does, after the save question.
    void OpenFile(const QString &fileName);
    QString FileName() const;
    // The help page at a topic's section (THelpWindow::TopicFor), over the window in front.
    void ShowHelpAt(const QString &topic);
    // Shows the window where it was at the last exit (maximized the first time).
    void ShowAsBefore();
    // Whether the ports were listed yet (see ListPortsOnce).
    bool PortsListed() const { return m_portsListed; }
    const TDesktopInfo &Desktop() const { return m_desktop; }
    void SetPicture(int picId);

    TfChInfo *ChannelTable() const { return m_chInfo; }
    QString StatusPanel(int panel) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using THandler = std::function<void(TfMainFrm &)>;
    static const std::map<TCmd, THandler> &Handlers();

    void BuildMenus();
    void BuildViewMenu(QMenu *view);
    void ConnectHistoryItems();
    void BuildToolBar();
    void BuildHeader();
    void BuildStatusBar();
    void FirstShow();
    void SelectPort();
    // The port list takes thousands of file look-ups: it is made once the window has painted
    // itself, or before a command when that comes first.
    void ListPortsOnce();
    void ShowChannelTable();
    void UpdateClock();
    // The title's mark for changes that are not in a file.
    void ShowModified();
    TALL &All() const;
    void EndEditing();

    // The channel editors: they write into the channel table as the user changes a field.
    void EditChannel();
    void EditBatch();
    // The settings windows: modal, they load when shown and store on OK. One whose OK
    // changes the settings adds an undo step.
    template <class TDialog> void ExecSettingsDialog();
    void PrintSettings(bool preview);
    void ChangeModel();
    void ChangeLanguage();
    void ShowAbout();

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
    THistoryActions m_history;
    TDesktopInfo m_desktop;
    QPixmap m_pictures[4];
    QBrush m_plainBackground;

    TDocumentEditor *m_editor;
    TAppSettings *m_settings;
    TFileCommands *m_files = nullptr;
    TRadioCommands *m_radio = nullptr;
    TfChInfo *m_chInfo = nullptr;
    QMdiSubWindow *m_chInfoWindow = nullptr;
    bool m_singleModel = false;
    bool m_shown = false;
    bool m_portsListed = false;
};

/*
 * Builds the main window from its parts: the constructor loads the desktop info, creates the file
 * and radio command objects (whose signals refresh the caption), then the menus, toolbar, header
 * strip, MDI area and status bar. Every menu item and toolbar button goes through Dispatch, which
 * lists the ports once, ends cell editing and runs the tag's entry in the static Handlers map; the
 * builders use HasCommand to disable tags that have no entry. The first show loads the pictures,
 * takes over the first model and creates the channel table, and the ports are listed only after
 * the first paint. A one-second timer drives the clock panels and the modified mark, and
 * closeEvent asks about leaving and saving before it writes the settings file.
 */
#include "tfmainfrm.h"

#include "channelreport.h"
#include "channels/tfbatchedit.h"
#include "channels/tfchinfo.h"
#include "channels/tfinfoedit.h"
#include "childwindows.h"
#include "commandmenus.h"
#include "common/named.h"
#include "common/qttranslations.h"
#include "common/screenfit.h"
#include "common/tags.h"
#include "common/translateform.h"
#include "document/tdocumenteditor.h"
#include "print/printdata.h"
#include "settings/tfcansel.h"
#include "settings/tfdtmf.h"
#include "settings/tfembeddedmessage.h"
#include "settings/tffleetsync.h"
#include "settings/tfscaninfo.h"
#include "settings/tftackfun.h"
#include "settings/tftestfrequency.h"
#include "shellmessages.h"
#include "startup.h"
#include "tappsettings.h"
#include "tffrmabout.h"
#include "tfilecommands.h"
#include "tfmodel.h"
#include "tfsetlanguage.h"
#include "thelpwindow.h"
#include "tmaclist.h"
#include "tprint.h"
#include "tradiocommands.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>

#include <numeric>

static void InitShellResources()
{
    // The pictures and help pages sit in a static library; without this the linker drops them.
    Q_INIT_RESOURCE(shell);
}

namespace
{

// The four background items of the View menu. Index i goes with tag i+1 and with m_pictures[i], so
// the picture id kept in the settings runs from 1 to 4.
const char *const kPictureNames[4] = {"npA", "npB", "npC", "npD"};
const char *const kPictureCaptions[4] = {"效果一(&A)", "效果二(&B)", "效果三(&C)", "效果四(&D)"};
// Minimum widths of the five status panels, indexed as m_panels: 1 holds the date, 2 the time, 3
// the port when there are several models, and UpdateCaption clears 0 and 4.
const int kPanelWidths[5] = {50, 80, 120, 180, 200};

// A sunken, framed label at least 110 wide. The header strip uses it for m_modelText and
// m_bandText.
QLabel *StaticText(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(110);
    return label;
}

} // namespace

// The handler table instantiates this once per dialog type. Each dialog gets the editor's document
// side and the settings, runs modal, and its result is not looked at here.
template <class TDialog> void TfMainFrm::ExecSettingsDialog()
{
    TDialog dialog(*m_editor, *m_settings, this);
    dialog.exec();
}

void TfMainFrm::PrintSettings(bool preview)
{
    // The header takes the label texts as they currently read, so the printout follows the
    // interface language.
    const TMainRow header =
        MakeReportHeader(m_settings->AppTitle, m_modelCaption->text(), All().ModelName,
                         m_bandCaption->text(), m_bandText->text());
    // PrintData calls this to fill the rows: the settings rows go first, then the channel rows
    // after them.
    PrintData(this, *m_settings, preview, header, [this](QVector<TReportRow> &rows) {
        TPrint(m_editor->Document(), *m_settings).CollectSettingsRows(rows);
        // The channel rows come from the document in the table's texts, not from the table.
        AddChannelReportRows(rows, LanguageChannelTexts(*m_settings), m_editor->Channels(),
                             App().Lang);
    });
}

void TfMainFrm::EditChannel()
{
    // Opens on the table's current channel and is given the editor pointer itself, so its edits go
    // through the editor.
    TfInfoEdit dialog(m_editor, *m_settings, m_chInfo->CurrentChannel(), this);
    dialog.exec();
}

void TfMainFrm::EditBatch()
{
    TfBatchEdit dialog(m_editor, *m_settings, this);
    dialog.exec();
}

// The commands whose windows exist. A Tag missing here is a disabled menu entry and toolbar
// button. To wire a new window: write its handler and add one line {Tag, &TfMainFrm::Handler}.
const std::map<TCmd, TfMainFrm::THandler> &TfMainFrm::Handlers()
{
    // A function-local static, built on the first call and shared by every window. Member pointers
    // such as &TfMainFrm::EditChannel fit THandler because the window becomes the call's only
    // argument.
    static const std::map<TCmd, THandler> handlers = {
        {TCmd::NewData, [](TfMainFrm &f) { f.m_files->NewData(); }},
        {TCmd::OpenData, [](TfMainFrm &f) { f.m_files->OpenData(); }},
        {TCmd::Save, [](TfMainFrm &f) { f.m_files->SaveData(); }},
        {TCmd::SaveAs, [](TfMainFrm &f) { f.m_files->SaveAs(); }},
        {TCmd::Import, [](TfMainFrm &f) { f.m_files->ImportChannels(); }},
        {TCmd::Export, [](TfMainFrm &f) { f.m_files->ExportChannels(); }},
        {TCmd::Print, [](TfMainFrm &f) { f.PrintSettings(false); }},
        {TCmd::PrintPreview, [](TfMainFrm &f) { f.PrintSettings(true); }},
        {TCmd::EditChannel, &TfMainFrm::EditChannel},
        {TCmd::EditBatch, &TfMainFrm::EditBatch},
        {TCmd::OptionalFeatures, &TfMainFrm::ExecSettingsDialog<TfCanSel>},
        {TCmd::AdditionalFunctions, &TfMainFrm::ExecSettingsDialog<TfTackFun>},
        {TCmd::ScanInfo, &TfMainFrm::ExecSettingsDialog<TfScanInfo>},
        {TCmd::Dtmf, &TfMainFrm::ExecSettingsDialog<TfDTMF>},
        {TCmd::FleetSync, &TfMainFrm::ExecSettingsDialog<TfFleetSync>},
        {TCmd::TestFrequency, &TfMainFrm::ExecSettingsDialog<TfTestFrequency>},
        {TCmd::EmbeddedMessage, &TfMainFrm::ExecSettingsDialog<TfEmbeddedMessage>},
        {TCmd::ReadRadio, [](TfMainFrm &f) { f.m_radio->ReadRadio(); }},
        {TCmd::WriteRadio, [](TfMainFrm &f) { f.m_radio->WriteRadio(); }},
        {TCmd::FleetWrite, [](TfMainFrm &f) { f.m_radio->FleetWrite(); }},
        {TCmd::TestMode, [](TfMainFrm &f) { f.m_radio->TestMode(); }},
        {TCmd::RadioInfo, [](TfMainFrm &f) { f.m_radio->RadioInfo(); }},
        {TCmd::Port, [](TfMainFrm &f) { f.m_radio->SetPort(); }},
        {TCmd::ChangeModel, &TfMainFrm::ChangeModel},
        {TCmd::Language, &TfMainFrm::ChangeLanguage},
        {TCmd::ShopRecord, [](TfMainFrm &f) { f.m_radio->ShopRecord(); }},
        {TCmd::RadioHistory, [](TfMainFrm &f) { f.m_radio->RadioHistory(); }},
        {TCmd::Cascade, [](TfMainFrm &f) { f.m_mdi->cascadeSubWindows(); }},
        {TCmd::TileHorizontal, [](TfMainFrm &f) { TileChildWindows(f.m_mdi, true); }},
        {TCmd::TileVertical, [](TfMainFrm &f) { TileChildWindows(f.m_mdi, false); }},
        {TCmd::ArrangeIcons, [](TfMainFrm &f) { ArrangeChildIcons(f.m_mdi); }},
        {TCmd::CloseAll, [](TfMainFrm &f) { CloseChildWindows(f.m_mdi); }},
        {TCmd::Help, [](TfMainFrm &f) { f.ShowHelpAt(QString()); }},
        {TCmd::About, &TfMainFrm::ShowAbout},
    };
    return handlers;
}

bool TfMainFrm::HasCommand(TCmd tag)
{
    // The keys of a std::map are unique, so this count is 0 or 1.
    return Handlers().count(tag) > 0;
}

TfMainFrm::TfMainFrm(TDocumentEditor *editor, TAppSettings *settings, QWidget *parent)
    : QMainWindow(parent), m_editor(editor), m_settings(settings)
{
    // Must run before any ":/" path is used, such as the icon below or the pictures in FirstShow.
    InitShellResources();
    setObjectName(QStringLiteral("fMainFrm"));
    // The program's icon, which every window and the about box show.
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/icon")));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    // Loaded before the two command objects because both keep a reference to m_desktop, which also
    // holds the recent-file list.
    m_desktop = LoadDesktopInfo(m_settings->SysInfoFile());
    m_files = new TFileCommands(m_editor, m_desktop, this);
    connect(m_files, &TFileCommands::fileChanged, this, &TfMainFrm::UpdateCaption);
    connect(m_files, &TFileCommands::opening, this, &TfMainFrm::EndEditing);
    m_radio = new TRadioCommands(m_editor, *m_settings, m_desktop, this);
    connect(m_radio, &TRadioCommands::portChanged, this, &TfMainFrm::UpdateCaption);
    // The file name is dropped first, so the caption rebuilt next no longer shows the file the
    // data came from.
    connect(m_radio, &TRadioCommands::documentFromRadio, this, [this] {
        m_files->ForgetFileName();
        UpdateCaption();
    });
    // Order matters. BuildMenus hands the recent menu to m_files, so it must follow m_files'
    // creation. BuildToolBar and BuildHeader create the frames that the layout adds below.
    BuildMenus();
    BuildToolBar();
    BuildHeader();
    m_mdi = Named(new QMdiArea(central), "ClientArea");
    // Kept so SetPicture can go back to the area's own background for an id outside 1..4 or a
    // pixmap that failed to load.
    m_plainBackground = m_mdi->background();
    layout->addWidget(m_toolBarFrame);
    layout->addWidget(m_header);
    layout->addWidget(m_mdi, 1);
    BuildStatusBar();

    m_clock = Named(new QTimer(this), "Timer");
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &TfMainFrm::UpdateClock);
    // What changes Dirty behind the editor (a read, a dialog) shows within a second.
    connect(m_clock, &QTimer::timeout, this, &TfMainFrm::ShowModified);
    m_clock->start();
    // Below this the status panels run into each other and the channel window has no room.
    setMinimumSize(std::accumulate(std::begin(kPanelWidths), std::end(kPanelWidths), 0) + 60, 400);
    // This filter lets eventFilter keep the channel window inside the area when the area shrinks.
    m_mdi->viewport()->installEventFilter(this);
    resize(1000, 700);
    THelpWindow::InstallHelpKey(this, [this](const QString &topic) { ShowHelpAt(topic); });
    FitWindowsToScreen(this);
}

TfMainFrm::~TfMainFrm() = default;

void TfMainFrm::BuildMenus()
{
    m_menuBar = Named(menuBar(), "MainMenu");
    // Each created item calls Dispatch with its tag. The returned map gives the menus by id, and
    // at() throws if a menu is missing.
    const std::map<TMenuId, QMenu *> menus = BuildCommandMenus(
        m_menuBar, this, [this](TCmd tag) { Dispatch(tag); }, &HasCommand);
    m_history = AddHistoryItems(menus.at(TMenuId::Edit), [this](bool redo) {
        // A value still being typed into a cell is a step of its own, and the first undone.
        EndEditing();
        // Goes straight to the editor's QUndoStack, after the pending cell value has been
        // committed.
        redo ? m_editor->UndoStack()->redo() : m_editor->UndoStack()->undo();
    });
    // The files used last, above the exit item.
    QMenu *file = menus.at(TMenuId::File);
    QMenu *recent = Named(new QMenu(QStringLiteral("最近的文件(&R)"), file), "nRecent");
    // The exit item is found by object name. The recent submenu goes in before it, then a
    // separator between the two, which gives recent, separator, exit.
    QAction *exit = file->findChild<QAction *>(QStringLiteral("nExit"));
    file->insertMenu(exit, recent);
    file->insertSeparator(exit);
    m_files->SetRecentMenu(recent);
    BuildViewMenu(menus.at(TMenuId::View));
}

void TfMainFrm::ConnectHistoryItems()
{
    QUndoStack *stack = m_editor->UndoStack();
    FollowUndoStack(m_history, stack);
    // Every step, its undo and redo, a save and a load may change Dirty.
    connect(stack, &QUndoStack::indexChanged, this, &TfMainFrm::ShowModified);
    connect(stack, &QUndoStack::cleanChanged, this, &TfMainFrm::ShowModified);
    // The three editor signals share one slot, so any of them refreshes the title's mark.
    for (auto signal : {&TDocumentEditor::channelsEdited, &TDocumentEditor::settingsEdited,
                        &TDocumentEditor::documentReplaced})
        connect(m_editor, signal, this, &TfMainFrm::ShowModified);
}

void TfMainFrm::BuildViewMenu(QMenu *view)
{
    m_toolBarItem = Named(view->addAction(QStringLiteral("工具栏(&T)")), "nCool");
    SetTag(m_toolBarItem, int(TCmd::Toolbar));
    m_statusBarItem = Named(view->addAction(QStringLiteral("状态栏(&S)")), "nBar");
    SetTag(m_statusBarItem, int(TCmd::StatusBar));
    // Both start checked because the toolbar frame and the status bar start visible. Hiding the
    // toolbar hides its whole frame.
    for (QAction *toggle : {m_toolBarItem, m_statusBarItem}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }
    connect(m_toolBarItem, &QAction::toggled, this,
            [this](bool on) { m_toolBarFrame->setVisible(on); });
    connect(m_statusBarItem, &QAction::toggled, this,
            [this](bool on) { statusBar()->setVisible(on); });

    QMenu *background = view->addMenu(QStringLiteral("背景效果(&B)"));
    background->setObjectName(QStringLiteral("nBackground"));
    for (int i = 0; i < 4; ++i) {
        QAction *item = background->addAction(QString::fromUtf8(kPictureCaptions[i]));
        item->setObjectName(QLatin1String(kPictureNames[i]));
        item->setCheckable(true);
        // The tag is the picture id that SetPicture expects, 1 to 4.
        SetTag(item, i + 1);
        // The item is captured so its tag is read when it is triggered. Editing ends before the
        // background changes.
        connect(item, &QAction::triggered, this, [this, item] {
            EndEditing();
            SetPicture(Tag(item));
        });
        m_pictureItems[i] = item;
    }
    // Added to the menu but hidden, so it never appears there.
    QAction *tree = Named(view->addAction(QStringLiteral("树视图(&V)")), "T4");
    tree->setVisible(false);
}

void TfMainFrm::BuildToolBar()
{
    m_toolBarFrame = Named(new QFrame(centralWidget()), "pBar");
    auto *layout = new QHBoxLayout(m_toolBarFrame);
    layout->setContentsMargins(2, 0, 2, 0);
    m_toolBar = Named(new QToolBar(m_toolBarFrame), "tbar");
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(24, 24));
    layout->addWidget(m_toolBar);
    AddToolButtons(
        m_toolBar, [this](TCmd tag) { Dispatch(tag); }, &HasCommand);
}

void TfMainFrm::BuildHeader()
{
    m_header = Named(new QFrame(centralWidget()), "Panel5");
    m_header->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(m_header);
    layout->setContentsMargins(8, 4, 8, 4);
    auto label = [this](const char *name, const char *text) {
        auto *l = new QLabel(QString::fromUtf8(text), m_header);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    m_modelCaption = label("lMode", "机型:");
    m_modelText = StaticText(m_header, "stModel");
    m_bandCaption = label("Label4", "频率:");
    m_bandText = StaticText(m_header, "stFreq");
    m_portCaption = label("lCom", "通信口:");
    m_bandList = Named(new QComboBox(m_header), "cbFreq");
    m_portList = Named(new QComboBox(m_header), "cbCom");
    // Data lists: the bands and the present ports keep their names in every language.
    SetTag(m_bandList, -2);
    SetTag(m_portList, -2);
    // It stays out of the layout and is hidden. SelectPort fills it and picks the current port in
    // it.
    m_portList->hide();
    // The model caption and value come first, then a 16-pixel gap, then the band caption and
    // value, the port caption and the band list. FirstShow hides one group or the other depending
    // on the model count.
    for (QWidget *w : {static_cast<QWidget *>(m_modelCaption), static_cast<QWidget *>(m_modelText)})
        layout->addWidget(w);
    layout->addSpacing(16);
    for (QWidget *w : {static_cast<QWidget *>(m_bandCaption), static_cast<QWidget *>(m_bandText),
                       static_cast<QWidget *>(m_portCaption), static_cast<QWidget *>(m_bandList)})
        layout->addWidget(w);
    // The stretch keeps everything at the left edge.
    layout->addStretch();
}

void TfMainFrm::BuildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("MainBar"));
    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setMinimumWidth(kPanelWidths[i]);
        bar->addWidget(m_panels[i]);
    }
}

// There is no range check, so panel must be from 0 to 4.
QString TfMainFrm::StatusPanel(int panel) const
{
    return m_panels[panel]->text();
}

void TfMainFrm::showEvent(QShowEvent *event)
{
    // m_shown makes FirstShow run only on the first show, even if the window is hidden and shown
    // again.
    if (!m_shown) {
        m_shown = true;
        // With the window filtering its own events, eventFilter sees the first Paint and can put
        // off the port listing.
        installEventFilter(this); // for the first paint
        FirstShow();
    }
    QMainWindow::showEvent(event);
}

void TfMainFrm::FirstShow()
{
    TALL &all = All();
    const char *const resources[4] = {"PICA", "PICB", "PICC", "PICD"};
    for (int i = 0; i < 4; ++i)
        m_pictures[i] = QPixmap(QStringLiteral(":/pictures/") + QLatin1String(resources[i]));
    // Restores the saved background. Any id outside 1..4 gives the plain one.
    SetPicture(m_settings->PicID);

    // The list must hold at least one model. Its first entry becomes the starting model, with that
    // model's default band.
    const TMacType &first = *MacList().Item(0);
    all.TakeOverModel(first);
    all.SetBand(first.DefaultBand);
    m_files->ForgetFileName();
    // With exactly one model, the model caption and the N4 and N9 items are hidden, and the port
    // caption and band list are shown instead.
    m_singleModel = MacList().Count() == 1;
    TranslateOnShow(this, *m_settings, true);

    m_modelCaption->setVisible(!m_singleModel);
    findChild<QAction *>(QStringLiteral("N4"))->setVisible(!m_singleModel);
    findChild<QAction *>(QStringLiteral("N9"))->setVisible(!m_singleModel);
    m_portCaption->setVisible(m_singleModel);
    m_bandList->setVisible(m_singleModel);
    m_bandList->addItems(first.Bands);
    UpdateCaption();
    ShowChannelTable();
    // Cleared after the table is built, so a fresh start counts as unchanged. The mark is then
    // shown to match.
    all.Dirty = false;
    ShowModified();
}

void TfMainFrm::ListPortsOnce()
{
    // Reached both from the first paint and from Dispatch, and whichever comes first does the
    // listing.
    if (m_portsListed) return;
    m_portsListed = true;
    SelectPort();
    UpdateCaption();
}

void TfMainFrm::SelectPort()
{
    const QStringList present = PresentPorts();
    m_portList->clear();
    m_portList->addItems(present);
    // PortToUse picks from the present ports and the saved one. If its choice is not in the list,
    // findText gives -1, and qMax turns that into index 0.
    m_settings->ComPort = PortToUse(present, m_settings->ComPort);
    m_portList->setCurrentIndex(
        qMax(0, m_portList->findText(m_settings->ComPort, Qt::MatchExactly)));
}

void TfMainFrm::ShowChannelTable()
{
    // Created only once. Later calls just show the window again, for example after closing it
    // minimised it.
    if (!m_chInfo) {
        m_chInfo = new TfChInfo(m_editor, *m_settings);
        // The table has its own section in the language files.
        MarkAsForm(m_chInfo);
        m_chInfoWindow = m_mdi->addSubWindow(m_chInfo);
        // Lets eventFilter catch the window's Close.
        m_chInfoWindow->installEventFilter(this);
        m_chInfoWindow->show();
        FitToChannelTable(m_chInfoWindow, m_mdi->viewport()->size());
        // Runs inside the one-time block, so the undo-stack connections are never made twice.
        ConnectHistoryItems();
        // The clipboard items go into the Edit menu, found by its object name.
        AddClipboardItems(findChild<QMenu *>(QStringLiteral("nEdit")), m_history,
                          m_chInfo->ClipboardActions());
    }
    m_chInfoWindow->show();
}

bool TfMainFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Paint && !m_portsListed) {
        // Removing the filter at this paint schedules only one listing. The zero-delay timer runs
        // ListPortsOnce once the event loop has finished with this paint.
        removeEventFilter(this);
        // After this paint has reached the screen.
        QTimer::singleShot(0, this, &TfMainFrm::ListPortsOnce);
    }
    // The channel table lives for the whole run: closing its window only minimises it.
    if (watched == m_chInfoWindow && event->type() == QEvent::Close) {
        // The close is refused, and returning true stops the event here.
        event->ignore();
        m_chInfoWindow->showMinimized();
        return true;
    }
    // A smaller area takes the channel window along, so that none of it is out of reach.
    if (m_mdi && watched == m_mdi->viewport() && event->type() == QEvent::Resize && m_chInfoWindow)
        KeepInside(m_chInfoWindow, m_mdi->viewport()->size());
    return QMainWindow::eventFilter(watched, event);
}

void TfMainFrm::EndEditing()
{
    // The table exists only after the first show. Before that there is nothing to end.
    if (m_chInfo) m_chInfo->EndEditing();
}

void TfMainFrm::Dispatch(TCmd tag)
{
    // Listing here means a radio command has a port even if it comes before the first paint has
    // been handled.
    ListPortsOnce();
    EndEditing();
    const auto it = Handlers().find(tag);
    if (it != Handlers().end()) it->second(*this);
}

void TfMainFrm::ShowModified()
{
    // Qt uses this flag to show or hide the "[*]" that UpdateCaption puts in the title.
    setWindowModified(All().Dirty);
}

void TfMainFrm::UpdateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The date goes in panel 1 and the time in panel 2, both in fixed numeric formats.
    m_panels[1]->setText(now.toString(QStringLiteral("yyyy/MM/dd")));
    m_panels[2]->setText(now.toString(QStringLiteral("HH:mm:ss")));
}

void TfMainFrm::UpdateCaption()
{
    const TALL &all = All();
    const QString &title = m_settings->AppTitle;
    const QString &port = m_settings->ComPort;
    const QString fileName = m_files->FileName();
    m_panels[0]->clear();
    m_panels[4]->clear();
    // Fills the clock panels at once rather than up to a second later.
    UpdateClock();
    // Qt shows "[*]" as a mark while the window is modified, and nothing otherwise.
    const QString file =
        (fileName.isEmpty() ? QString() : QStringLiteral(" [") + fileName + QLatin1Char(']')) +
        QStringLiteral("[*]");
    ShowModified();
    // With several models, the header shows model and band, and panel 3 shows the port caption
    // plus the port. For title "T" and file "a.dat" the title is "T [a.dat][*]", and with no file
    // it is "T[*]". With one model and model "M", the title is "T--M [a.dat][*]", and the model
    // label shows the port.
    if (!m_singleModel) {
        m_modelText->setText(all.ModelName);
        m_bandText->setText(all.BandText);
        m_panels[3]->setText(m_portCaption->text() + port);
        setWindowTitle(title + file);
    } else {
        setWindowTitle(title + QStringLiteral("--") + all.ModelName + file);
        SelectTextOrFirst(m_bandList, all.BandText);
        m_modelText->setText(port);
        m_panels[3]->clear();
    }
}

void TfMainFrm::OpenFile(const QString &fileName)
{
    m_files->OpenFile(fileName);
}

QString TfMainFrm::FileName() const
{
    return m_files->FileName();
}

// --- Model, language, help ---------------------------------------------------------------

void TfMainFrm::ChangeModel()
{
    TfModel dialog(All(), *m_settings, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The first question is whether to clear the data, and anything but Yes keeps the old model.
    // The save question comes next, so the data are saved under the old model before
    // TakeOverModel.
    if (All().Dirty && AskUser(App().Lang.ClearData) != MsgYes) return;
    // Saved under the model the data belong to, before the new one takes over.
    if (All().Dirty && !m_files->AskToSave()) return;
    const TMacType *model = MacList().FindByName(dialog.ModelChoice());
    // A name not in the list leaves the model and the document as they are.
    if (!model) return;
    All().TakeOverModel(*model);
    All().SetBand(dialog.BandChoice());
    // The new model's code sets the test frequencies in the document's settings.
    SetModelTestFrequencies(All().ModelCode, m_editor->Document().Settings.TestFre);
    // Only the single-model band list needs refilling. With several models the band shows as text
    // in the header.
    if (m_singleModel) {
        m_bandList->clear();
        m_bandList->addItems(model->Bands);
    }
    m_files->ClearDocument();
}

void TfMainFrm::ChangeLanguage()
{
    TfSetLanguage dialog(*m_settings, this);
    dialog.exec();
    if (!dialog.Changed()) return;
    TAppSettings &settings = *m_settings;
    // Texts are reloaded, Qt's translations follow, then the window and the channel table are
    // retranslated. UpdateCaption comes last because panel 3 uses the port caption's new text.
    LoadLanguageTexts(App().Lang, settings.AppTitle, settings.LanguageFile());
    LoadQtTranslations(settings.LanguageIndex, settings.LanguageFile());
    RetranslateForm(this, settings, true);
    if (m_chInfo) m_chInfo->RetranslateChannelTable();
    // An open help window turns to the page of the new language.
    if (THelpWindow *help = THelpWindow::Find(THelpWindow::Title(settings)))
        help->ShowPage(settings, QString());
    UpdateCaption();
}

void TfMainFrm::ShowHelpAt(const QString &topic)
{
    THelpWindow::ShowAt(*m_settings, topic, this);
}

void TfMainFrm::ShowAbout()
{
    TfFrmAbout about(*m_settings, this);
    about.exec();
}

void TfMainFrm::SetPicture(int picId)
{
    // Stored before the check, so even an unknown id is kept in the settings.
    m_settings->PicID = picId;
    // For an id from 1 to 4 exactly one item is checked, otherwise none.
    for (int i = 0; i < 4; ++i)
        m_pictureItems[i]->setChecked(i + 1 == picId);
    // The range is checked before picId - 1 is used as an index.
    const bool known = picId >= 1 && picId <= 4 && !m_pictures[picId - 1].isNull();
    m_mdi->setBackground(known ? QBrush(m_pictures[picId - 1]) : m_plainBackground);
}

// --- Exit and placement ------------------------------------------------------------------

void TfMainFrm::closeEvent(QCloseEvent *event)
{
    // A value still being typed is committed first, so it counts in Dirty before the questions.
    EndEditing();
    bool stay = AskUser(App().Lang.ExitProgram) != MsgYes;
    // Asked even when the user stays: the answer about the data is taken either way.
    if (All().Dirty && !m_files->AskToSave()) stay = true;
    if (stay) {
        event->ignore();
        return;
    }
    QString why;
    // normalGeometry is the unmaximised rectangle, so a maximised window is stored as its restore
    // size plus the flag.
    m_desktop.Window = normalGeometry();
    m_desktop.Maximized = isMaximized();
    // The settings are written at exit only; a user whose choices were not kept hears of it.
    const QString sysInfo = m_settings->SysInfoFile();
    // On failure, why holds the reason and the user is told, but the window still closes.
    if (!SaveSysInfo(*m_settings, m_desktop, sysInfo, &why))
        TellUser(sysInfo + QStringLiteral(": ") + why);
    event->accept();
}

void TfMainFrm::ShowAsBefore()
{
    // A place on a screen that is gone (a second monitor unplugged) would hide the window.
    if (m_desktop.Window.isEmpty() || !QGuiApplication::screenAt(m_desktop.Window.center()))
        return showMaximized();
    // Set before showMaximized, so leaving the maximised state returns the window to the saved
    // place.
    setGeometry(m_desktop.Window);
    if (m_desktop.Maximized)
        showMaximized();
    else
        show();
}

TALL &TfMainFrm::All() const
{
    // The document's shared state, used for the model, band and Dirty.
    return m_editor->Document().All;
}

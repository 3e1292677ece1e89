#pragma once

#include <QObject>

class QWidget;
class TAppSettings;
class TDocumentEditor;
struct TDesktopInfo;

// The Program menu's commands and the settings of the link: read, write, fleet write, radio
// information, test mode, the port, the shop record and a radio's history. The main window
// owns it; the editor, the settings and `desktop` (the shop record, the fleet window's
// choices) outlive it.
class TRadioCommands : public QObject
{
    Q_OBJECT
public:
    TRadioCommands(TDocumentEditor *editor, TAppSettings &settings, TDesktopInfo &desktop,
                   QWidget *window);

    void ReadRadio();
    void WriteRadio();
    void FleetWrite();
    void RadioInfo();
    void TestMode();
    void SetPort();
    void ShopRecord();
    // A configuration taken from the record becomes the document as a read would make it.
    void RadioHistory();

signals:
    // Data from a radio or the shop record are about to replace the document: it belongs to
    // no file any more. The document editor tells of the replacement right after.
    void documentFromRadio();
    void portChanged();

private:
    TDocumentEditor *m_editor;
    TAppSettings &m_settings;
    TDesktopInfo &m_desktop;
    QWidget *m_window;
};

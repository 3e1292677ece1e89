/*
 * Runs each Program-menu command as a modal dialog over the shared document and settings. A read
 * and a configuration from the history both go through TransferReadData. Its callback first emits
 * documentFromRadio and then tells the editor that the document was replaced. The shop record's
 * URL lives in `desktop`, is passed to the write and history dialogs, and is replaced only when
 * its own dialog is accepted.
 */
#include "tradiocommands.h"

#include "common/translateform.h"
#include "document/tdocumenteditor.h"
#include "link/tffleetwrite.h"
#include "link/tfmodelinfo.h"
#include "link/tfradiohistory.h"
#include "link/tfreadradio.h"
#include "link/tfsetport.h"
#include "link/tfshopsetting.h"
#include "link/tfwriteradio.h"
#include "link/transferreaddata.h"
#include "service/tftestmode.h"
#include "tsysinfo.h"

TRadioCommands::TRadioCommands(TDocumentEditor *editor, TAppSettings &settings,
                               TDesktopInfo &desktop, QWidget *window)
    : QObject(window), m_editor(editor), m_settings(settings), m_desktop(desktop), m_window(window)
{
}

void TRadioCommands::ReadRadio()
{
    TfReadRadio dialog(m_editor->Document(), m_settings, m_window);
    dialog.exec();
    // A read that failed or was cancelled leaves the document as it was.
    if (!dialog.ReadOk()) return;
    TransferReadData(dialog.ReadResult(), m_editor->Document(), [this] {
        emit documentFromRadio();
        m_editor->DocumentReplaced();
    });
}

void TRadioCommands::WriteRadio()
{
    TfWriteRadio dialog(m_editor->Document(), m_settings, m_window);
    dialog.SetShopUrl(m_desktop.ShopUrl);
    dialog.exec();
}

void TRadioCommands::FleetWrite()
{
    // The bench's ports and files stay as they were set, also into the next run.
    TfFleetWrite dialog(m_editor->Document(), m_settings, m_window, &m_desktop.Fleet);
    dialog.exec();
}

void TRadioCommands::RadioInfo()
{
    TfModelInfo dialog(m_editor->Document(), m_settings, m_window);
    dialog.exec();
}

void TRadioCommands::TestMode()
{
    TfTestMode dialog(m_editor->Document(), m_settings, m_window);
    dialog.exec();
}

void TRadioCommands::SetPort()
{
    TfSetPort dialog(m_settings, m_window);
    dialog.exec();
    // The signal comes after every close of the dialog, accepted or not.
    emit portChanged();
}

void TRadioCommands::ShopRecord()
{
    TfShopSetting dialog(m_desktop.ShopUrl, m_window);
    TranslateOnShow(&dialog, m_settings, false);
    // A cancelled dialog keeps the old URL.
    if (dialog.exec() == QDialog::Accepted) m_desktop.ShopUrl = dialog.Url();
}

void TRadioCommands::RadioHistory()
{
    TfRadioHistory dialog(m_desktop.ShopUrl, m_window);
    TranslateOnShow(&dialog, m_settings, false);
    // Both an accepted dialog and a loaded configuration are needed, because Loaded() is
    // dereferenced next.
    if (dialog.exec() != QDialog::Accepted || !dialog.Loaded()) return;
    TransferReadData(*dialog.Loaded(), m_editor->Document(), [this] {
        emit documentFromRadio();
        m_editor->DocumentReplaced();
    });
}

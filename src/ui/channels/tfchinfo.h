#pragma once

#include "tchannel.h"
#include "treportdata.h"

#include <QVector>
#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QTableView;
class TChannelModel;
class TAppSettings;
class TDocumentEditor;

// The channel table window: a view on the editor's channel list (the channel list in the core
// is the one store of channels; this window keeps no copy). What the user types or picks is
// handed to the editor as a step. It speaks the language of `settings`, which outlive it.
// objectName "fChInfo".
class TfChInfo : public QWidget
{
    Q_OBJECT
public:
    TfChInfo(TDocumentEditor *editor, const TAppSettings &settings, QWidget *parent = nullptr);
    ~TfChInfo() override;

    // Sizes the columns and the window from the column table; runs on first show.
    void SetupChannelColumns();
    // Sizes the list to ChannelCount and clears every channel, through the editor.
    void ResetChannelTable();
    // Tells the editor that the document was replaced wholesale (a data file was opened, a
    // read was transferred, a model change); the table then shows it again.
    void ReloadFromDocument();
    // After the language changed: captions, none text and every list-derived text.
    void RetranslateChannelTable();
    // Every main-window command runs this first: ends an in-place edit, hides the drop-downs.
    void EndEditing();
    // The tone text that means no tone (the first item of cbQT's list).
    QString NoneText() const;
    // The channel group of the settings report, in the current language.
    void AddChannelReportRows(QVector<TReportRow> &rows) const;
    // The current channel (1-based), or 0 when no channel row is current.
    int CurrentChannel() const;

    // Copy, cut and paste of the selected rows or block through the clipboard, as
    // tab-separated text with a caption line. The actions are the table's context menu and
    // the main window's Edit menu entries (objectNames nCut, nCopy, nPaste).
    QList<QAction *> ClipboardActions() const;
    void CopySelection();
    // Copies the rows of the selection whole, then clears them as one step.
    void CutSelection();
    // The clipboard's text at the selected channel, as one step; what was left out is told
    // in one message.
    void PasteClipboard();

    // The model the table shows, for reading.
    TChannelModel *ChannelModel() const;
    TDocumentEditor *Editor() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildGrid();
    QComboBox *BuildDropDown(int column);
    void ConnectEditing();
    void FocusMoved(QWidget *now);
    void ShowCellEditor();
    void HideDropDowns(bool commit);
    void DiscardEditing();
    void CommitList(QComboBox *combo, int index);
    void CommitTone(QComboBox *combo, const QString &text);
    void CommitFrequency(int channel, int column, const QString &text);
    void PickTone(QComboBox *combo);
    void UpdateTexts();
    int ApplyColumnWidths();
    int ApplyRowHeight();
    void DocumentReplaced();
    void BuildClipboardActions();
    void GuardEditor(QWidget *editor);
    // The selected block (or the current cell): channels and columns, 1-based inclusive.
    QRect SelectedBlock() const;
    void CopyBlock(const QRect &block);

    struct Private;
    std::unique_ptr<Private> d;
};

#pragma once

#include "tchannel.h"
#include "tchanneleditcommand.h"
#include "treportdata.h"
#include "tsettings.h"

#include <QVector>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QListWidget;
class QTableView;
class QUndoStack;
class TChannelModel;

// The channel table window: a view on App().Doc.Channels (the channel list in the core is the
// one store of channels; this window keeps no copy). objectName "fChInfo".
class TfChInfo : public QWidget
{
    Q_OBJECT
public:
    explicit TfChInfo(QWidget *parent = nullptr);
    ~TfChInfo() override;

    // Builds the columns from AColText; runs on first show.
    void SetupChannelColumns();
    // Sizes the list to ChannelCount and clears every channel.
    void ResetChannelTable();
    // Shows the document's channels again after the list was replaced wholesale (a data file
    // was opened, a read was transferred, a model change): rows, texts, none text.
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

    // The model the table shows, for reading; loads and resets write it directly.
    TChannelModel *ChannelModel() const;
    // A user's change of one channel (1-based; nothing clears it): every editor routes its
    // changes through here, so that Dirty is set and channelsEdited() sent once per change.
    void EditChannel(int channel, const std::optional<TChannel> &c);
    // Several channels changed as one step (a batch run): one undo step, one channelsEdited().
    void EditChannels(const TChannelEdits &edits);
    // A settings window stored changed settings (the document holds them already): one undo
    // step that puts `before` back.
    void EditSettings(const TSettings &before);

    // Every user change of channel data or settings is a step here. Loading, resetting and
    // reading the channels replace the document wholesale and empty it.
    QUndoStack *UndoStack() const;
    // The document now matches a saved file: undoing back to this point is not a change.
    void MarkSaved();

signals:
    // A channel was changed by the user; Dirty is already set.
    void channelsEdited();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildGrid();
    void BuildColumnList();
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
    void ApplyEdits(const TChannelEdits &edits);
    void ClearUndo();

    struct Private;
    std::unique_ptr<Private> d;
};

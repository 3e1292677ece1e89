#pragma once

#include "tchanneleditcommand.h"
#include "tdocument.h"

#include <QObject>

#include <optional>

class QUndoStack;

// Every change the user makes to a document goes through here: the channel edits of the
// table and both editors, and the settings windows' OK. Each change is one step of the undo
// stack; Dirty follows the stack (back at the saved point it is what it was there). Windows
// are given an editor and read the document through it; loads, resets and reads replace the
// document wholesale and say so with DocumentReplaced, which empties the stack.
class TDocumentEditor : public QObject
{
    Q_OBJECT
public:
    explicit TDocumentEditor(TDocument &document, QObject *parent = nullptr);
    ~TDocumentEditor() override;

    const TDocument &Document() const { return m_doc; }
    // For what is no user edit: replacing the document, the global state it carries.
    TDocument &Document() { return m_doc; }
    const TChannelList &Channels() const { return m_doc.Channels; }
    const std::optional<TChannel> &Channel(int n) const { return m_doc.Channels.At(n); }

    // A user's change of one channel (1-based; nothing clears it).
    void EditChannel(int channel, const std::optional<TChannel> &c);
    // Several channels changed as one step (a batch run). Channels that stay as they are do
    // not count; no change at all is no step.
    void EditChannels(const TChannelEdits &edits);
    // A settings window's OK: `after` becomes the settings as one step, if it differs.
    void EditSettings(const TSettings &after);

    // Writes a channel as a load does: no step, Dirty untouched.
    void LoadChannel(int channel, const std::optional<TChannel> &c);
    // The document was replaced or its channel list resized behind the editor's back.
    void DocumentReplaced();
    // Sizes the channel list to the model's channel count, every channel empty.
    void ResetChannels();

    QUndoStack *UndoStack() const { return m_undo; }
    // The document now matches a saved file: undoing back to this point is not a change.
    void MarkSaved();

signals:
    // Channel n changed: a step, its undo or redo, or a load.
    void channelChanged(int channel);
    // A step, undo or redo changed channels; Dirty is already set.
    void channelsEdited();
    void settingsEdited();
    // The whole document is new: every view shows it again.
    void documentReplaced();

private:
    void Push(QUndoCommand *step);
    void ApplyChannels(const TChannelEdits &edits);

    TDocument &m_doc;
    QUndoStack *m_undo;
    // Dirty as it was at the stack's clean point (the last load, reset or save).
    bool m_cleanDirty = false;
};

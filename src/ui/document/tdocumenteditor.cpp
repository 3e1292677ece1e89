#include "tdocumenteditor.h"

#include "tsettingseditcommand.h"

#include <QUndoStack>

#include <algorithm>

namespace
{

// A settings step that tells the editor it ran.
class TSettingsStep : public TSettingsEditCommand
{
public:
    TSettingsStep(TSettings &target, const TSettings &before, const TSettings &after,
                  std::function<void()> ran)
        : TSettingsEditCommand(target, before, after), m_ran(std::move(ran))
    {
    }
    void undo() override
    {
        TSettingsEditCommand::undo();
        m_ran();
    }
    void redo() override
    {
        TSettingsEditCommand::redo();
        m_ran();
    }

private:
    std::function<void()> m_ran;
};

} // namespace

TDocumentEditor::TDocumentEditor(TDocument &document, QObject *parent)
    : QObject(parent), m_doc(document), m_undo(new QUndoStack(this)),
      m_cleanDirty(document.All.Dirty)
{
    // The stack has moved its index only after a step ran, hence the signal rather than
    // the step.
    connect(m_undo, &QUndoStack::indexChanged, this,
            [this] { m_doc.All.Dirty = m_undo->isClean() ? m_cleanDirty : true; });
}

TDocumentEditor::~TDocumentEditor()
{
    // The stack empties itself as it goes; that is no change of the document.
    disconnect(m_undo, nullptr, this, nullptr);
}

void TDocumentEditor::EditChannel(int channel, const std::optional<TChannel> &c)
{
    EditChannels({{channel, c}});
}

void TDocumentEditor::EditChannels(const TChannelEdits &edits)
{
    TChannelEdits before;
    TChannelEdits after;
    for (const auto &[channel, c] : edits) {
        if (channel < 1 || channel > m_doc.Channels.Count()) continue;
        const std::optional<TChannel> &old = m_doc.Channels.At(channel);
        if (old == c) continue;
        // A channel written twice in one step is restored to what it was before the first.
        if (std::none_of(before.cbegin(), before.cend(),
                         [channel = channel](const auto &e) { return e.first == channel; }))
            before.prepend({channel, old});
        after.append({channel, c});
    }
    if (after.isEmpty()) return;
    Push(new TChannelEditCommand(before, after,
                                 [this](const TChannelEdits &e) { ApplyChannels(e); }));
}

void TDocumentEditor::EditSettings(const TSettings &after)
{
    Push(new TSettingsStep(m_doc.Settings, m_doc.Settings, after,
                           [this] { emit settingsEdited(); }));
}

void TDocumentEditor::Push(QUndoCommand *step)
{
    if (m_undo->isClean()) m_cleanDirty = m_doc.All.Dirty;
    m_undo->push(step);
}

// Undo, redo and every new step arrive here.
void TDocumentEditor::ApplyChannels(const TChannelEdits &edits)
{
    for (const auto &[channel, c] : edits)
        LoadChannel(channel, c);
    emit channelsEdited();
}

void TDocumentEditor::LoadChannel(int channel, const std::optional<TChannel> &c)
{
    if (channel < 1 || channel > m_doc.Channels.Count() || m_doc.Channels.At(channel) == c) return;
    if (c)
        m_doc.Channels.Set(channel, *c);
    else
        m_doc.Channels.Clear(channel);
    emit channelChanged(channel);
}

void TDocumentEditor::DocumentReplaced()
{
    // Emptying the stack is no change of the data: Dirty stays what the caller made it.
    m_cleanDirty = m_doc.All.Dirty;
    m_undo->clear();
    emit documentReplaced();
}

void TDocumentEditor::ResetChannels()
{
    m_doc.Channels.Reset(m_doc.All.ChannelCount);
    DocumentReplaced();
}

void TDocumentEditor::MarkSaved()
{
    m_undo->setClean();
    m_cleanDirty = false;
}

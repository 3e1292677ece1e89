#pragma once

class QDialog;
class QString;
class QWidget;
class TTestModeController;
struct TDocument;

// The alignment window of adjustment item `item`, over `parent` (the test window), asking
// through `controller`; `rx` and `tx` are the frequency captions of the chosen test channel.
// The test window opens it through here and knows nothing more of it.
QDialog *NewAlignmentWindow(TTestModeController &controller, const TDocument &doc, int item,
                            const QString &caption, const QString &rx, const QString &tx,
                            QWidget *parent);

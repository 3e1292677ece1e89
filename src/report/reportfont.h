#pragma once

#include <QStringList>

// The font families of the reports, first choice first. SimSun where it is installed (it has
// both scripts); otherwise a Latin serif face for letters and digits followed by a face with
// the simplified Chinese characters, so captions never print as empty boxes.
QStringList ReportFontFamilies();

#pragma once

#include <QColor>
#include <QFont>

namespace tevaris {

// Tahoma, bold, as every window of the program shows its texts. Where the system lacks Tahoma,
// Liberation Sans; else Qt's nearest sans serif.
QFont TahomaFont(qreal pointSize);

// The colours of the windows' design.
inline const QColor FieldOrange{0xFF, 0xC0, 0x80};
inline const QColor Navy{0x00, 0x00, 0x80};
inline const QColor OutlineOrange{0xFF, 0x80, 0x00};

}  // namespace tevaris

#pragma once
#include <QTransform>

struct PageGeometry;

// The paper's corner as the origin of a form drawn in device pixels of the job (whose own origin is
// the printable area's corner). A landscape form on a sheet the printer holds upright, and the
// other way round, is turned a quarter: the form's top runs along the sheet's left edge.
QTransform PaperTransform(const PageGeometry& geometry, bool landscape);

#pragma once
#include <QList>
#include <QString>

// A word of a PDF page as pdftotext places it, in millimetres from the paper's top-left corner.
struct PdfWord {
    QString text;
    double left, top, right, bottom;
};

// The words of one page (from 1), in pdftotext's reading order.
QList<PdfWord> PdfWords(const QString& pdf, int page = 1);

#pragma once
#include <QByteArray>
#include <QString>

// Texts inside the fixed payment blocks of journal entries: one length byte, then at most max
// characters in Windows-1250. Reading trusts no length byte beyond the field or the block.
void PutBlockText(QByteArray& block, int offset, int max, const QString& text);
QString GetBlockText(const QByteArray& block, int offset, int max);

/*
 * Writes and reads length-prefixed Windows-1250 text fields at an offset inside a byte block.
 */
#include "payments/BlockText.h"

#include "platform/Cp1250.h"

void PutBlockText(QByteArray& block, int offset, int max, const QString& text)
{
    const QByteArray bytes = ToCp1250(text).left(max);
    block[offset] = char(bytes.size());
    for (int i = 0; i < bytes.size(); ++i)
        block[offset + 1 + i] = bytes[i];
}

QString GetBlockText(const QByteArray& block, int offset, int max)
{
    if (block.size() <= offset)
        return {};
    // For a 10-byte block, offset 5, length byte 200 and max 30, this reads min(200, min(30, 4)) =
    // 4 bytes.
    const int length = qMin<int>(quint8(block[offset]), qMin(max, int(block.size()) - offset - 1));
    return FromCp1250(QByteArrayView(block.constData() + offset + 1, length));
}

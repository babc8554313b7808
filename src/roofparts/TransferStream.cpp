/*
 * Writes an object into a byte array, and opens a memory block as a read-only stream once its size
 * and pointer have been checked.
 */
#include "roofparts/TransferStream.h"

#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/qivStreams.h"

namespace {

QByteArray fremderBlock(const void* block, qint32 size)
{
    if (size < 0)
        throw EReadError(Format(QStringLiteral("Transferstream: ungültige Größe %d"), {size}));
    // Size 0 is settled before the pointer is looked at, so a null block of no bytes gives an
    // empty stream.
    if (size == 0)
        return {};
    if (!block)
        throw EReadError(Format(QStringLiteral("Transferstream: kein Speicherblock für %d Bytes"), {size}));
    // fromRawData shares the block; a write would detach, but the device is read-only.
    return QByteArray::fromRawData(static_cast<const char*>(block), size);
}

} // namespace

QByteArray ObjektStreamBytes(TQivPersistent& objekt)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TQivWriteReader writer(&buffer, false);
    writer.WriteObject(&objekt);
    return bytes;
}

TTransferStream::TTransferStream(const void* block, qint32 size) : m_block(fremderBlock(block, size))
{
    // QBuffer takes a new buffer only while closed, hence set first, then open.
    setBuffer(&m_block);
    open(QIODevice::ReadOnly);
}

TTransferStream::~TTransferStream()
{
    close();
    // m_block is destroyed before the QBuffer base, which must not keep pointing at it.
    setBuffer(nullptr);
}

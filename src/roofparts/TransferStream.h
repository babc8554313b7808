#pragma once
// `TTransferStream`: an object stream read straight from a memory block that
// somebody else owns (the covering modules and the bill-of-quantities
// generation hand projects to each other as a pointer and a byte count).
// No copy is made; the device is read-only, so the block is never written,
// resized or freed through it, and it must outlive the stream.

#include <QBuffer>
#include <QByteArray>

class TQivPersistent;

// The block that is handed over: one object stream with the object (its
// class number and record).
QByteArray ObjektStreamBytes(TQivPersistent& objekt);

class TTransferStream : public QBuffer {
public:
    // Open for reading at position 0; a negative size raises EReadError.
    TTransferStream(const void* block, qint32 size);
    ~TTransferStream() override;

private:
    QByteArray m_block;
};

/*
 * Builds object-stream bytes for the data-pool tests, reads them back, and makes small pool
 * objects and images. The Bytes calls each append to one array and return the builder, so a record
 * is written as a chain in stream order. ReadOne and ReadAll run such bytes through the stream
 * reader, while Stored, Resaved and Older start from an object or record that the writer produced.
 * The fixture resets the global pool around each test, because the script units go into that
 * shared state.
 */
#include "DatapoolTestSupport.h"

#include "datapool/vubPool.h"

#include <QtEndian>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>

using namespace cadtest;

namespace pooltest {

void PoolFixture::SetUp()
{
    CadFixture::SetUp();
    ResetDatenpoolGlobals();
}

TVubScriptUnit* AddScriptUnit(const QString& name, const QString& text)
{
    auto* u = new TVubScriptUnit;
    u->Name = name;
    u->Text = text;
    Datenpool.ScriptUnits->Add(u);
    return u;
}

void PoolFixture::TearDown()
{
    ResetDatenpoolGlobals();
    CadFixture::TearDown();
}

Bytes& Bytes::raw(const QByteArray& bytes)
{
    m_bytes += bytes;
    return *this;
}

Bytes& Bytes::hex(const char* text)
{
    return raw(testsupport::Hex(text));
}

Bytes& Bytes::byte(quint8 v)
{
    m_bytes += char(v);
    return *this;
}

Bytes& Bytes::i32(qint32 v)
{
    return raw(Int32(v));
}

Bytes& Bytes::dbl(double v)
{
    return raw(Double(v));
}

Bytes& Bytes::str(const QString& text)
{
    // The writer itself encodes the text, so the bytes follow its string format without a second
    // copy of it here.
    return raw(Written([&](TQivWriteReader& w) { w.WriteString(text); }));
}

Bytes& Bytes::packed(const QString& text)
{
    return raw(Written([&](TQivWriteReader& w) { w.WritePackedString(text); }));
}

Bytes& Bytes::guid(const TGUID& g)
{
    return raw(GUIDToBytes(g));
}

Bytes& Bytes::typ(quint8 haupt, quint8 unter)
{
    // The main type takes four bytes and the sub-type one.
    return i32(haupt).byte(unter);
}

Bytes& Bytes::base(std::initializer_list<quint8> versions, quint8 flags)
{
    raw(Header(versions)).i32(0);
    // The second header version decides how the flags are stored. With flags 6, version 0 writes
    // one byte holding 0 (only bit 0 is kept), version 1 writes the byte 6, and later versions
    // write 6 as a 32-bit value.
    const quint8 v = versions.size() > 1 ? *(versions.begin() + 1) : 0;
    if (v == 0)
        return byte(flags & 1);
    if (v == 1)
        return byte(flags);
    return i32(flags);
}

Bytes& Bytes::classNum(const TQivPersistentClass& cls)
{
    return i32(qint32(cls.ClassNumUpper()));
}

std::unique_ptr<TQivPersistent> ReadOne(const QByteArray& bytes, qint64* used)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&buffer, false);
    std::unique_ptr<TQivPersistent> object(reader.ReadObject());
    if (used)
        *used = buffer.pos();
    return object;
}

std::vector<std::unique_ptr<TQivPersistent>> ReadAll(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&buffer, false);
    std::vector<std::unique_ptr<TQivPersistent>> objects;
    while (reader.Position() < reader.Size()) {
        LastStreamError.clear();
        try {
            objects.emplace_back(reader.ReadObject());
        } catch (const EReadError& e) {
            // A stream that ends inside a class number: the caller's error.
            LastStreamError = e.Message();
            objects.emplace_back();
        }
        // A read can also set LastStreamError without throwing. Its entry is already in the list,
        // so the loop just ends.
        if (!LastStreamError.isEmpty())
            break;
    }
    return objects;
}

QByteArray Older(QByteArray saved, qsizetype tail, quint8 v)
{
    // One byte precedes the 32-bit version count n, and the versions start at offset 5. With n = 3
    // the last one is byte 7. The tail must not reach into the header.
    const qint32 n = qFromLittleEndian<qint32>(saved.constData() + 1);
    saved.chop(tail);
    saved[5 + n - 1] = char(v);
    return saved;
}

QByteArray Stored(TQivPersistent& object)
{
    return Written([&](TQivWriteReader& w) { w.WriteObject(&object); });
}

QByteArray Resaved(TQivPersistent& object)
{
    std::unique_ptr<TQivPersistent> back = ReadOne(Stored(object));
    // An object that can't be read back gives an empty array.
    return back ? Stored(*back) : QByteArray();
}

TVubVariantList* MakeList(const QString& name, std::initializer_list<const char*> variants)
{
    auto* list = new TVubVariantList;
    list->Name = name;
    for (const char* v : variants) {
        auto* variant = new TVubVariant;
        variant->Name = QString::fromUtf8(v);
        variant->VariantList = list;
        list->Add(variant);
    }
    return list;
}

TVubVariant* VariantOf(TVubVariantList* list, int index)
{
    return dynamic_cast<TVubVariant*>(list->Items(index));
}

QByteArray EncodedImage(const char* format, QColor colour, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

} // namespace pooltest

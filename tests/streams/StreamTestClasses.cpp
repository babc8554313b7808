/*
 * Implements small persistent classes and helpers that feed the stream tests with known bytes.
 * Load and Save run the inherited part first and then the own fields in the same order, since the
 * stream has no field names to go by. Classes with a version set it at the start of Save, and Load
 * skips fields newer than the version it finds. Written() and its relatives turn such writes into
 * byte arrays in memory, and the fixture registers four of the classes and checks that no test
 * object is left over.
 */
#include "StreamTestClasses.h"

#include "foundation/Win1252.h"

#include <zlib.h>

namespace streamtest {

// Number of test objects still alive. TearDown expects 0 and then resets it, so that one leaking
// test does not fail the following ones.
int g_alive = 0;

QIV_DEFINE_CLASS(TTestBasis);
QIV_DEFINE_CLASS(TTestMitte);
QIV_DEFINE_CLASS(TPunkt);
QIV_DEFINE_CLASS(TTestListe);
QIV_DEFINE_CLASS(TTestGepackt);
QIV_DEFINE_CLASS(TTestKette);

void TTestBasis::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Nummer = reader.ReadInteger();
    // Name exists from version 6 on. For an older stream it must not be read, or the bytes of the
    // next field would be taken for it; it then keeps its value.
    if (GetClassVersion(StaticClass) >= 6)
        Name = reader.ReadStringOrPacked();
}

void TTestBasis::Save(TQivWriteReader& writer)
{
    // Set before anything is written, and it has to match the newest layout that Load knows.
    SetClassVersion(StaticClass, 6);
    inherited::Save(writer);
    writer.WriteInteger(Nummer);
    writer.WritePackedString(Name);
}

void TTestMitte::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Wert = reader.ReadDouble();
    if (GetClassVersion(StaticClass) >= 4)
        Flag = reader.ReadBoolean();
}

void TTestMitte::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, 4);
    inherited::Save(writer);
    writer.WriteDouble(Wert);
    writer.WriteBoolean(Flag);
}

void TPunkt::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    X = reader.ReadDouble();
    Y = reader.ReadDouble();
    // A point from before version 7 has two coordinates, and Z stays as it was.
    if (GetClassVersion(StaticClass) >= 7)
        Z = reader.ReadDouble();
}

void TPunkt::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, 7);
    inherited::Save(writer);
    writer.WriteDouble(X);
    writer.WriteDouble(Y);
    writer.WriteDouble(Z);
}

void TTestListe::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const qint32 count = reader.ReadInteger();
    for (qint32 i = 0; i < count; ++i)
        Add(reader.ReadObject());
    Ende = reader.ReadInteger();
    // The error comes after the items are already in the list, so a test can make a load fail
    // late, with children to clean up.
    if (Ende == -1)
        throw EConvertError(QStringLiteral("Ende -1 ist ungültig"));
}

void TTestListe::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, 1);
    inherited::Save(writer);
    writer.WriteInteger(Count());
    for (int i = 0; i < Count(); ++i) {
        if (Items(i))
            writer.WriteObject(Items(i));
        else
            writer.WriteInteger(0);
    }
    writer.WriteInteger(Ende);
}

void TTestGepackt::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Text = reader.ReadPackedString();
}

void TTestGepackt::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    // Packs the text by hand instead of calling WritePackedString, so reading is tested against
    // bytes built independently. The marker is the unpacked length in Windows-1252 bytes.
    const QByteArray plain = ToWin1252(Text);
    WritePackedBytes(writer, qint32(plain.size()), RawDeflate(plain));
}

void TTestKette::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // There is no count in front: Load reads exactly one object, so Save must write a 0 at the end
    // of the chain. Nested links load inside each other.
    Add(reader.ReadObject());
}

void TTestKette::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    if (Count() > 0 && Items(0))
        writer.WriteObject(Items(0));
    else
        writer.WriteInteger(0);
}

namespace {

// The sign of windowBits picks the format: negative gives raw deflate data, positive adds the zlib
// header and checksum.
QByteArray deflateWith(const QByteArray& data, int windowBits)
{
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound() gives the largest possible result for these settings, so one deflate() call
    // with Z_FINISH is enough; total_out then cuts the buffer to size.
    QByteArray out(int(deflateBound(&zs, uLong(data.size()))), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(int(zs.total_out));
    deflateEnd(&zs);
    return out;
}

} // namespace

QByteArray RawDeflate(const QByteArray& data)
{
    return deflateWith(data, -MAX_WBITS);
}

QByteArray ZlibCompress(const QByteArray& data)
{
    return deflateWith(data, MAX_WBITS);
}

// Writes marker, packed length and bytes. The marker is not derived from the data, so tests can
// also pass one that does not match.
void WritePackedBytes(TQivWriteReader& writer, qint32 marker, const QByteArray& data)
{
    writer.WriteInteger(marker);
    writer.WriteInteger(qint32(data.size()));
    writer.WriteBuffer(data.constData(), data.size());
}

QByteArray PackedBytes(qint32 marker, const QByteArray& data)
{
    return Written([&](TQivWriteReader& w) { WritePackedBytes(w, marker, data); });
}

MemoryStream::MemoryStream(const QByteArray& initial)
{
    // QBuffer does not take new data while open, so this comes before open(). The position then
    // starts at 0: reading begins with the initial bytes, and writing overwrites them.
    m_buffer.setData(initial);
    m_buffer.open(QIODevice::ReadWrite);
    m_rw = std::make_unique<TQivWriteReader>(&m_buffer, false);
}

QByteArray Written(const std::function<void(TQivWriteReader&)>& write)
{
    MemoryStream s;
    write(s.rw());
    return s.bytes();
}

QByteArray WrittenObject(TQivPersistent* object)
{
    return Written([object](TQivWriteReader& w) { w.WriteObject(object); });
}

void StreamFixture::SetUp()
{
    // The last error is global and would otherwise carry over from an earlier test.
    LastStreamError.clear();
    QivStreamsInitialization();
    RegisterStreamClass(TPunkt::StaticClass);
    RegisterStreamClass(TTestListe::StaticClass);
    RegisterStreamClass(TTestGepackt::StaticClass);
    RegisterStreamClass(TTestKette::StaticClass);
}

void StreamFixture::TearDown()
{
    QivStreamsFinalization();
    LastStreamError.clear();
    EXPECT_EQ(g_alive, 0) << "test objects leaked";
    g_alive = 0;
}

int StreamFixture::LoggedReadErrors() const
{
    // Counts the backtrace headings in the log, one for each read error logged.
    return int(tmp.logText().count(QStringLiteral("--- Backtrace Qiv.Get ---")));
}

} // namespace streamtest

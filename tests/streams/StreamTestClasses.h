#pragma once
// Small streamable classes for the stream tests, a memory stream and the
// fixture that starts the streaming unit with the log in a temporary folder.

#include "foundation/qivStreams.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace streamtest {

// Objects of the test classes alive right now (leak checks).
extern int g_alive;

// Level 1. Version 6 added the name (read as plain or packed text).
class TTestBasis : public TQivPersistent {
    QIV_CLASS(TTestBasis, TQivPersistent)
public:
    TTestBasis() { ++g_alive; }
    ~TTestBasis() override { --g_alive; }
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    qint32 Nummer = 0;
    QString Name;
};

// Level 2. Version 4 added the flag.
class TTestMitte : public TTestBasis {
    QIV_CLASS(TTestMitte, TTestBasis)
public:
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    double Wert = 0;
    bool Flag = false;
};

// Level 3, named like the CAD point for its class numbers. Version 7 added Z.
class TPunkt : public TTestMitte {
    QIV_CLASS(TPunkt, TTestMitte)
public:
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    double X = 0, Y = 0, Z = 0;
};

// Children as a count and objects (null entries as class number 0), then
// the trailing field Ende; a load that finds Ende = -1 fails afterwards.
class TTestListe : public TTestBasis {
    QIV_CLASS(TTestListe, TTestBasis)
public:
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    qint32 Ende = 0;
};

// A text stored compressed, as older files hold it (marker, raw deflate).
class TTestGepackt : public TTestBasis {
    QIV_CLASS(TTestGepackt, TTestBasis)
public:
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    QString Text;
};

// One optional child after the header: nested chains of any depth.
class TTestKette : public TTestBasis {
    QIV_CLASS(TTestKette, TTestBasis)
public:
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
};

QByteArray RawDeflate(const QByteArray& data);
// A packed text as older files hold it: marker, then the bytes as a RawString.
void WritePackedBytes(TQivWriteReader& writer, qint32 marker, const QByteArray& data);
QByteArray PackedBytes(qint32 marker, const QByteArray& data);
QByteArray ZlibCompress(const QByteArray& data);

// A QBuffer opened for reading and writing with a reader on it.
class MemoryStream {
public:
    explicit MemoryStream(const QByteArray& initial = QByteArray());
    TQivWriteReader& rw() { return *m_rw; }
    QByteArray bytes() const { return m_buffer.data(); }
    void seek(qint64 position) { m_buffer.seek(position); }
private:
    QBuffer m_buffer;
    std::unique_ptr<TQivWriteReader> m_rw;
};

// The bytes one call writes.
QByteArray Written(const std::function<void(TQivWriteReader&)>& write);
QByteArray WrittenObject(TQivPersistent* object);

// Log in a temporary folder, message boxes recorded, the streaming unit
// started and the test classes registered.
class StreamFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Log entries of the object reader's error handling.
    int LoggedReadErrors() const;
    testsupport::TempFolder tmp;
    testsupport::MessageRecorder boxes;
};

} // namespace streamtest

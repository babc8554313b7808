// The project file: its header bytes, the CRC with its 16-bit length cut and
// the full CRC in the reserved field, older files, refused files, and that a
// read never touches the current project.

#include "../project/ProjektTestSupport.h"

#include "foundation/globals.h"
#include "project/CadDatei.h"
#include "project/ProjektStream.h"

#include <QtEndian>

using namespace cadtest;

namespace {

// The register by the book, bit by bit: the reference for the table code.
quint32 RegisterBitweise(const QByteArray& bytes, qsizetype anzahl)
{
    // No inversion follows at the end, so this is the raw register: zero covered bytes give
    // 0xFFFFFFFF, and the usual CRC-32 is the complement of the result.
    quint32 r = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < anzahl; ++i) {
        // The cast keeps a byte of 0x80 or more from being sign-extended into the upper 24 bits of
        // the register.
        r ^= quint8(bytes[i]);
        for (int k = 0; k < 8; ++k)
            r = (r & 1) ? (r >> 1) ^ 0xEDB88320u : r >> 1;
    }
    return r;
}

// The caller must make sure that four bytes exist from `offset` on. The position may be odd, as in
// the checks at bytes 3 and 8.
quint32 Int32An(const QByteArray& b, int offset)
{
    return qFromLittleEndian<quint32>(b.constData() + offset);
}

// Pins the two globals a save works with, the program version and CadHeader, so that header bytes
// and version comparisons come out the same in each test.
class CadDatei : public projekttest::AktuellesProjektFixture {
protected:
    void SetUp() override
    {
        AktuellesProjektFixture::SetUp();
        // Kept so that TearDown can put back the version other tests in the process see.
        m_version = ProgramVersionText;
        ProgramVersionText = QStringLiteral("8.0.1.1");
        // After the reset the record reads "unknown", so a version found there later comes from a
        // save in the test itself.
        ResetCadHeader();
        // The umlaut makes the name checks cover a character outside ASCII as well.
        projekt->Name = QStringLiteral("Haus Müller");
    }
    void TearDown() override
    {
        ProgramVersionText = m_version;
        ResetCadHeader();
        AktuellesProjektFixture::TearDown();
    }

    // The project's stream padded through its info text to `laenge` bytes.
    void StromLaenge(qsizetype laenge)
    {
        // With the info text empty, `basis` is the size of the rest of the record. If that were
        // 3000 bytes, a target of 65536 would take 62536 characters.
        projekt->Infotext.clear();
        const qsizetype basis = SchreibeProjekt(*projekt).size();
        ASSERT_LE(basis, laenge);
        projekt->Infotext = QString(laenge - basis, QLatin1Char('x'));
        // Holds only if one more 'x' costs exactly one byte and the text's length field does not
        // grow with it.
        ASSERT_EQ(SchreibeProjekt(*projekt).size(), laenge);
    }

    // Reads and checks that the current project stayed.
    TCadLesung Lies(const QByteArray& bytes)
    {
        TProjekt* vorher = AktuellesProjekt;
        TCadLesung r = LeseCadDatei(bytes, QStringLiteral("p.cad"));
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(AktuellesProjekt, vorher);
        return r;
    }

private:
    QString m_version;
};

TEST_F(CadDatei, HeaderBytesAfterASave)
{
    const QByteArray datei = BaueCadDatei(*projekt);
    // Positions checked below: magic at 0, a 32-bit zero at 3, a one at 7, the cut CRC at 8, a
    // length byte at 12 with its digits from 13, a length byte at 21 with the version from 22.
    const QByteArray stream = datei.mid(CadStreamOffset);
    EXPECT_EQ(stream, SchreibeProjekt(*projekt));
    EXPECT_EQ(datei.left(3), QByteArray("Nox"));
    // In a file without the header these four bytes hold the CRC, as AnOlderFileWithoutHeaderOpens
    // builds it.
    EXPECT_EQ(Int32An(datei, 3), 0u);
    EXPECT_EQ(quint8(datei[7]), 1);
    EXPECT_EQ(Int32An(datei, 8), RegisterBitweise(stream, stream.size() % 65536));
    // The reserved field holds the full CRC-32 as 8 hex digits.
    EXPECT_EQ(quint8(datei[12]), 8);
    // toUInt returns 0 for text that is not hexadecimal, so `ok` has to be checked too.
    bool ok = false;
    EXPECT_EQ(datei.mid(13, 8).toUInt(&ok, 16), quint32(~RegisterBitweise(stream, stream.size())));
    EXPECT_TRUE(ok);
    EXPECT_EQ(quint8(datei[21]), 7);
    EXPECT_EQ(datei.mid(22, 7), QByteArray("8.0.1.1"));
    // The save also fills the global record. It keeps the CRC as a signed number with the same
    // bits.
    EXPECT_EQ(CadHeader.CRC, qint32(Int32An(datei, 8)));
    EXPECT_EQ(CadHeader.Programmversion, QStringLiteral("8.0.1.1"));
}

TEST_F(CadDatei, TheCrcCoversTheLengthModulo65536)
{
    struct Fall {
        qsizetype laenge;
        qsizetype gedeckt;
    };
    // The covered length is the remainder: 70000 - 65536 = 4464. A stream of exactly 65536 bytes
    // has nothing covered, so its CRC is the start value of the register.
    for (const Fall& f : {Fall{65535, 65535}, Fall{65536, 0}, Fall{65537, 1}, Fall{70000, 4464}}) {
        SCOPED_TRACE(f.laenge);
        StromLaenge(f.laenge);
        const QByteArray datei = BaueCadDatei(*projekt);
        const QByteArray stream = datei.mid(CadStreamOffset);
        ASSERT_EQ(stream.size(), f.laenge);
        EXPECT_EQ(Int32An(datei, 8), RegisterBitweise(stream, f.gedeckt));
        if (f.gedeckt == 0) {
            EXPECT_EQ(Int32An(datei, 8), 0xFFFFFFFFu);
        }
        TCadLesung r = Lies(datei);
        EXPECT_TRUE(r.Ok()) << r.Fehler.toStdString();
    }
}

TEST_F(CadDatei, ASavedFileReadsBackAsANewProject)
{
    const QByteArray datei = BaueCadDatei(*projekt);
    // Wipes what the save put into the global record, so the last check can tell whether the
    // reader wrote to it.
    ResetCadHeader();
    TCadLesung r = Lies(datei);
    ASSERT_TRUE(r.Ok()) << r.Fehler.toStdString();
    EXPECT_NE(r.Projekt.get(), projekt.get());
    EXPECT_EQ(r.Projekt->Name, QStringLiteral("Haus Müller"));
    EXPECT_TRUE(r.Teilfehler.isEmpty());
    EXPECT_TRUE(r.MitHeader);
    EXPECT_EQ(r.Header.Programmversion, QStringLiteral("8.0.1.1"));
    // The reader leaves the global record to its caller.
    EXPECT_EQ(CadHeader.Programmversion, QStringLiteral("unknown"));
}

TEST_F(CadDatei, AnOlderFileWithoutHeaderOpens)
{
    const QByteArray stream = SchreibeProjekt(*projekt);
    QByteArray datei("Nox");
    const quint32 crc = RegisterBitweise(stream, stream.size() % 65536);
    // Here the CRC follows the magic directly, and the stream starts at byte 7.
    datei.append(reinterpret_cast<const char*>(&crc), 4);
    datei.append(stream);
    TCadLesung r = Lies(datei);
    ASSERT_TRUE(r.Ok()) << r.Fehler.toStdString();
    EXPECT_FALSE(r.MitHeader);
    EXPECT_EQ(r.Projekt->Name, QStringLiteral("Haus Müller"));

    datei[datei.size() - 1] = char(datei[datei.size() - 1] ^ 0x01);
    // Below 65536 bytes the cut covers the whole stream, including the last byte flipped above.
    // Otherwise the flip could go unnoticed.
    ASSERT_LT(stream.size(), 65536);
    EXPECT_EQ(Lies(datei).Art, TCadLesung::CrcFehler);
}

TEST_F(CadDatei, ANewerProgramVersionIsRefused)
{
    BaueCadDatei(*projekt, QStringLiteral("8.0.1.1"));
    const QByteArray gleich = BaueCadDatei(*projekt, QStringLiteral("8.0.1.1"));
    EXPECT_TRUE(Lies(gleich).Ok());
    // The first part decides: 7 is below 8, although the parts behind it are larger.
    const QByteArray aelter = BaueCadDatei(*projekt, QStringLiteral("7.9.9.9"));
    EXPECT_TRUE(Lies(aelter).Ok());

    // Newer by its second part, although the last two parts are smaller than those of 8.0.1.1.
    const QByteArray neuer = BaueCadDatei(*projekt, QStringLiteral("8.1.0.0"));
    TCadLesung r = Lies(neuer);
    EXPECT_EQ(r.Art, TCadLesung::NeuereVersion);
    EXPECT_FALSE(r.Projekt);
    // The two literals join into one text with a lone CR between its lines.
    EXPECT_EQ(r.Fehler, QStringLiteral("Dieses Projekt wurde mit einer neueren Programmversion erstellt!\r"
                                       "Mindestversion : 8.1.0.0"));
}

TEST_F(CadDatei, RefusedFilesLeaveTheCurrentProject)
{
    const QByteArray gut = BaueCadDatei(*projekt);
    QByteArray nxx = gut;
    nxx[1] = 'x';
    QByteArray crc = gut;
    // The flipped bit lies in the stream and the header stays as it was, so the sums no longer
    // match.
    crc[CadStreamOffset + 20] = char(crc[CadStreamOffset + 20] ^ 0x40);
    // An empty `fehler` means the wording is left open; the loop then asks just for some text.
    struct Fall {
        const char* name;
        QByteArray bytes;
        TCadLesung::TArt art;
        QString fehler;
    };
    // Twenty bytes end inside the eight hex digits of the reserved field. The bare magic passes
    // the first test and then has nothing to read, while an empty file fails at the magic already.
    const Fall faelle[] = {
        {"Nxx", nxx, TCadLesung::KeineCadDatei, QStringLiteral("Diese Datei kann nicht geöffnet werden (Keine CAD Datei)")},
        {"leer", QByteArray(), TCadLesung::KeineCadDatei, QString()},
        {"nur Magie", QByteArray("Nox"), TCadLesung::Ausnahme, QString()},
        {"halber Header", gut.left(20), TCadLesung::Ausnahme, QString()},
        {"CRC", crc, TCadLesung::CrcFehler, QStringLiteral("Die Datei ist beschädigt (CRC - Fehler)")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TCadLesung r = Lies(f.bytes);
        EXPECT_EQ(r.Art, f.art);
        EXPECT_FALSE(r.Projekt);
        EXPECT_FALSE(r.Fehler.isEmpty());
        if (!f.fehler.isEmpty()) {
            EXPECT_EQ(r.Fehler, f.fehler);
        }
        if (f.art == TCadLesung::Ausnahme) {
            EXPECT_EQ(r.Klasse, QStringLiteral("EReadError"));
        }
    }
    EXPECT_EQ(AktuellesProjekt, projekt.get());
}

TEST_F(CadDatei, AByteFlippedAfter64KiBIsRefused)
{
    StromLaenge(70000);
    QByteArray datei = BaueCadDatei(*projekt);
    const qsizetype stelle = CadStreamOffset + 66000; // inside the info text, past the cut
    // Replaces an 'x', so the length stays. The cut CRC covers 4464 bytes and still matches; the
    // full CRC has to find the change.
    datei[stelle] = 'y';
    EXPECT_EQ(Lies(datei).Art, TCadLesung::CrcFehler);

    // Without the full CRC (a file of an older writer) only the cut counts.
    datei[12] = 0;
    TCadLesung r = Lies(datei);
    EXPECT_TRUE(r.Ok()) << r.Fehler.toStdString();
}

TEST_F(CadDatei, AStreamWithoutProjectIsNotReadable)
{
    // A well-formed object that is not a project. With a matching CRC the file gets as far as
    // reading the object.
    TCADBase kein;
    const QByteArray stream = Written([&](TQivWriteReader& w) { w.WriteObject(&kein); });
    QByteArray datei("Nox");
    const quint32 crc = RegisterBitweise(stream, stream.size());
    datei.append(reinterpret_cast<const char*>(&crc), 4);
    datei.append(stream);
    TCadLesung r = Lies(datei);
    EXPECT_EQ(r.Art, TCadLesung::NichtLesbar);
    // Just the start is fixed; the name comes from Lies.
    EXPECT_TRUE(r.Fehler.startsWith(QStringLiteral("Projekt nicht lesbar: p.cad\r\n")));

    // A stream cut short inside the project.
    QByteArray kurz = BaueCadDatei(*projekt);
    kurz.chop(10);
    // The CRC is made to match the shortened stream and the full CRC is removed. Without both
    // steps the read would end as CrcFehler before it reached the project.
    TCadHeader h = TCadHeader::FromBytes(kurz.constData() + CadHeaderOffset);
    h.CRC = qint32(RegisterBitweise(kurz.mid(CadStreamOffset), kurz.size() - CadStreamOffset));
    h.Reserviert.clear();
    // h.Bytes() must be CadHeaderBytes long, or the stream would move away from CadStreamOffset.
    kurz.replace(CadHeaderOffset, CadHeaderBytes, h.Bytes());
    r = Lies(kurz);
    EXPECT_EQ(r.Art, TCadLesung::NichtLesbar);
    EXPECT_FALSE(r.Projekt);
}

} // namespace
